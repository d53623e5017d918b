/*
 * Runs an editor dialog from loading to closing. A finished load leads into onLoadFinished, which
 * builds the dialog through the virtual hooks and then announces it, and that announcement starts
 * the lock request. OK and Cancel share one pattern: accept and reject act at once when no managed
 * task is pending, otherwise they leave a note in pendingAction that onTasksUpdated picks up
 * later. Both ways out end in deinitialize, which clears initialized, and continuations that
 * arrive late test that flag before they act.
 */
#include "dialogs/DialogBase.h"

#include "CoreLogging.h"
#include "entitymanager/EntityManager.h"
#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "session/IAdminPreferenceCache.h"
#include "session/IAuthContext.h"
#include "session/IClientHookRegistry.h"
#include "session/IMainWindow.h"
#include "session/ISettingsCache.h"
#include "session/SessionServiceBundle.h"
#include "widgets/OverlayWaitingSpinner.h"

#include "sarvik/common/Localizer.h"

#include "qorb/common/AsyncTask.h"
#include "qorb/common/AsyncTaskService.h"
#include "qorb/common/TaskManagerNotifier.h"

#include <QApplication>
#include <QDateTime>
#include <QDebug>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

#include <stdexcept>

namespace sarvik::client {

namespace {

// Compared inclusively in onLoadFinished: 75 ms still gives a debug line, 76 ms a warning. The
// warning text repeats the number, so change both together.
constexpr qint64 SlowInitializationMs = 75;

qint64 now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// findChild searches the whole widget tree and gives one box, or null when the dialog has none, so
// callers must test the result.
QDialogButtonBox* buttonBoxOf(QDialog* dialog)
{
    return dialog->findChild<QDialogButtonBox*>();
}

} // namespace

bool DialogBase::BenchmarkLoad = false;

// The bundle is moved only in the initializer of lifecycle. Base classes are initialized before
// members, so moving it into UIComponentBase could leave lifecycle with an empty pointer.
DialogBase::DialogBase(std::shared_ptr<core::SessionServiceBundle> bundle,
                       std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                       const QMap<QString, QVariant>& pageArgs, QWidget* parent)
    : QDialog(parent, Qt::WindowFlags()), UIComponentBase(bundle, lifecycle, this), TaskManager(std::move(taskService)),
      CallbackHolder(true), lifecycle(*this, *this, *this, std::move(bundle)),
      snapshotEntityManager(lifecycle.snapshotEntityManager()), entityManager(lifecycle.entityManager()),
      lockManager(lifecycle.lockServices(), nullptr, QStringList()), pageArgs(pageArgs)
{
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowCloseButtonHint);
    // Asking for the lock already makes the dialog read-only; only lockAquired reverses that. A
    // retry after a failed request passes through the same two states.
    connect(&lockManager, &LockManager::aquiringLock, this, [this] {
        readOnly = true;
        setSaveButtonsEnabled(false);
    });
    connect(&lockManager, &LockManager::lockAquired, this, [this] {
        readOnly = false;
        setSaveButtonsEnabled(true);
        emit signalObject()->resourceLockAquired();
    });
    connect(&lockManager, &LockManager::lockLost, this, &DialogBase::onLockLost);
    connect(&lockManager, &LockManager::lockFailed, this, &DialogBase::onLockFailed);
    // Input typed or picked and not yet saved is a change, also where no flag is set for it (a new record's fields).
    lifecycle.trackChangesBy([this] { return initialized && shownFields.differs(); });
}

DialogBase::~DialogBase() = default;

void DialogBase::initialize()
{
    if (BenchmarkLoad)
        benchmarkStart = benchmarkCheckpoint = now();
    // Set by setUnauthorized. Nothing is loaded or built then, and no signal is emitted; exec
    // refuses to open the dialog on the same flag.
    if (!authorized) {
        qCDebug(lcPorvaneCore) << "Not Authorized!!!";
        return;
    }
    hookRegistry->runPreInitLifecycleHook(interfaceType(), this);
    const TaskPtr task = requireTask(loadData(), "loadData returned nullptr");
    lifecycle.load(
        task, [this](TaskPtr) { onLoadFinished(); }, nullptr);
}

