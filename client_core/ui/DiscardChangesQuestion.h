#pragma once

#include "porvane_client_core_export.h"

#include <QString>

class QWidget;

namespace sarvik::client {

// The question a dialog or wizard asks before it closes on edits that were
// not saved; true when the operator agrees to drop them.
class PORVANE_CLIENT_CORE_EXPORT DiscardChangesQuestion
{
public:
    DiscardChangesQuestion() = delete;

    static bool confirm(QWidget* parent, const QString& title);
};

} // namespace sarvik::client
