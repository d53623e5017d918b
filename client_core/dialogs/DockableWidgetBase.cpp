/*
 * Carries a dockable panel through loading, saving, reverting and closing, with nearly all of the
 * work handed to its lifecycle object. Derived panels supply the tasks through loadData, persist
 * and reloadData, and the widgets through initUi. Loading ends in initializeDocked, which builds
 * the panel and announces it. Saving and reverting are reached both from the host and from the
 * change blocker registered in the constructor.
 */
#include "dialogs/DockableWidgetBase.h"

#include "ui/PageContainerWidget.h"
#include "entitymanager/EntityManager.h"
#include "session/IAdminPreferenceCache.h"
#include "session/IAuthContext.h"
#include "session/IClientHookRegistry.h"
#include "session/IMainWindow.h"
#include "session/ISettingsCache.h"
#include "session/SessionServiceBundle.h"

#include "qorb/common/AsyncTask.h"
#include "qorb/common/AsyncTaskService.h"

#include <QApplication>
#include <QTimer>

namespace sarvik::client {

DockableWidgetBase::DockableWidgetBase(std::shared_ptr<core::SessionServiceBundle> bundle,
                                       std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                       qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner,
                                       QWidget* parent)
    : QWidget(parent), UIComponentBase(bundle, lifecycle, nullptr), TaskManager(std::move(taskService), owner),
      CallbackHolder(true), lifecycle(*this, *this, *this, std::move(bundle)),
      snapshotEntityManager(lifecycle.snapshotEntityManager()), entityManager(lifecycle.entityManager())
{
    // The signal object is the derived interface's: reach it once the
    // derived constructors have run.
    QTimer::singleShot(0, this, [this] {
        connect(signalObject(), &common::details::IDockableWidgetBaseMeta::setWindowFocus, this,
                &DockableWidgetBase::setWindowFocus);
    });
    // Lets lifecycle settle pending edits by itself. The save is given no continuations because
    // nobody here waits for its result.
    lifecycle.registerChangeBlocker([this] { save({}, {}); }, [this] { revert(); });
}

DockableWidgetBase::~DockableWidgetBase() = default;

void DockableWidgetBase::initialize()
{
    hookRegistry->runPreInitLifecycleHook(interfaceType(), this);
    const TaskPtr task = requireTask(loadData(), "loadData returned nullptr");
    lifecycle.load(
        task, [this](TaskPtr) { initializeDocked(); }, this);
}

// Models are built before the widgets that use them, and initialized is set before the signal, so
// receivers already find a finished panel.
void DockableWidgetBase::initializeDocked()
{
    initModels();
    initUi();
    hookRegistry->runPostInitLifecycleHook(interfaceType(), this);
    initialized = true;
    lifecycle.built();
    emit signalObject()->initializationFinished();
}

void DockableWidgetBase::save(TaskContinuation finished, TaskContinuation failed)
{
    // If a save is already running, the continuations join it and persist is not called a second
    // time. They are moved only further down, when no running save has taken them.
    if (lifecycle.joinRunningSave(finished, failed))
        return;
    const TaskPtr task = requireTask(persist(), "persist returned nullptr");
    lifecycle.save(task, std::move(finished), std::move(failed), nullptr);
}

// Needs reloadData to be overridden: the default gives null, just as for loadData and persist, and
// all three results pass through requireTask.
void DockableWidgetBase::revert()
{
    const TaskPtr task = requireTask(reloadData(), "reloadData returned nullptr");
    lifecycle.revert(task, false, {}, {}, this);
}

bool DockableWidgetBase::doAfterSaveOrDiscard(std::function<void()> action)
{
    return lifecycle.doAfterSaveOrDiscard(
        std::move(action),
        [this](TaskContinuation done) {
            // Only a save that went through runs the action.
            save(std::move(done), {});
            return true;
        },
        [this](TaskContinuation done) {
            // The edits are gone at once; the reload that follows does not concern what the action does.
            revert();
            // Null is passed because no task stands behind this call; the action must not rely on
            // receiving one.
            done(nullptr);
        });
}

bool DockableWidgetBase::canClose()
{
    // The blockers are asked again on each call until they agree. After that the answer is kept,
    // so the operator is not questioned twice while one close passes through several callers.
    if (!closeApproved)
        closeApproved = lifecycle.leaveAllowed();
    return closeApproved;
}

void DockableWidgetBase::setContainer(QWidget* widget)
{
    // Any other widget, or null, clears the container, and describedForLog then names the panel by
    // its host instead of by a window title.
    container = qobject_cast<PageContainerWidget*>(widget);
}

void DockableWidgetBase::setWindowFocus()
{
    focusWindow();
}

QString DockableWidgetBase::describedForLog() const
{
    if (container)
        return QStringLiteral("the panel \"%1\"").arg(container->windowTitle());
    return QStringLiteral("the panel") + ofItsHost();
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

void DockableWidgetBase::initModels() {}

void DockableWidgetBase::registerLeaveBlocker(common::ILeaveBlocker* blocker)
{
    lifecycle.registerLeaveBlocker(blocker);
}

} // namespace sarvik::client
