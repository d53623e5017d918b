#pragma once

#include "porvane_client_core_export.h"

#include <QMap>
#include <QWidget>

#include <memory>

namespace sarvik::client::core {
class ITaskRegistry;
class TaskEntry;
} // namespace sarvik::client::core

namespace sarvik::client {

class TaskProgressWidget;

namespace Ui {
class TaskProgressHolder;
}

// The list of the registry's background tasks, newest first, shown in the
// task notification's popup.
class PORVANE_CLIENT_CORE_EXPORT TaskProgressHolder : public QWidget
{
    Q_OBJECT

public:
    TaskProgressHolder(std::shared_ptr<core::ITaskRegistry> taskRegistry, QWidget* parent = nullptr);
    ~TaskProgressHolder() override;

signals:
    void requestClosePopup();

private:
    void onTaskAdded(std::shared_ptr<core::TaskEntry> entry);
    void onTaskRemoved(std::shared_ptr<core::TaskEntry> entry);
    void onDismissAllClicked();

    Ui::TaskProgressHolder* ui;
    std::shared_ptr<core::ITaskRegistry> taskRegistry;
    // Children of the holder.
    QMap<std::shared_ptr<core::TaskEntry>, TaskProgressWidget*> rows;
};

} // namespace sarvik::client