// The order matters: the set-up must succeed before the hook and the signals, and initialized must
// be true before the announcement, since its receivers may ask isInitialized.
void DialogBase::onLoadFinished()
{
    addBenchmarkLine(QStringLiteral("Load data: "));
    QElapsedTimer setUp;
    setUp.start();
    // deleteLater only queues the deletion, so the object is still valid while
    // initializationFailed is emitted on the next line.
    if (!setUpAfterLoad()) {
        // Half built: no locks, no announcement; the dialog goes.
        deleteLater();
        emit initializationFailed();
        return;
    }
    getValidator()->clearErrors();
    hookRegistry->runPostInitLifecycleHook(interfaceType(), this);
    // Connected just before the signal is emitted below, so the locks are requested only for a
    // completely built dialog, after addLocks has named them.
    connect(signalObject(), &common::details::IDialogBaseMeta::initializationFinished, &lockManager,
            &LockManager::aquire);
    uihelper::addDefaultWheelFocusPolicyAndFilter(this);
    initialized = true;
    lifecycle.built();
    if (dimMainWindow)
        mainWindowOverlay = makeOverlaySpinnerOnMainWindow(*mainWindow, false, QString(), false);
    emit signalObject()->initializationFinished();
    // Taken after the announcement, so values that directly connected receivers put into the
    // fields belong to the starting state and do not count as the operator's edits.
    takeShownFields();

    const qint64 elapsed = setUp.elapsed();
    if (elapsed <= SlowInitializationMs)
        qCDebug(lcPorvaneCore).noquote() << QStringLiteral("Dialog initialization after loadData finished in ")
                                         << elapsed;
    else
        qCWarning(lcPorvaneCore).noquote()
            << QStringLiteral("Dialog initialization after loadData took too long to finish (") << elapsed
            << QStringLiteral(" > 75ms)");
    if (BenchmarkLoad) {
        addBenchmarkLine(QStringLiteral("After initUi: "));
        benchmarkText +=
            QStringLiteral("\nTotal: ") + QString::number(now() - benchmarkStart) + QStringLiteral(" ms\n");
        AsyncMessageBox::information(this, QStringLiteral("Benchmark result"), benchmarkText, QMessageBox::Ok,
                                     QMessageBox::NoButton);
    }
    // Connected last, so task notices sent before the dialog was built never reach onTasksUpdated
    // through this connection.
    connect(tasksUpdated(), &qorb::common::TaskManagerNotifier::tasksUpdated, this,
            [this] { onTasksUpdated(hasPendingManagedTask()); });
}

bool DialogBase::setUpAfterLoad()
{
    // These hooks run derived code. Models come before the user interface that shows them, and
    // page arguments last, when the widgets they may fill exist. Only exceptions derived from
    // std::exception are turned into false.
    try {
        initModels();
        initUi();
        addBenchmarkLine(QStringLiteral("Model & UI: "));
        addLocks();
        applyPageArgs();
        return true;
    } catch (const std::exception& error) {
        qCWarning(lcPorvaneCore) << "an exception occured during dialog init" << error.what();
        return false;
    }
}

// Those of a component the dialog holds are that component's changes.
void DialogBase::takeShownFields()
{
    // The dynamic_cast goes sideways from QWidget to UIComponentBase, two unrelated bases, so it
    // recognises an embedded widget that is also a component whatever its concrete class.
    shownFields.take(*this,
                     [](const QWidget& widget) { return dynamic_cast<const UIComponentBase*>(&widget) != nullptr; });
}

// The flag and the field snapshot are two separate sources of change. Clearing the flag alone
// would leave edited fields reporting a difference, so the snapshot is retaken from what they show
// now. Before the dialog is built there is nothing to take.
void DialogBase::clearChanged()
{
    UIComponentBase::clearChanged();
    if (initialized)
        takeShownFields();
}

// Writes the time since the previous checkpoint and moves the checkpoint on. If loading starts at
// 1000, ends at 1300 and the set-up ends at 1350, the lines read 300 ms and 50 ms, while the total
// is counted from benchmarkStart.
void DialogBase::addBenchmarkLine(const QString& label)
{
    if (!BenchmarkLoad)
        return;
    const qint64 time = now();
    benchmarkText += label + QString::number(time - benchmarkCheckpoint) + QStringLiteral(" ms\n");
    benchmarkCheckpoint = time;
}

void DialogBase::onLockLost()
{
    ModalMessageBox::exec({QMessageBox::Warning, this, tr("Lock lost"),
                           tr("Critical error: the lock lost, data might be changed on the server. All changes going "
                              "to be reverted!"),
                           QMessageBox::Ok, QMessageBox::NoButton});
    // Runs once the message has been answered. Without the save buttons the operator can only
    // leave the dialog.
    showOnlyCancelButton();
}

