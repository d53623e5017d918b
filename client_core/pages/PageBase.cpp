#include "pages/PageBase.h"

#include "CoreLogging.h"
#include "entitymanager/EntityManager.h"
#include "text/AsyncMessageBox.h"
#include "helpers/uihelper.h"
#include "masterdetail/PageToolBar.h"
#include "session/IClientHookRegistry.h"
#include "session/IMainWindow.h"
#include "session/SessionServiceBundle.h"
#include "ui/MenuRegistry.h"
#include "widgets/EditorComponent.h"

#include "qorb/common/AsyncTask.h"
#include "qorb/common/TaskManagerNotifier.h"
#include "qorb/TypeName.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTimer>

namespace sarvik::client {

namespace {
// Longer than this after the load, a page's initialisation is reported.
constexpr qint64 SlowInitializationMs = 75;

qint64 now()
{
    return QDateTime::currentMSecsSinceEpoch();
}
} // namespace

bool PageBase::BenchmarkLoad = false;

PageBase::PageBase(std::shared_ptr<core::SessionServiceBundle> bundle,
                   std::shared_ptr<qorb::common::AsyncTaskService> taskService, const QMap<QString, QVariant>& args)
    : QWidget(nullptr), UIComponentBase(bundle, lifecycle, this), TaskManager(std::move(taskService)),
      CallbackHolder(true), lifecycle(*this, *this, *this, std::move(bundle)),
      taskRegistry(lifecycle.session().taskRegistry()), snapshotEntityManager(lifecycle.snapshotEntityManager()),
      entityManager(lifecycle.entityManager()),
      toolBar(std::make_unique<PageToolBar>([this] { return getToolbarLayout(); }))
{
    setNewPageArgs(args);
    // The signal object is the derived interface's: it may be touched only
    // once the derived constructors have run.
    QTimer::singleShot(0, this, [this] { makeDeferredConnections(); });
    lifecycle.registerChangeBlocker([this] { save(); }, [this] { revert(); });
}

PageBase::~PageBase() = default;

void PageBase::makeDeferredConnections()
{
    auto* meta = signalObject();
    connect(meta, &common::details::IPageBaseMeta::setWindowFocus, this, [this] { setWindowFocus(); });
    connect(meta, &common::details::IPageBaseMeta::save, this, [this] { save(); });
    connect(meta, &common::details::IPageBaseMeta::discard, this, [this] { discard(); });
    connect(meta, &common::details::IPageBaseMeta::revert, this, [this] { revert(); });
    connect(meta, &common::details::IPageBaseMeta::updateToolBar, this, [this] { updateToolBar(); });
    connect(meta, &common::details::IPageBaseMeta::clearChanged, this, [this] { clearChanged(); });
    connect(tasksUpdated(), &qorb::common::TaskManagerNotifier::tasksUpdated, this,
            [this] { emit signalObject()->hasPendingManagedTaskUpdated(getHasPendingManagedTask()); });
}

QWidget* PageBase::widget()
{
    return this;
}

PageBase::TaskPtr PageBase::loadData()
{
    return {};
}

PageBase::TaskPtr PageBase::persist()
{
    return {};
}

PageBase::TaskPtr PageBase::reloadData()
{
    return {};
}

void PageBase::benchmarkLine(const QString& label)
{
    if (!BenchmarkLoad)
        return;
    benchmarkText += label + QString::number(now() - benchmarkCheckpoint) + QStringLiteral(" ms\n");
    benchmarkCheckpoint = now();
}

void PageBase::showBenchmarkResult()
{
    AsyncMessageBox::information(this, QStringLiteral("Benchmark result"), benchmarkText, QMessageBox::Ok,
                                 QMessageBox::NoButton);
}

void PageBase::initialize(const db::SavedPage& savedPage)
{
    if (BenchmarkLoad)
        benchmarkStart = benchmarkCheckpoint = now();
    if (!authorized) {
        qCWarning(lcPorvaneCore) << "Not Authorized!";
        return;
    }
    hookRegistry->runPreInitLifecycleHook(interfaceType(), this);
    const TaskPtr task = requireTask(loadData(), "loadData returned nullptr");
    lifecycle.load(
        task, [this, savedPage](TaskPtr) { onLoadFinished(savedPage); }, this);
}

void PageBase::onLoadFinished(const db::SavedPage& savedPage)
{
    benchmarkLine(QStringLiteral("Load data: "));
    QElapsedTimer elapsed;
    elapsed.start();
    initModels();
    initUi(savedPage);
    benchmarkLine(QStringLiteral("Model & UI: "));
    initToolBar();
    updateToolBar();
    applyPageArgs();
    getValidator()->clearErrors();
    qCDebug(lcPorvaneCore) << "Load data task onFinished -" << QString::fromStdString(qorb::typeName(interfaceType()));
    hookRegistry->runPostInitLifecycleHook(interfaceType(), this);
    finishInitialization();

    const qint64 took = elapsed.elapsed();
    if (took <= SlowInitializationMs)
        qCDebug(lcPorvaneCore) << "Page initialization after loadData finished in" << took;
    else
        qCWarning(lcPorvaneCore).noquote()
            << "Page initialization after loadData took too long to finish (" << took << " > 75ms)";
    if (BenchmarkLoad) {
        benchmarkLine(QStringLiteral("After initUi: "));
        benchmarkText +=
            QStringLiteral("\nTotal: ") + QString::number(now() - benchmarkStart) + QStringLiteral(" ms\n");
        showBenchmarkResult();
    }
}

void PageBase::finishInitialization()
{
    if (QWidget* window = mainWindow->mainWindowWidget()) {
        window->setUpdatesEnabled(true);
        window->update();
    }
    uihelper::addDefaultWheelFocusPolicyAndFilter(this);
    initialized = true;
    lifecycle.built();
    emit signalObject()->initializationFinished();
}

bool PageBase::saving()
{
    getValidator()->clearErrors();
    const bool valid = getValidator()->validate(false);
    if (!valid)
        getValidator()->makeWarning(this);
    return valid;
}

bool PageBase::save()
{
    return save(TaskContinuation());
}

bool PageBase::save(TaskContinuation continuation)
{
    if (lifecycle.joinRunningSave(continuation))
        return true;
    if (!saving()) {
        lifecycle.saveRefused();
        return false;
    }
    const TaskPtr task = requireTask(persist(), "persist returned nullptr");
    lifecycle.save(
        task, [this](TaskPtr) { emit signalObject()->saveFinished(); }, {}, nullptr);
    lifecycle.whenFinished(task, std::move(continuation));
    return true;
}

void PageBase::revert()
{
    revert(TaskContinuation());
}

void PageBase::revert(TaskContinuation continuation)
{
    const TaskPtr task = requireTask(reloadData(), "reloadData returned nullptr");
    lifecycle.revert(
        task, clearEntityManagerOnRevert, [this](TaskPtr) { getValidator()->clearErrors(); },
        [this](TaskPtr) {
            updateToolBar();
            emit signalObject()->revertFinished();
        },
        this);
    lifecycle.whenFinished(task, std::move(continuation));
}

void PageBase::discard()
{
    if (hasChanges())
        clearChanged();
}

void PageBase::deinitialize()
{
    initialized = false;
    // The end waits for no save: what one still carries is named if it does not store it.
    prepareForDeletion(mainWindow->isForceClosing() ? Saves::LeftRunning : Saves::Awaited);
}

bool PageBase::isInitialized() const
{
    return initialized;
}

// By its menu entry, as the operator knows it.
QString PageBase::describedForLog() const
{
    const QString entry = core::MenuRegistry::getSubMenuData(interfaceType()).name;
    return QStringLiteral("the page \"%1\"").arg(entry.isEmpty() ? UIComponentBase::describedForLog() : entry);
}

bool PageBase::canLeavePage()
{
    return lifecycle.leaveAllowed();
}

bool PageBase::doAfterSaveOrDiscard(std::function<void()> action)
{
    return lifecycle.doAfterSaveOrDiscard(
        std::move(action), [this](TaskContinuation done) { return save(std::move(done)); },
        [this](TaskContinuation done) { revert(std::move(done)); });
}

bool PageBase::getHasPendingManagedTask()
{
    return hasPendingManagedTask();
}

db::SavedPage PageBase::serialize()
{
    return isInitialized() ? serializeImpl() : db::SavedPage(0);
}

qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot>* PageBase::taskManager()
{
    return this;
}

QToolButton* PageBase::addToolButton(int id, const QString& text, std::function<void()> action, ToolButtonState state,
                                     QToolBar* bar, bool keepShortcuts, const QList<QKeySequence>& shortcuts)
{
    return toolBar->addToolButton(id, text, std::move(action), std::move(state), bar, keepShortcuts, shortcuts);
}

QToolButton* PageBase::addToolButton(int id, const QString& category, const QString& text, std::function<void()> action,
                                     ToolButtonState state, QToolBar* bar, bool keepShortcuts,
                                     const QList<QKeySequence>& shortcuts)
{
    return toolBar->addToolButton(id, category, text, std::move(action), std::move(state), bar, keepShortcuts,
                                  shortcuts);
}

QToolButton* PageBase::addToolIcon(int id, const QString& unused, std::function<void()> action,
                                   std::function<QString()> toolTip, QToolBar* bar, bool keepShortcuts,
                                   const QList<QKeySequence>& shortcuts)
{
    return toolBar->addToolIcon(id, unused, std::move(action), std::move(toolTip), bar, keepShortcuts, shortcuts);
}

void PageBase::removeToolButton(int id)
{
    toolBar->removeToolButton(id);
}

QToolButton* PageBase::getToolButton(int id) const
{
    return toolBar->getToolButton(id);
}

void PageBase::updateToolBar()
{
    toolBar->updateToolBar();
}

void PageBase::renameToolButton(int id, const QString& category, const QString& text)
{
    toolBar->renameToolButton(id, category, text);
}

void PageBase::renameToolButton(int id, const QString& text)
{
    toolBar->renameToolButton(id, text);
}

void PageBase::setPropertyOnToolButton(int id, const char* name, const QString& value)
{
    toolBar->setPropertyOnToolButton(id, name, value);
}

void PageBase::disableToolButton(int id, bool disabled)
{
    toolBar->disableToolButton(id, disabled);
}

void PageBase::setToolButtonVisible(QToolButton* button, bool visible)
{
    toolBar->setToolButtonVisible(button, visible);
}

bool PageBase::isToolButtonVisible(QToolButton* button) const
{
    return toolBar->isToolButtonVisible(button);
}

void PageBase::addAlternativeShortcut(int id, const QKeySequence& shortcut)
{
    toolBar->addAlternativeShortcut(id, shortcut);
}

void PageBase::addAlternativeShortcut(int id, const QList<QKeySequence>& shortcuts)
{
    toolBar->addAlternativeShortcut(id, shortcuts);
}

void PageBase::setWindowFocus()
{
    focusWindow();
}

void PageBase::setNewPageArgs(const QMap<QString, QVariant>& args)
{
    pageArgs = args;
}

void PageBase::initModels() {}

void PageBase::applyPageArgs() {}

void PageBase::initToolBar() {}

void PageBase::onUiShown() {}

void PageBase::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    onUiShown();
}

void PageBase::registerEditorComponent(EditorComponent* component)
{
    lifecycle.registerEditorComponent(
        component, [this] { save(); }, [this] { revert(); });
}

void PageBase::registerLeaveBlocker(common::ILeaveBlocker* blocker)
{
    lifecycle.registerLeaveBlocker(blocker);
}

void PageBase::setUnauthorized()
{
    AsyncMessageBox::warning(nullptr, tr("Access denied!"), tr("Access denied!"), QMessageBox::Ok,
                             QMessageBox::NoButton);
    authorized = false;
}

} // namespace sarvik::client
