#include "dialogs/DockableWidgetBase.h"

#include "changecheck/ChangeTrackerLeaveBlocker.h"
#include "dialogs/PageContainerWidget.h"
#include "entitymanager/EntityManager.h"
#include "injection/InjectorHelper.h"
#include "session/IAdminPreferenceCache.h"
#include "session/IAuthContext.h"
#include "session/IClientHookRegistry.h"
#include "session/IMainWindow.h"
#include "session/ISettingsCache.h"

#include "qorb/common/AsyncTask.h"
#include "qorb/common/AsyncTaskService.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace sarvik::client {

DockableWidgetBase::DockableWidgetBase(qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner,
                                       QWidget* parent)
    : QWidget(parent), UIComponentBase(InjectorHelper::getInstance()->get<core::IMainWindow>()),
      TaskManager(InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>(), owner), CallbackHolder(true),
      authContext(InjectorHelper::getInstance()->get<core::IAuthContext>()),
      adminPreferenceCache(InjectorHelper::getInstance()->get<core::IAdminPreferenceCache>()),
      settingsCache(InjectorHelper::getInstance()->get<core::ISettingsCache>()),
      hookRegistry(InjectorHelper::getInstance()->get<core::IClientHookRegistry>()),
      snapshotEntityManager(std::make_shared<EntityManager>()),
      entityManager(std::make_shared<EntityManager>(snapshotEntityManager))
{
    entityManager->setAsOwnerOfEntities(true);
    // The signal object is the derived interface's: reach it once the
    // derived constructors have run.
    QTimer::singleShot(0, this, [this] {
        connect(signalObject(), &common::details::IDockableWidgetBaseMeta::setWindowFocus, this,
                &DockableWidgetBase::setWindowFocus);
    });
    auto* blocker = new ChangeTrackerLeaveBlocker(nullptr, this);
    blocker->setParent(this);
    connect(blocker, &ChangeTrackerLeaveBlocker::saveRequested, this, [this] { save({}, {}); });
    connect(blocker, &ChangeTrackerLeaveBlocker::revertRequested, this, [this] { revert(); });
    registerLeaveBlocker(blocker);
}

DockableWidgetBase::~DockableWidgetBase() = default;

void DockableWidgetBase::initialize()
{
    hookRegistry->runPreInitLifecycleHook(interfaceType(), this);
    const TaskPtr task = requireTask(loadData(), "loadData returned nullptr");
    const QPointer<DockableWidgetBase> self(this);
    task->onFinished(
        [self](TaskPtr) {
            if (self)
                self->initializeDocked();
        },
        true);
    reportLoadFailure(task);
    runManaged(*this, task, this, qorb::common::CancelOnExit);
}

void DockableWidgetBase::initializeDocked()
{
    initModels();
    initUi();
    hookRegistry->runPostInitLifecycleHook(interfaceType(), this);
    initialized = true;
    emit signalObject()->initializationFinished();
}

void DockableWidgetBase::save(TaskContinuation finished, TaskContinuation failed)
{
    const TaskPtr task = requireTask(persist(), "persist returned nullptr");
    task->onFinished(
        [finished](TaskPtr ended) {
            if (finished)
                finished(ended);
        },
        true);
    const QPointer<DockableWidgetBase> self(this);
    task->onFailed(
        [self, failed](TaskPtr ended) {
            if (self)
                self->handleSaveDataFailure(ended);
            if (failed)
                failed(ended);
        },
        true);
    runManaged(*this, task, nullptr, qorb::common::WaitOnExit);
}

void DockableWidgetBase::revert()
{
    const TaskPtr task = requireTask(reloadData(), "reloadData returned nullptr");
    const QPointer<DockableWidgetBase> self(this);
    task->onFinished(
        [self](TaskPtr) {
            if (self)
                self->snapshotEntityManager->copyData(self->entityManager, false);
        },
        true);
    reportLoadFailure(task);
    runManaged(*this, task, this, qorb::common::CancelOnExit);
}

bool DockableWidgetBase::canClose()
{
    if (!closeApproved)
        closeApproved = leaveAllowed();
    return closeApproved;
}

void DockableWidgetBase::setContainer(QWidget* widget)
{
    container = qobject_cast<PageContainerWidget*>(widget);
}

void DockableWidgetBase::setWindowFocus()
{
    QApplication::setActiveWindow(this);
    setFocus(Qt::OtherFocusReason);
}

bool DockableWidgetBase::hasChanges() const
{
    return changed;
}

bool DockableWidgetBase::hasInvalidChanges()
{
    return false;
}

void DockableWidgetBase::notifyChanged()
{
    setChanged(true, signalObject());
}

void DockableWidgetBase::clearChanged()
{
    setChanged(false, signalObject());
}

QWidget* DockableWidgetBase::widget()
{
    return this;
}

QString DockableWidgetBase::getContainerTitle()
{
    return QString();
}

bool DockableWidgetBase::needContainerHeader()
{
    return true;
}

bool DockableWidgetBase::needContainerButtonbox()
{
    return false;
}

DockableWidgetBase::TaskPtr DockableWidgetBase::loadData()
{
    return nullptr;
}

DockableWidgetBase::TaskPtr DockableWidgetBase::reloadData()
{
    return nullptr;
}

DockableWidgetBase::TaskPtr DockableWidgetBase::persist()
{
    return nullptr;
}

QWidget* DockableWidgetBase::uiComponentWidget()
{
    return this;
}

bool DockableWidgetBase::deleteAfterError() const
{
    return false;
}

void DockableWidgetBase::initModels() {}

} // namespace sarvik::client
