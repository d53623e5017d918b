#pragma once

#include <QMessageBox>

class QWidget;

namespace sarvik::client {

// The question a page, tab or dock widget asks before an action that needs
// its open edits saved or discarded; Save, Discard or Cancel.
class SaveOrDiscardQuestion
{
public:
    SaveOrDiscardQuestion() = delete;

    static QMessageBox::StandardButton ask(QWidget* parent);
};

} // namespace sarvik::client