void DialogBase::onLockFailed(const QStringList& holders)
{
    readOnly = true;
    // Nothing in this class clears it again: a successful Retry resets readOnly, while
    // wasFailedLock still reports the earlier failure.
    failedLock = true;
    QString text;
    if (holders.isEmpty()) {
        text = tr("The contents of the dialog cannot be currently edited. Probably an operator is editing its values "
                  "or the system is generating a report.");
    } else {
        QString names;
        for (const QString& name : holders)
            names += QLatin1Char(' ') + common::Localizer::localize(name, QStringLiteral("ResourceLock"));
        // The two-argument arg fills both places in one pass, so a percent sign followed by a
        // digit inside a holder's name is not taken for a placeholder.
        text = QStringLiteral("%1\n%2").arg(
            tr("The contents of the dialog cannot be currently edited. Probably an operator is editing its values "
               "or the system is generating a report. Editing is in progress by:"),
            names);
    }
    ModalMessageBox::Request request{QMessageBox::Warning,
                                     this,
                                     tr("Read-only mode"),
                                     text,
                                     QMessageBox::Ok | QMessageBox::Retry | QMessageBox::Close,
                                     QMessageBox::NoButton};
    request.textFormat = Qt::PlainText; // the holders' names are stored text
    const QMessageBox::StandardButton answer = ModalMessageBox::exec(request);
    // Becomes null if the dialog is destroyed during the retry or the reject below, and the signal
    // is then skipped. An answer of Ok does neither and leaves the dialog open read-only.
    const QPointer<DialogBase> self(this);
    if (answer == QMessageBox::Retry)
        lockManager.aquire();
    else if (answer == QMessageBox::Close)
        reject();
    if (self)
        emit signalObject()->resourceLockFailed(int(answer));
}

void DialogBase::accept()
{
    // Done first, so that a value still being typed is in place before validation and persist look
    // at the fields.
    uihelper::finishFocusedEdit(this);
    // The first request wins: if OK was pressed while a task runs, a later Cancel does not replace
    // it, and the other way round.
    if (!hasPendingManagedTask())
        acceptIfReady();
    else if (pendingAction == NoAction)
        pendingAction = AcceptAction;
}

// Reached from accept and from onTasksUpdated, possibly while an earlier OK is still being worked
// off; acceptRunning turns such a second entry away.
void DialogBase::acceptIfReady()
{
    if (acceptRunning)
        return;
    // A refusal also drops the remembered OK. Otherwise the next task to finish would try to
    // accept again without the operator asking.
    if (!accepting()) {
        pendingAction = NoAction;
        return;
    }
    // Set before any task is started, because starting or ending one can bring a tasks-updated
    // notice that leads back here.
    acceptRunning = true;
    const TaskPtr task = acceptingAsync();
    if (!task) {
        runPersist();
        return;
    }
    // The handler is attached before runManaged is called, so even a task that ends quickly is
    // noticed. A failed task releases the guard and leaves the dialog open for another OK.
    task->onEnded(this, [this](TaskPtr, bool succeeded) {
        // A dialog the end closed starts no save.
        if (succeeded && initialized) {
            runPersist();
            return;
        }
        acceptRunning = false;
        pendingAction = NoAction;
    });
    runManaged(*this, task, this, qorb::common::WaitOnExit);
}

bool DialogBase::accepting()
{
    getValidator()->clearErrors();
    if (!getValidator()->validate(true)) {
        getValidator()->makeWarning(this);
        return false;
    }
    // Asked again because validation, or an override that calls this one, may have started a task.
    // The OK is then refused rather than saved alongside it.
    return !hasPendingManagedTask();
}

// Expects acceptRunning to be set by acceptIfReady. Each outcome has to release it: a null task
// here, a failed save in the second continuation, a finished one in the first. While it stays set,
// OK has no effect.
void DialogBase::runPersist()
{
    const TaskPtr task = persist();
    if (!task) {
        acceptRunning = false;
        throw std::runtime_error("persist returned nullptr");
    }
    lockManager.writesUnder(task);
    lifecycle.save(
        task,
        [this](TaskPtr) {
            // Closed by the end meanwhile, it stays closed.
            if (!initialized)
                return;
            // Calls the QDialog version, since this class's accept would validate and save again.
            // The guard is released only after deinitialize, so notices sent during the closing
            // cannot start another save.
            QDialog::accept();
            deinitialize();
            acceptRunning = false;
            pendingAction = NoAction;
        },
        [this](TaskPtr) {
            // The dialog stays open with its edits, and OK can be pressed again.
            acceptRunning = false;
            pendingAction = NoAction;
        },
        this);
}

void DialogBase::reject()
{
    // The end waits for none of the dialog's tasks: a save still running is named if it does not store its changes.
    if (!hasPendingManagedTask() || mainWindow->isForceClosing())
        rejectIfReady();
    else if (pendingAction == NoAction)
        pendingAction = RejectAction;
}

void DialogBase::rejectIfReady()
{
    // While the program ends nobody is there to answer the dialog's questions.
    const bool forced = mainWindow->isForceClosing();
    if (forced) {
        pendingAction = NoAction;
        // A field still being typed in counts among the changes the log names.
        uihelper::finishFocusedEdit(this);
        // Must come before clearChanged below, which removes the changes it is to name.
        logChangesDiscardedByEnd();
    } else if (!rejecting()) {
        pendingAction = NoAction;
        return;
    }
    getValidator()->clearErrors();
    // Done while initialized is still true; after deinitialize, clearChanged would no longer
    // retake the field snapshot.
    if (hasChanges())
        clearChanged();
    // The QDialog version is called directly, because this class's reject would lead back into
    // this method.
    QDialog::reject();
    deinitialize();
}

