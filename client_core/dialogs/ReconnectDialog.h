#pragma once

#include "porvane_client_core_export.h"

#include <QDialog>

#include <functional>

class QLabel;

namespace sarvik::client {

// Shown while the client waits for its server connection to come back: a
// message, a busy bar and Cancel. Whoever shows it disables the parent;
// cancelling enables it again.
class PORVANE_CLIENT_CORE_EXPORT ReconnectDialog : public QDialog
{
    Q_OBJECT

public:
    // onDestroyed runs first thing in the destructor, shown or not.
    ReconnectDialog(const QString& text, QWidget* parent, bool cancellable, std::function<void()> onDestroyed);
    ~ReconnectDialog() override;

    void setText(const QString& text);

public slots:
    // Escape too: ignored unless cancellable.
    void reject() override;
    void cancel();

private:
    void setupUi();

    QLabel* label = nullptr;
    QWidget* parentWidget;
    bool cancelled = false;
    bool cancellable;
    std::function<void()> onDestroyed;
};

} // namespace sarvik::client
