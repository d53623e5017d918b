#pragma once

#include "porvane_client_core_export.h"

#include "ui/ComponentLifecycle.h"
#include "ui/UIComponentBase.h"

#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/ui/IDockableWidgetBase.h"

#include "qorb/common/TaskManager.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace sarvik::client {

class EntityManager;
class PageContainerWidget;

namespace core {
class SessionServiceBundle;
}

// Base of the panels beside the pages, docked or in a window of their own:
// loads in a task, then builds models and user interface; saves through a
// task the host follows; reloads on revert; refuses to close while a leave
// blocker objects. Keeps a changed flag but validates nothing. Main thread
// only.
class PORVANE_CLIENT_CORE_EXPORT DockableWidgetBase
    : public QWidget,
      public UIComponentBase,
      public qorb::common::TaskManager<qorb::common::WaitOnExitEnabledChild>,
      public sarvik::common::CallbackHolder,
      public virtual sarvik::common::IDockableWidgetBase
{
    Q_OBJECT

public:
    using TaskPtr = sarvik::common::IDockableWidgetBase::TaskPtr;
    using TaskContinuation = sarvik::common::IDockableWidgetBase::TaskContinuation;

    // The owner is the page, tab or window whose task manager becomes the
    // parent of the panel's own.
    DockableWidgetBase(std::shared_ptr<core::SessionServiceBundle> bundle,
                       std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                       qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner,
                       QWidget* parent = nullptr);
    ~DockableWidgetBase() override;

    void initialize() override;
    void initializeDocked() override;
    void save(TaskContinuation finished, TaskContinuation failed) override;
    void revert() override;
    QWidget* widget() override;
    QString getContainerTitle() override;
    bool needContainerHeader() override;
    bool needContainerButtonbox() override;
    TaskPtr loadData() override;
    TaskPtr reloadData() override;
    TaskPtr persist() override;
    // Once yes, always yes.
    bool canClose() override;
    // Null unless the widget is a PageContainerWidget.
    void setContainer(QWidget* container) override;
    void setWindowFocus() override;
    // Alone, by its window's title; docked, as a part of what holds it.
    QString describedForLog() const override;

    // Runs the action once pending edits of the editor component are saved
    // or discarded, as the operator chooses. False when the action will not
    // run: the operator cancelled.
    bool doAfterSaveOrDiscard(std::function<void()> action);

protected:
    virtual void initModels();
    virtual void initUi() = 0;

    void registerLeaveBlocker(sarvik::common::ILeaveBlocker* blocker);

    // First: the members below are taken from it.
    ComponentLifecycle lifecycle;
    std::shared_ptr<EntityManager> snapshotEntityManager;
    std::shared_ptr<EntityManager> entityManager;
    bool initialized = false;
    // The window hosting the panel when it is undocked.
    PageContainerWidget* container = nullptr;
    bool closeApproved = false;
};

} // namespace sarvik::client