void DialogBase::onTasksUpdated(bool pending)
{
    if (pending)
        return;
    // The argument describes the moment of the notice, and a new task may have started since, so a
    // waiting OK asks again. If one has, the request stays noted for the next notice.
    if (pendingAction == AcceptAction && !hasPendingManagedTask())
        acceptIfReady();
    else if (pendingAction == RejectAction)
        rejectIfReady();
}

// Clearing initialized comes first: the continuations of the accepting and save tasks test it and
// then do nothing. When the program is being forced to close, running saves are left running
// instead of awaited.
void DialogBase::deinitialize()
{
    qCDebug(lcPorvaneCore) << "DialogBase::deinitialize()" << static_cast<void*>(this);
    initialized = false;
    mainWindowOverlay.reset();
    prepareForDeletion(mainWindow->isForceClosing() ? Saves::LeftRunning : Saves::Awaited);
}

int DialogBase::exec()
{
    // 0 is the value of QDialog::Rejected, so a caller sees a refused dialog as a cancelled one.
    return authorized ? QDialog::exec() : 0;
}

void DialogBase::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // QDialog would press the default button on Enter. Swallowing both the main and the keypad key
    // keeps a stray Enter from accepting the dialog unless setAllowAcceptWithEnter permits it.
    if (enter && !allowAcceptWithEnter)
        return;
    QDialog::keyPressEvent(event);
}

void DialogBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs on every show event, so an override must cope with being called more than once.
    onUiShown();
}

void DialogBase::setWindowFocus()
{
    QApplication::setActiveWindow(this);
    QWidget* focus = QApplication::focusWidget();
    // Focus already inside the dialog is left alone, so the operator does not lose the field being
    // edited.
    if (!focus || !isAncestorOf(focus))
        setFocus(Qt::OtherFocusReason);
}

void DialogBase::setSaveButtonsEnabled(bool enabled)
{
    QDialogButtonBox* box = buttonBoxOf(this);
    if (!box)
        return;
    for (const auto which : {QDialogButtonBox::Ok, QDialogButtonBox::Save, QDialogButtonBox::Apply,
                             QDialogButtonBox::SaveAll, QDialogButtonBox::Yes, QDialogButtonBox::YesToAll}) {
        // button gives null for a role the box does not have. Cancel and Close are not in the list
        // and stay usable while the dialog is read-only.
        if (QPushButton* button = box->button(which))
            button->setEnabled(enabled);
    }
}

void DialogBase::showOnlyCancelButton()
{
    if (QDialogButtonBox* box = buttonBoxOf(this))
        box->setStandardButtons(QDialogButtonBox::Cancel);
}

void DialogBase::setUnauthorized()
{
    // The message has no parent because the dialog itself will not be shown: exec and initialize
    // both stop on the flag set below.
    AsyncMessageBox::warning(nullptr, tr("Access denied!"), tr("Access denied!"), QMessageBox::Ok,
                             QMessageBox::NoButton);
    authorized = false;
}

QDialog* DialogBase::dialog()
{
    return this;
}

bool DialogBase::deleteAfterError() const
{
    return true;
}

bool DialogBase::isInitialized() const
{
    return initialized;
}

bool DialogBase::getAllowAcceptWithEnter() const
{
    return allowAcceptWithEnter;
}

void DialogBase::setAllowAcceptWithEnter(bool allow)
{
    allowAcceptWithEnter = allow;
}

bool DialogBase::isReadOnly() const
{
    return readOnly;
}

bool DialogBase::wasFailedLock() const
{
    return failedLock;
}

void DialogBase::initModels() {}
void DialogBase::applyPageArgs() {}
void DialogBase::onUiShown() {}
void DialogBase::addLocks() {}

// A null task does not count as nothing to load; a dialog without data returns a no-op task
// instead.
DialogBase::TaskPtr DialogBase::loadData()
{
    return nullptr;
}

// Must be overridden by a dialog that can be accepted, since runPersist throws on null.
DialogBase::TaskPtr DialogBase::persist()
{
    return nullptr;
}

// Here null is a valid answer: no step is needed between validation and save, and acceptIfReady
// goes straight to runPersist.
DialogBase::TaskPtr DialogBase::acceptingAsync()
{
    return nullptr;
}

// An override returns false to keep the dialog open, for instance after asking about unsaved
// changes. It is not asked during a forced close.
bool DialogBase::rejecting()
{
    return true;
}

QString DialogBase::describedForLog() const
{
    return QStringLiteral("the dialog \"%1\"").arg(windowTitle());
}

} // namespace sarvik::client
