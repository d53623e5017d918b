#pragma once

#include "porvane_client_core_export.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

namespace sarvik::client::core {
class TaskAction;
class TaskEntry;
} // namespace sarvik::client::core

namespace sarvik::client {

namespace Ui {
class TaskProgressWidget;
}

// One row of the background-task list: name, status, progress, information,
// the task's action buttons and a cancel-or-dismiss button.
class PORVANE_CLIENT_CORE_EXPORT TaskProgressWidget : public QWidget
{
    Q_OBJECT

public:
    TaskProgressWidget(std::shared_ptr<core::TaskEntry> entry, QWidget* parent = nullptr);
    ~TaskProgressWidget() override;

    std::shared_ptr<core::TaskEntry> getEntry() const { return entry; }

signals:
    void taskDismissed(std::shared_ptr<sarvik::client::core::TaskEntry> entry);
    void taskEnded(bool success);
    void taskProgressReported(int progress);
    void actionClicked(std::shared_ptr<sarvik::client::core::TaskAction> action);

protected:
    void initUi();
    void refreshStatusText();
    // The cancel-or-dismiss button: a running task is cancelled after the
    // operator confirms, then the row is dismissed.
    void onActionClicked();

private:
    void addActionButton(const std::shared_ptr<core::TaskAction>& action);
    void applyTaskState();

    Ui::TaskProgressWidget* ui;
    std::shared_ptr<core::TaskEntry> entry;
    // Show or hide an action button for a task state.
    QList<std::function<void(int)>> visibilityRules;
};

} // namespace sarvik::client
