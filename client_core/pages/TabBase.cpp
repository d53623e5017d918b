#include "pages/TabBase.h"

#include "entitymanager/EntityManager.h"
#include "text/AsyncMessageBox.h"
#include "helpers/uihelper.h"
#include "session/IAdminPreferenceCache.h"
#include "session/IAuthContext.h"
#include "session/IClientHookRegistry.h"
#include "session/IMainWindow.h"
#include "session/ISettingsCache.h"
#include "session/SessionServiceBundle.h"
#include "widgets/EditorComponent.h"

#include "qorb/common/AsyncTask.h"
#include "qorb/common/AsyncTaskService.h"
#include "qorb/common/TaskManagerNotifier.h"
#include "sarvik/common/ui/IPageBase.h"
#include "sarvik/common/ui/ITabPageBase.h"

#include <QApplication>
#include <QDateTime>
#include <QTimer>

namespace sarvik::client {

namespace {
qint64 tabClockNow()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// The tab page is a page: its widget parents the tab and its task manager
// is the root of the tab's.
common::IPageBase* pageOf(common::ITabPageBase* tabPage)
{
    auto* page = dynamic_cast<common::IPageBase*>(tabPage);
    Q_ASSERT_X(page, "TabBase", "the tab page must be a page");
    return page;
}
} // namespace

bool TabBase::BenchmarkLoad = false;

TabBase::TabBase(std::shared_ptr<core::SessionServiceBundle> bundle,
                 std::shared_ptr<qorb::common::AsyncTaskService> taskService, common::ITabPageBase* tabPage)
    : QWidget(pageOf(tabPage)->widget()), UIComponentBase(bundle, lifecycle, this),
      TaskManager(std::move(taskService), pageOf(tabPage)->taskManager()), CallbackHolder(true),
      lifecycle(*this, *this, *this, std::move(bundle)), snapshotEntityManager(lifecycle.snapshotEntityManager()),
      entityManager(lifecycle.entityManager()), tabPage(tabPage)
{
    QTimer::singleShot(0, this, [this] { makeDeferredConnections(); });
    lifecycle.registerChangeBlocker([this] { save(); }, [this] { revert(); });
}

TabBase::~TabBase() = default;

void TabBase::makeDeferredConnections()
{
    auto* meta = signalObject();
    connect(meta, &common::details::ITabBaseMeta::clearChanged, this, [this] { clearChanged(); });
    connect(meta, &common::details::ITabBaseMeta::save, this, [this] { return save(); });
    connect(meta, &common::details::ITabBaseMeta::revert, this, [this] { revert(); });
    // The tab page waits for this before it takes out a busy tab.
    connect(tasksUpdated(), &qorb::common::TaskManagerNotifier::tasksUpdated, this,
            [this] { emit signalObject()->hasPendingManagedTaskUpdated(getHasPendingManagedTask()); });
}

db::SavedComponent TabBase::serialize()
{
    return isInitialized() ? serializeImpl() : db::SavedComponent(0);
}

db::SavedComponent TabBase::serializeImpl()
{
    return db::SavedComponent(0);
}

QWidget* TabBase::widget()
{
    return this;
}

TabBase::TaskPtr TabBase::loadData()
{
    return {};
}

TabBase::TaskPtr TabBase::persist()
{
    return {};
}

TabBase::TaskPtr TabBase::reloadData()
{
    return {};
}

void TabBase::benchmarkLine(const QString& label)
{
    if (!BenchmarkLoad)
        return;
    benchmarkText += label + QString::number(tabClockNow() - benchmarkCheckpoint) + QStringLiteral(" ms\n");
    benchmarkCheckpoint = tabClockNow();
}

void TabBase::initialize()
{
    if (BenchmarkLoad) {
        benchmarkStart = benchmarkCheckpoint = tabClockNow();
        benchmarkText = getName() + QStringLiteral(" tab\n\n");
    }
    hookRegistry->runPreInitLifecycleHook(interfaceType(), this);
    const TaskPtr task = requireTask(loadData(), "loadData returned nullptr");
    lifecycle.load(
        task,
        [this](TaskPtr) {
            benchmarkLine(QStringLiteral("Load data: "));
            onLoadDataFinished();
            if (BenchmarkLoad) {
                benchmarkLine(QStringLiteral("After loadData: "));
                benchmarkText += QStringLiteral("\nTotal: ") + QString::number(tabClockNow() - benchmarkStart)
                    + QStringLiteral(" ms\n");
                AsyncMessageBox::information(this, QStringLiteral("Benchmark result"), benchmarkText, QMessageBox::Ok,
                                             QMessageBox::NoButton);
            }
        },
        this);
}

void TabBase::onLoadDataFinished()
{
    initModels();
    initUi();
    getValidator()->clearErrors();
    hookRegistry->runPostInitLifecycleHook(interfaceType(), this);
    if (QWidget* window = mainWindow->mainWindowWidget())
        window->setUpdatesEnabled(true);
    uihelper::addDefaultWheelFocusPolicyAndFilter(this);
    initialized = true;
    lifecycle.built();
    emit signalObject()->initializationFinished();
}

void TabBase::deinitialize()
{
    initialized = false;
}

void TabBase::setInitialized(bool value)
{
    initialized = value;
}

bool TabBase::isInitialized() const
{
    return initialized;
}

bool TabBase::getHasPendingManagedTask()
{
    return hasPendingManagedTask();
}

void TabBase::initModels() {}

void TabBase::clearValidatorErrors()
{
    getValidator()->clearErrors();
}

bool TabBase::validate()
{
    return getValidator()->validate(false);
}

void TabBase::clearEntityManager()
{
    entityManager->clear();
}

void TabBase::restore(const db::SavedComponent&) {}

bool TabBase::isEditorComponentOpen()
{
    return lifecycle.isEditorOpen();
}

void TabBase::commitEditorComponent()
{
    if (EditorComponent* editor = lifecycle.editorComponent())
        editor->commit();
}

void TabBase::revertEditorComponent()
{
    // The editor component leaves edit mode only through commit.
    commitEditorComponent();
}

QString TabBase::getName() const
{
    return QStringLiteral("FIXME");
}

QString TabBase::describedForLog() const
{
    return QStringLiteral("the tab \"%1\"").arg(getName()) + ofItsHost();
}

bool TabBase::needCloseButton() const
{
    return false;
}

bool TabBase::alwaysAlignLabelToLeft() const
{
    return false;
}

bool TabBase::saving()
{
    getValidator()->clearErrors();
    const bool valid = getValidator()->validate(true);
    if (!valid)
        getValidator()->makeWarning(this);
    return valid;
}

bool TabBase::save()
{
    return save(TaskContinuation());
}

bool TabBase::save(TaskContinuation continuation)
{
    if (lifecycle.joinRunningSave(continuation))
        return true;
    if (!saving()) {
        lifecycle.saveRefused();
        return false;
    }
    const TaskPtr task = requireTask(persist(), "persist returned nullptr");
    lifecycle.save(task, std::move(continuation), {}, nullptr);
    return true;
}

void TabBase::revert()
{
    revert(ClearAndReload);
}

void TabBase::revert(RevertMode mode)
{
    revert(TaskContinuation(), TaskContinuation(), mode);
}

void TabBase::revert(TaskContinuation finished, RevertMode mode)
{
    revert(TaskContinuation(), std::move(finished), mode);
}

void TabBase::revert(TaskContinuation started, TaskContinuation finished, RevertMode mode)
{
    const TaskPtr task = requireTask(reloadData(), "reloadData returned nullptr");
    lifecycle.revert(
        task, mode == ClearAndReload,
        [this, started = std::move(started)](TaskPtr reload) {
            if (started)
                started(reload);
            getValidator()->clearErrors();
        },
        std::move(finished), this);
}

bool TabBase::doAfterSaveOrDiscard(std::function<void()> action)
{
    return lifecycle.doAfterSaveOrDiscard(
        std::move(action), [this](TaskContinuation done) { return save(std::move(done)); },
        [this](TaskContinuation done) { revert(std::move(done), ClearAndReload); });
}

bool TabBase::canCloseTab()
{
    return lifecycle.leaveAllowed();
}

void TabBase::setWindowFocus()
{
    focusWindow();
}

void TabBase::onUiShown() {}

void TabBase::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    onUiShown();
}

void TabBase::registerEditorComponent(EditorComponent* component)
{
    lifecycle.registerEditorComponent(
        component, [this] { save(); }, [this] { revert(); });
}

void TabBase::renewSnapshot()
{
    lifecycle.renewSnapshot();
}

void TabBase::registerLeaveBlocker(common::ILeaveBlocker* blocker)
{
    lifecycle.registerLeaveBlocker(blocker);
}

} // namespace sarvik::client
