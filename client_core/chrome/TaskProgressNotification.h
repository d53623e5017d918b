#pragma once

#include "porvane_client_core_export.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace sarvik::client::core {
class ITaskRegistry;
}

namespace sarvik::client {

class PopupWidget;
class TaskProgressHolder;

namespace Ui {
class TaskProgressNotification;
}

// The strip in the main window's top bar that counts the session's
// background tasks and shows their average progress; visible while the
// registry holds a task. A click opens the task list in a popup.
class PORVANE_CLIENT_CORE_EXPORT TaskProgressNotification : public QWidget
{
    Q_OBJECT

public:
    TaskProgressNotification(std::shared_ptr<core::ITaskRegistry> taskRegistry, QWidget* parent = nullptr);
    ~TaskProgressNotification() override;

    void refreshVisibility();
    TaskProgressHolder* showTaskWindow();
    void toggleTaskWindow();
    // Forgets the popup; returns the holder last shown.
    TaskProgressHolder* hideTaskWindow();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshProgressBar();

    Ui::TaskProgressNotification* ui;
    std::shared_ptr<core::ITaskRegistry> taskRegistry;
    QPointer<TaskProgressHolder> holder;
    // Empty as soon as the popup closes: it deletes itself.
    QPointer<PopupWidget> popup;
};

} // namespace sarvik::client
