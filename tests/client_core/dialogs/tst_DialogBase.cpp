// Editor dialogs over the real backend, in the sessions of two operators:
// the editing lock that another operator holds makes a dialog read-only and
// names the holder, Retry takes the lock once it is free; a dialog whose
// set-up throws goes without taking locks; OK and Cancel wait for running
// tasks; a failed save keeps the dialog open; the program's end closes a
// dialog at once, its save still running.
#include "ScreenFixture.h"
#include "HoldingSession.h"
#include "LogCapture.h"
#include "ProgramHarness.h"

#include "MessageBoxAnswers.h"
#include "../helpers/ScreenReaderPress.h"

#include "dialogs/DialogBase.h"
#include "entitymanager/EntityManager.h"
#include "text/AsyncMessageBox.h"
#include "injection/InjectorHelper.h"
#include "registration/ProviderProtocol.h"
#include "validation/CustomValidationRule.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/db/User.h"

#include "qorb/common/AsyncTask.h"
#include "qorb/common/AsyncTaskService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

using namespace sarvik;
using client::DialogBase;
using common::LockableResource;
using common::ResourceLockType;
using Backend = fixtures::ScreenFixture;
using fixtures::MessageBoxAnswers;
using ProgramHarness::facade;
using ProgramHarness::failureOf;
using ProgramHarness::resultOf;
using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;

namespace {

using LockMap = QMap<LockableResource, ResourceLockType>;

// The key is entity kind, entity type and row id, so userLock(7) stands for writing user 7 alone.
// The dialog and the tests build their keys here, which is what makes the warden's lock and the
// dialog's meet on the same user.
LockMap userLock(int id)
{
    return {{{LockableResource::EntityKind, db::EntityType::User, id}, ResourceLockType::Write}};
}

std::shared_ptr<qorb::common::AsyncTaskService> tasks()
{
    return client::InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>();
}

// A task that finishes or fails when the test says so (at once unless held).
struct Gate
{
    // The task keeps a pointer to this Gate, so the Gate has to outlive each task made from it. A
    // held task blocks first and only then succeeds or throws, so a refusal too comes when the
    // test releases it.
    TaskPtr make(bool succeed)
    {
        return tasks()->createTask([this, succeed](TaskPtr) {
            // Read when the body runs, not when make is called: a test that wants the task to
            // block sets held before the task is started.
            if (held)
                opened.acquire();
            if (!succeed)
                throw std::runtime_error("refused");
        });
    }
    bool held = false;
    // Starts without permits. A permit released before the body gets to acquire is kept, so it
    // does not matter which of the two comes first.
    QSemaphore opened;
};

// Edits one stored user: loads it from the store into its entity manager,
// shows its name and locks it for writing. Built from its row (a user id
// and whether the operator may open it).
class UserDialog : public DialogBase
{
public:
    using Arguments = std::tuple<int, bool>;
    // The services come from the binding made in initTestCase, the last two arguments from the
    // row. The id is handed to the base as the page argument "userId", from which load, form, lock
    // and save read it back. Only a reference to the store is kept, so the runtime has to outlive
    // the dialog.
    UserDialog(std::shared_ptr<sarvik::client::core::SessionServiceBundle> bundle,
               std::shared_ptr<qorb::common::AsyncTaskService> taskService,
               std::shared_ptr<backend::BackendRuntime> runtime, int userId, bool allowed)
        : DialogBase(std::move(bundle), std::move(taskService), {{QStringLiteral("userId"), userId}}),
          store(*runtime->store())
    {
        // Refused while still being built: the "Access denied!" box has been asked by the time the
        // constructor returns, before anyone calls initialize.
        if (!allowed)
            setUnauthorized();
    }

    // Opens the protected lock manager to the tests, which watch its signals and ask whether the
    // lock is held.
    client::LockManager& locks() { return lockManager; }
    using DialogBase::isReadOnly;
    using DialogBase::wasFailedLock;
    // Null until initUi has run, like the fields below; a test waits for a signal of the finished
    // set-up or of the locks before it touches them.
    QDialogButtonBox* buttons = nullptr;
    QLineEdit* name = nullptr;
    // Fields of other kinds, saved with nothing.
    QPlainTextEdit* note = nullptr;
    QSpinBox* count = nullptr;
    QComboBox* kind = nullptr;
    QCheckBox* active = nullptr;
    // This switch and the two for loading are read during the set-up, so they have to be set
    // before initialize, in the prepare step of openDialog. The ones for saving are read by
    // persist and count from the next save on.
    bool setUpThrows = false;
    bool loadFails = false;
    // Unlike a load that fails later, a missing task makes initialize itself throw.
    bool loadMissing = false;
    bool saveFails = false;
    // The save writes the user to the store, as the editors' saves do.
    bool savesToTheStore = false;
    // When null, the save runs through the dialog's own gate, which is not held. A gate set here
    // belongs to the test and has to outlive the save.
    Gate* saveGate = nullptr;
    // Counted on entry to persist, so a save that fails later counts as well.
    int saves = 0;
    // The user's name as the save found it in the entity manager.
    QString savedName;
    // The validation rule asks for it anew at each check, so a test can turn it on a dialog that
    // is already open.
    bool valid = true;

protected:
    // The body fills a data set of its own and the finished handler passes that set to the entity
    // manager, so the entity manager is not touched from within the task's body. The set is shared
    // by both, which keeps it alive from one to the other.
    TaskPtr loadData() override
    {
        if (loadMissing)
            return nullptr;
        const int id = pageArgs.value(QStringLiteral("userId")).toInt();
        auto set = std::make_shared<common::DataSet>();
        // With the store's address and plain copies of the id and the switch, the body needs no
        // pointer to the dialog and reads none of its members while it runs.
        backend::StoreEntityService* source = &store;
        const bool fails = loadFails;
        const TaskPtr task = tasks()->createTask([source, set, id, fails](TaskPtr) {
            // A user that is not in the store fails the load in the same way as the loadFails
            // switch.
            const auto user = source->getById(db::EntityType::User, id, common::EntityQueryMethod::Current);
            if (!user || fails)
                throw std::runtime_error("unreadable");
            // The dialog edits a copy. Without the clone, setDisplayName would change the object
            // the store handed out, before any save.
            set->addEntities({user->clone()});
        });
        task->onFinished([this, set](TaskPtr) { entityManager->loadData(set); }, true);
        return task;
    }

    // Runs after the load, as it takes the user from the entity manager. When it throws at its
    // first step no widget has been made and the field pointers stay null.
    void initUi() override
    {
        if (setUpThrows)
            throw std::runtime_error("form missing");
        const auto user = entityManager->getById<db::User>(pageArgs.value(QStringLiteral("userId")).toInt());
        // Without a user the field starts empty and the handler below writes nothing.
        name = new QLineEdit(user ? user->getDisplayName() : QString(), this);
        // Kept once its edit ends, as the editors keep their line edits.
        connect(name, &QLineEdit::editingFinished, this, [this, user] {
            // The captured user is the one taken from the entity manager, so persist finds the new
            // name there. Text still being typed has not reached the user until the edit ends.
            if (user)
                user->setDisplayName(name->text());
        });
        note = new QPlainTextEdit(this);
        count = new QSpinBox(this);
        kind = new QComboBox(this);
        kind->addItems({QStringLiteral("Staff"), QStringLiteral("Guest")});
        active = new QCheckBox(QStringLiteral("Active"), this);
        buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        // The buttons end in the same accept and reject that tests call directly, so both ways
        // meet the same waiting and checking.
        connect(buttons, &QDialogButtonBox::accepted, this, &UserDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &UserDialog::reject);
        auto* layout = new QVBoxLayout(this);
        // The element type is spelled out because the pointers are of different widget classes,
        // from which a bare braced list could not deduce one type.
        for (QWidget* field : std::initializer_list<QWidget*>{name, note, count, kind, active, buttons})
            layout->addWidget(field);
        // The rule is tied to the name field but looks only at the valid switch, so the text in
        // the field does not decide the outcome.
        getValidator()->addValidationRule(std::make_shared<client::CustomValidationRule>(
            name, [this] { return valid; }, QStringLiteral("Name needed"), false, 1));
    }

    // Uses the id the dialog was opened with, so the lock asked for is the one the tests look up
    // and contend for under the same user id.
    void addLocks() override { lockManager.addLocks(userLock(pageArgs.value(QStringLiteral("userId")).toInt())); }

    // Notes the count and the name first, then takes one of two ways: a real write to the store,
    // or a gate's task that writes nothing and ends as saveFails says. With savesToTheStore set,
    // saveFails and saveGate have no effect.
    TaskPtr persist() override
    {
        ++saves;
        const auto user = entityManager->getById<db::User>(pageArgs.value(QStringLiteral("userId")).toInt());
        if (user)
            savedName = user->getDisplayName();
        if (savesToTheStore) {
            const auto set = entityManager->getDataSetForPersist();
            // The tag joins the updated mark and the type name, which files the user among the
            // updated users of the set. It is added explicitly, on top of what the entity manager
            // itself gathered for the save.
            set->addEntities({user}, common::DataSet::updatedTag + db::User::typeName);
            backend::StoreEntityService* target = &store;
            // The body holds the set and the store's address but not the dialog, so the write does
            // not read the dialog's members while it waits for the store.
            return tasks()->createTask([target, set](TaskPtr) { target->persistDataSet(set); });
        }
        // The gate's answer is the opposite of the switch: saveFails true asks for a task with
        // succeed false, which throws "refused".
        return (saveGate ? saveGate : &openGate)->make(!saveFails);
    }

private:
    backend::StoreEntityService& store;
    Gate openGate;
};

} // namespace

// The tests share one running backend and one list of recorded boxes. They stay apart by storing a
// fresh user each, so a lock or a changed name of one test does not meet the next, and by clearing
// the records in init.
class DialogBaseTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void aRefusedLockNamesTheHolder_data();
    void aRefusedLockNamesTheHolder();
    void setUpThatThrowsTakesNoLock();
    void failedLoadDeletesTheDialog();
    void missingLoadTaskIsRefused();
    void unauthorizedDialogNeverShows();
    void okAndCancelWaitForRunningTasks();
    void aClosedDialogGivesItsLockBackAtOnce_data();
    void aClosedDialogGivesItsLockBackAtOnce();
    void failedSaveKeepsTheDialogOpen();
    void invalidInputStopsOk();
    void enterAcceptsOnlyWhenAllowed_data();
    void enterAcceptsOnlyWhenAllowed();
    void okByScreenReaderTakesTheFieldBeingEdited();
    void anEndClosesAtOnceAndNamesWhatTheSaveLeaves_data();
    void anEndClosesAtOnceAndNamesWhatTheSaveLeaves();
    void anEndNamesWhatTheOperatorChangedInTheFields_data();
    void anEndNamesWhatTheOperatorChangedInTheFields();

private:
    // A dialog of the clerk's, loaded and asking for its locks.
    QPointer<UserDialog> openDialog(int userId, std::function<void(UserDialog&)> prepare = {});
    // Builds the dialog without starting it; the caller owns it and decides when to call
    // initialize.
    static std::unique_ptr<UserDialog> newDialog(int userId, bool allowed = true);
    int storedUser(const QString& name);

    Backend backend;
    fixtures::AsyncMessageBoxAnswers boxes;
};

void DialogBaseTest::initTestCase()
{
    backend.start();
    using namespace client::registration;
    // The bound runtime fills the constructor parameter that follows the two common services. The
    // user id and the permission are not bound, they come with each row.
    bindDialog<UserDialog, UserDialog, Unnamed<backend::BackendRuntime>>();
}

void DialogBaseTest::cleanupTestCase()
{
    backend.stop();
}

// Also runs before each data row. The tests compare the whole list of hook runs and box titles, so
// an entry left over from an earlier row would make the comparison fail.
void DialogBaseTest::init()
{
    backend.hooks()->runs.clear();
    boxes.asked.clear();
}

int DialogBaseTest::storedUser(const QString& name)
{
    return backend.storeUser(name);
}

std::unique_ptr<UserDialog> DialogBaseTest::newDialog(int userId, bool allowed)
{
    return std::unique_ptr<UserDialog>(Backend::dialog<UserDialog>(std::make_tuple(userId, allowed)));
}

// Returns once the load has been started, with the form not yet built. That lets a test attach its
// spies after this call and still see the signals, which come through the event loop. A dialog
// whose set-up fails deletes itself, hence the QPointer; otherwise the test deletes it.
QPointer<UserDialog> DialogBaseTest::openDialog(int userId, std::function<void(UserDialog&)> prepare)
{
    // The dialog works in the clerk's session, which leaves the warden as the other operator in
    // the tests about locks.
    backend.actAs(backend.clerk);
    // Ownership is let go here because a dialog that fails to set up deletes itself; a smart
    // pointer would delete it a second time.
    auto* dialog = newDialog(userId).release();
    if (prepare)
        prepare(*dialog);
    dialog->initialize();
    return dialog;
}

void DialogBaseTest::aRefusedLockNamesTheHolder_data()
{
    QTest::addColumn<int>("answer");
    // The state expected after the answer. The second column says whether the operator may edit in
    // the end, the third whether the dialog goes on at all.
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("open");
    QTest::newRow("ok: stays read-only") << int(QMessageBox::Ok) << false << true;
    QTest::newRow("retry once free: editable") << int(QMessageBox::Retry) << true << true;
    QTest::newRow("close") << int(QMessageBox::Close) << false << false;
}

void DialogBaseTest::aRefusedLockNamesTheHolder()
{
    QFETCH(int, answer);
    QFETCH(bool, editable);
    QFETCH(bool, open);
    const int userId = storedUser(QStringLiteral("Locked %1").arg(answer));
    const auto service = facade<common::IResourceLockService>();
    // The warden has to hold the lock before the dialog is opened, otherwise the dialog would get
    // it and no box would come.
    QVERIFY(resultOf(service->acquireLocks(userLock(userId), backend.warden->getCallerContext())));

    // When the box comes the dialog is read-only; Retry is pressed once the
    // warden has let go.
    bool readOnlyAtTheBox = false;
    // Both flags start at the value the checks below reject, so a box that never came cannot pass
    // for one that found the dialog read-only.
    bool okEnabledAtTheBox = true;
    // Declared ahead of the handler, which captures it by reference. It is filled when openDialog
    // returns, and the box comes only later, while the test waits for the signal.
    QPointer<UserDialog> dialog;
    const fixtures::MessageBoxAnswers answers([&](const client::ModalMessageBox::Request&) {
        readOnlyAtTheBox = dialog->isReadOnly();
        okEnabledAtTheBox = dialog->buttons->button(QDialogButtonBox::Ok)->isEnabled();
        // Letting go inside the handler puts the release ahead of the dialog's second attempt,
        // which starts only after the answer has been returned.
        if (answer == QMessageBox::Retry)
            failureOf(service->releaseLocks(userLock(userId), backend.warden->getCallerContext()));
        return QMessageBox::StandardButton(answer);
    });
    dialog = openDialog(userId);
    QSignalSpy failed(dialog->signalObject(), &common::details::IDialogBaseMeta::resourceLockFailed);
    QSignalSpy acquired(dialog->signalObject(), &common::details::IDialogBaseMeta::resourceLockAquired);
    // The failure is signalled for each of the three answers and carries the answer itself. With
    // Retry the acquired signal follows, so that row sees both.
    QVERIFY(failed.wait(10000));
    if (editable)
        QTRY_COMPARE(acquired.count(), 1);

    // A single box also for Retry: the second attempt succeeds and asks nothing.
    QCOMPARE(answers.asked.size(), 1);
    QCOMPARE(answers.asked[0].title, QStringLiteral("Read-only mode"));
    QCOMPARE(answers.asked[0].buttons, QMessageBox::Ok | QMessageBox::Retry | QMessageBox::Close);
    QVERIFY2(answers.asked[0].text.endsWith(QStringLiteral("Editing is in progress by:\n ") + fixtures::Warden),
             qPrintable(answers.asked[0].text));
    QVERIFY(readOnlyAtTheBox);
    QVERIFY(!okEnabledAtTheBox);
    QCOMPARE(failed.first().first().toInt(), answer);
    // After Close the dialog has rejected itself without being initialized. The warden still holds
    // the lock in this row, so it is given back before leaving.
    if (!open) {
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QVERIFY(!dialog->isInitialized());
        delete dialog.data();
        failureOf(service->releaseLocks(userLock(userId), backend.warden->getCallerContext()));
        return;
    }
    // The failed first attempt stays on record even after a good retry. In the Retry row
    // wasFailedLock is true while isReadOnly is false and the lock is held; in the Ok row all
    // three tell of the refusal.
    QVERIFY(dialog->wasFailedLock());
    QCOMPARE(dialog->isReadOnly(), !editable);
    QCOMPARE(dialog->buttons->button(QDialogButtonBox::Ok)->isEnabled(), editable);
    QCOMPARE(dialog->locks().isLocked(), editable);
    dialog->reject();
    QVERIFY(!dialog->isInitialized());
    delete dialog.data();
    // The closed dialog gave its lock back.
    if (editable)
        QTRY_VERIFY(!resultOf(service->getLocks(db::EntityType::User)).contains(userId));
    // In the Retry row the warden let go at the box already. The outcome of this call is not
    // looked at, so one clean-up serves both rows.
    failureOf(service->releaseLocks(userLock(userId), backend.warden->getCallerContext()));
}

void DialogBaseTest::setUpThatThrowsTakesNoLock()
{
    const int userId = storedUser(QStringLiteral("Half built"));
    QPointer<UserDialog> dialog = openDialog(userId, [](UserDialog& d) { d.setUpThrows = true; });
    QSignalSpy finished(dialog->signalObject(), &common::details::IDialogBaseMeta::initializationFinished);
    QSignalSpy failed(dialog.data(), &DialogBase::initializationFailed);
    // A QSignalSpy keeps what it has recorded after its sender is gone, so the counts can be read
    // once the dialog has deleted itself.
    QSignalSpy requested(&dialog->locks(), &client::LockManager::aquiringLock);
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(failed.count(), 1);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(requested.count(), 0);
    // The "pre" hook runs ahead of the set-up, "post" only after one that went through, so a lone
    // "pre" marks the point where it stopped.
    QCOMPARE(backend.hooks()->runs, QStringList{QStringLiteral("pre")});
    QVERIFY(!resultOf(facade<common::IResourceLockService>()->getLocks(db::EntityType::User)).contains(userId));
}

void DialogBaseTest::failedLoadDeletesTheDialog()
{
    const int userId = storedUser(QStringLiteral("Unloadable"));
    QPointer<UserDialog> dialog = openDialog(userId, [](UserDialog& d) { d.loadFails = true; });
    QSignalSpy finished(dialog->signalObject(), &common::details::IDialogBaseMeta::initializationFinished);
    // The dialog deletes itself after the failure, so the test has nothing to delete and waits for
    // the pointer to turn null.
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(finished.count(), 0);
    QCOMPARE(boxes.titles(), QStringList{QStringLiteral("Error during loading data")});
}

void DialogBaseTest::missingLoadTaskIsRefused()
{
    backend.actAs(backend.clerk);
    // Kept in a smart pointer rather than opened through openDialog: initialize throws straight
    // back to its caller, and openDialog would have given up ownership by then.
    const auto owned = newDialog(storedUser(QStringLiteral("No load")));
    UserDialog& dialog = *owned;
    dialog.loadMissing = true;
    QVERIFY_EXCEPTION_THROWN(dialog.initialize(), std::runtime_error);
}

void DialogBaseTest::unauthorizedDialogNeverShows()
{
    backend.actAs(backend.clerk);
    const auto owned = newDialog(storedUser(QStringLiteral("Forbidden")), false);
    UserDialog& dialog = *owned;
    QCOMPARE(boxes.titles(), QStringList{QStringLiteral("Access denied!")});
    // Does nothing on an unauthorized dialog: not even the "pre" hook runs, so no load starts and
    // no form is built.
    dialog.initialize();
    QVERIFY(backend.hooks()->runs.isEmpty());
    // The result is 0, the value of QDialog::Rejected, and it comes back without the dialog being
    // shown or anyone closing it.
    QCOMPARE(dialog.exec(), 0);
    QVERIFY(!dialog.isVisible());
}

void DialogBaseTest::okAndCancelWaitForRunningTasks()
{
    const int userId = storedUser(QStringLiteral("Busy"));
    Gate gate;
    QPointer<UserDialog> dialog = openDialog(userId);
    QSignalSpy acquired(dialog->signalObject(), &common::details::IDialogBaseMeta::resourceLockAquired);
    QVERIFY(acquired.wait(10000));
    QCOMPARE(backend.hooks()->runs, (QStringList{QStringLiteral("pre"), QStringLiteral("post")}));
    QVERIFY(dialog->isInitialized());

    // A task of the dialog's own is running: OK waits, Cancel does not
    // replace the waiting OK.
    gate.held = true;
    const TaskPtr busy = gate.make(true);
    // Put under the dialog's management before it is started, so the dialog counts it as pending
    // from the first moment and the clicks below cannot slip in ahead of it.
    dialog->addManagedTaskBase(busy, true, qorb::common::WaitOnExit);
    busy->runUnmanaged();
    QVERIFY(dialog->hasPendingManagedTask());
    QTest::mouseClick(dialog->buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QTest::mouseClick(dialog->buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    // Nothing has been saved although OK was clicked: the click is remembered until the running
    // task ends.
    QCOMPARE(dialog->saves, 0);

    QSignalSpy done(dialog.data(), &QDialog::finished);
    // Cleared before the permit is given: a body that has not looked at held yet runs straight
    // through, one that is already waiting takes the permit.
    gate.held = false;
    gate.opened.release();
    QVERIFY(done.wait(10000));
    // Accepted with a single save means that the waiting OK was carried out once and the later
    // Cancel dropped.
    QCOMPARE(done.first().first().toInt(), int(QDialog::Accepted));
    QCOMPARE(dialog->saves, 1);
    QVERIFY(!dialog->isInitialized());
    delete dialog.data();
}

void DialogBaseTest::aClosedDialogGivesItsLockBackAtOnce_data()
{
    QTest::addColumn<bool>("saved");
    QTest::newRow("cancelled") << false;
    QTest::newRow("closed by its stored save") << true;
}

// Outside an end a dialog that closes, its save ended, gives its lock back at once, as it goes: the warden may edit
// the user right after.
void DialogBaseTest::aClosedDialogGivesItsLockBackAtOnce()
{
    QFETCH(bool, saved);
    const int userId = storedUser(saved ? QStringLiteral("Saved and closed") : QStringLiteral("Cancelled"));
    // Both rows are prepared alike; the switch only matters to the one that saves.
    QPointer<UserDialog> dialog = openDialog(userId, [](UserDialog& d) { d.savesToTheStore = true; });
    QSignalSpy acquired(dialog->signalObject(), &common::details::IDialogBaseMeta::resourceLockAquired);
    QVERIFY(acquired.wait(10000));
    QSignalSpy done(dialog.data(), &QDialog::finished);
    if (saved)
        QVERIFY(fixtures::typeAndStay(dialog->name, QStringLiteral("Saved")));
    QTest::mouseClick(dialog->buttons->button(saved ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
    QTRY_COMPARE(done.count(), 1);
    // No task is left at this point, which is the condition under which the dialog gives its lock
    // back while it is being destroyed.
    QVERIFY(!dialog->hasPendingManagedTask());
    QSignalSpy releasing(&dialog->locks(), &client::LockManager::releasingLock);
    delete dialog.data();
    // Compared right after the delete, with no event loop in between: the release is asked for by
    // the destruction itself. That it has reached the lock service is polled for below.
    QCOMPARE(releasing.count(), 1);
    const auto service = facade<common::IResourceLockService>();
    QTRY_VERIFY(!resultOf(service->getLocks(db::EntityType::User)).contains(userId));
    // Taking the same write lock in the other session shows that it is free for use and not merely
    // missing from the list.
    QVERIFY(resultOf(service->acquireLocks(userLock(userId), backend.warden->getCallerContext())));
    failureOf(service->releaseLocks(userLock(userId), backend.warden->getCallerContext()));
}

void DialogBaseTest::failedSaveKeepsTheDialogOpen()
{
    const int userId = storedUser(QStringLiteral("Unsaveable"));
    Gate gate;
    QPointer<UserDialog> dialog = openDialog(userId, [&gate](UserDialog& d) {
        d.saveFails = true;
        d.saveGate = &gate;
    });
    QSignalSpy acquired(dialog->signalObject(), &common::details::IDialogBaseMeta::resourceLockAquired);
    QVERIFY(acquired.wait(10000));

    // OK while a save runs waits; the save fails and nothing saves again.
    gate.held = true;
    // The first accept calls persist before it returns, so the count is 1 at once while the save's
    // task is held.
    dialog->accept();
    QCOMPARE(dialog->saves, 1);
    dialog->accept();
    gate.held = false;
    // Two permits cover the save under way and a second one, should it start: that one would run
    // to its end and show in the count instead of hanging.
    gate.opened.release(2);
    QTRY_VERIFY(!dialog->hasPendingManagedTask());
    QTRY_COMPARE(boxes.titles(), QStringList{QStringLiteral("Error during saving")});
    // A second save would start only through the event loop, so it gets some time to appear before
    // the count is compared.
    QTest::qWait(50);
    QCOMPARE(dialog->saves, 1);
    QVERIFY(dialog->isInitialized());
    QCOMPARE(backend.mainWindow()->cancelledActions, 1);
    delete dialog.data();
    // The main window is shared by the tests, so the counter goes back to zero for those that
    // follow.
    backend.mainWindow()->cancelledActions = 0;
}

void DialogBaseTest::invalidInputStopsOk()
{
    const int userId = storedUser(QStringLiteral("Invalid"));
    QPointer<UserDialog> dialog = openDialog(userId);
    QSignalSpy acquired(dialog->signalObject(), &common::details::IDialogBaseMeta::resourceLockAquired);
    QVERIFY(acquired.wait(10000));
    dialog->valid = false;
    // The validation message is a modal box and gets its answer from here, not from the recorded
    // boxes the load and save errors go to. accept returns after the answer, so the checks can
    // follow directly.
    MessageBoxAnswers answers(QMessageBox::Ok);
    dialog->accept();
    QCOMPARE(answers.asked.size(), 1);
    QCOMPARE(answers.asked[0].title, QStringLiteral("Validation error"));
    QCOMPARE(dialog->saves, 0);
    // Nothing waits: once valid, OK saves at once.
    dialog->valid = true;
    QSignalSpy done(dialog.data(), &QDialog::finished);
    dialog->accept();
    QVERIFY(done.wait(10000));
    QCOMPARE(dialog->saves, 1);
    delete dialog.data();
}

void DialogBaseTest::enterAcceptsOnlyWhenAllowed_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::newRow("default") << false;
    QTest::newRow("allowed") << true;
}

void DialogBaseTest::enterAcceptsOnlyWhenAllowed()
{
    QFETCH(bool, allowed);
    const int userId = storedUser(QStringLiteral("Enter %1").arg(allowed));
    QPointer<UserDialog> dialog = openDialog(userId);
    QSignalSpy acquired(dialog->signalObject(), &common::details::IDialogBaseMeta::resourceLockAquired);
    QVERIFY(acquired.wait(10000));
    // Set after the set-up and before the key press; the default row sets false explicitly.
    dialog->setAllowAcceptWithEnter(allowed);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
    QSignalSpy done(dialog.data(), &QDialog::finished);
    QTest::keyClick(dialog->name, Qt::Key_Return);
    // In the row where Enter is not allowed no signal will come to wait for, so a fixed time
    // passes before the absence of a save is checked.
    QTest::qWait(100);
    QCOMPARE(dialog->saves, allowed ? 1 : 0);
    if (allowed)
        QTRY_COMPARE(done.count(), 1);
    else
        QCOMPARE(done.count(), 0);
    delete dialog.data();
}

// OK pressed through its accessible action, as a screen reader does, while
// the cursor is still in the name: the save finds the name typed, as after
// a click on OK.
void DialogBaseTest::okByScreenReaderTakesTheFieldBeingEdited()
{
    const int userId = storedUser(QStringLiteral("Typed over"));
    QPointer<UserDialog> dialog = openDialog(userId);
    QSignalSpy acquired(dialog->signalObject(), &common::details::IDialogBaseMeta::resourceLockAquired);
    QVERIFY(acquired.wait(10000));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
    QSignalSpy done(dialog.data(), &QDialog::finished);
    QVERIFY(fixtures::typeAndStay(dialog->name, QStringLiteral("Typed name")));
    QVERIFY(fixtures::pressThroughAccessibleAction(dialog->buttons->button(QDialogButtonBox::Ok)));
    QTRY_COMPARE(done.count(), 1);
    QCOMPARE(dialog->saves, 1);
    // savedName was read at the start of persist, so it shows that the text had reached the user
    // before the save began, not merely by the time the dialog closed.
    QCOMPARE(dialog->savedName, QStringLiteral("Typed name"));
    delete dialog.data();
}

void DialogBaseTest::anEndClosesAtOnceAndNamesWhatTheSaveLeaves_data()
{
    QTest::addColumn<bool>("stored");
    QTest::newRow("stored meanwhile") << true;
    QTest::newRow("refused meanwhile") << false;
}

// The program ends while the dialog's save waits for another session holding the users: the dialog closes at once,
// its save still running, and nobody is told of the save's outcome; what the save carried is named as discarded
// once the store refuses it, and as stored when it stores it. The dialog leaves its lock to the session.
void DialogBaseTest::anEndClosesAtOnceAndNamesWhatTheSaveLeaves()
{
    QFETCH(bool, stored);
    const int userId = storedUser(QStringLiteral("Held"));
    QPointer<UserDialog> dialog = openDialog(userId, [](UserDialog& d) { d.savesToTheStore = true; });
    QSignalSpy acquired(dialog->signalObject(), &common::details::IDialogBaseMeta::resourceLockAquired);
    QVERIFY(acquired.wait(10000));
    dialog->setWindowTitle(QStringLiteral("Held user"));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
    QVERIFY(fixtures::typeAndStay(dialog->name, QStringLiteral("Held over")));
    HoldingSession other(backend.storeDatabase().data());
    // The hold is taken only after the dialog has loaded and got its lock, so the save is the
    // first of its steps to run into it.
    QVERIFY(other.hold(QStringLiteral("e_user")));
    QTest::mouseClick(dialog->buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    // Both conditions are needed: the save counts as pending as soon as it is handed over, while
    // awaited tells that it has reached the store and waits behind the other session.
    QTRY_VERIFY(dialog->hasPendingManagedTask() && other.awaited());

    // The capture starts just before the end, so nothing logged by the set-up or the start of the
    // save is counted.
    const LogCapture log;
    backend.mainWindow()->forceClosing = true;
    // Resets the flag also when a failed check returns early. The main window is shared, and the
    // next test would otherwise run as if the program were ending.
    const auto endOver = qScopeGuard([this] { backend.mainWindow()->forceClosing = false; });
    dialog->reject();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    // The window is gone while its save is still pending; without the end, reject would have
    // waited for it.
    QVERIFY(dialog->hasPendingManagedTask());
    if (stored)
        other.letGo();
    else
        other.refuseWaiting();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->hasPendingManagedTask(), 30000);
    // In the refused row the other session still has its hold, which would block the reads of the
    // user below. In the stored row it has let go already.
    other.letGo();
    const QString named =
        QStringLiteral("The program ends: the unsaved changes of the dialog \"Held user\" are discarded.");
    // Just one of the two lines is logged in each row, and once: discarded when the store refuses
    // the save, stored when it takes it.
    QCOMPARE(log.containing(named).size(), stored ? 0 : 1);
    QCOMPARE(
        log.containing(QStringLiteral("The program ends: the changes of the dialog \"Held user\" are stored.")).size(),
        stored ? 1 : 0);
    // Its lock is left to the session, whose log-out releases it once nothing the session writes can land.
    QSignalSpy releasing(&dialog->locks(), &client::LockManager::releasingLock);
    // Deleted while the end is still on, since the guard clears the flag only when the test
    // returns. That is what sets this delete apart from the one in the test of a dialog closed
    // outside an end.
    delete dialog.data();
    QCOMPARE(releasing.count(), 0);
    const auto service = facade<common::IResourceLockService>();
    QVERIFY(resultOf(service->getLocks(db::EntityType::User)).contains(userId));
    // The clerk's session goes on in this test, so the lock left to it is released here by hand
    // with the clerk's own context.
    failureOf(service->releaseLocks(userLock(userId), backend.clerk->getCallerContext()));
    const auto user = std::static_pointer_cast<db::User>(
        backend.store().getById(db::EntityType::User, userId, common::EntityQueryMethod::Current));
    QVERIFY(user);
    QCOMPARE(user->getDisplayName(), stored ? QStringLiteral("Held over") : QStringLiteral("Held"));
    // Also in the refused row no error box is shown, although the save failed.
    QCOMPARE(boxes.titles(), QStringList());
}

void DialogBaseTest::anEndNamesWhatTheOperatorChangedInTheFields_data()
{
    QTest::addColumn<QString>("edit");
    // Whether the log line about discarded changes is expected. The rows that end with the values
    // first shown, and the one filled in by code, expect none.
    QTest::addColumn<bool>("named");
    QTest::newRow("a name typed") << "name typed" << true;
    QTest::newRow("a name typed back") << "name typed back" << false;
    QTest::newRow("a note typed") << "note typed" << true;
    QTest::newRow("a count stepped") << "count stepped" << true;
    QTest::newRow("a count stepped back") << "count stepped back" << false;
    QTest::newRow("a kind picked") << "kind picked" << true;
    QTest::newRow("a box ticked") << "box ticked" << true;
    QTest::newRow("filled in by the dialog") << "filled in" << false;
}

// The program ends while the operator's input is in the dialog's fields, the last field still being edited: no
// changed flag tells of it, yet the dialog is named once; input typed back to what was shown and what the dialog
// itself fills in are no changes.
void DialogBaseTest::anEndNamesWhatTheOperatorChangedInTheFields()
{
    QFETCH(QString, edit);
    QFETCH(bool, named);
    QPointer<UserDialog> dialog = openDialog(storedUser(QStringLiteral("Typed")));
    QSignalSpy acquired(dialog->signalObject(), &common::details::IDialogBaseMeta::resourceLockAquired);
    QVERIFY(acquired.wait(10000));
    dialog->setWindowTitle(QStringLiteral("Typed user"));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
    // Makes the window active first, as a widget gets the keyboard focus only in an active window,
    // then waits because the focus change arrives through events.
    const auto focused = [&](QWidget* field) {
        QApplication::setActiveWindow(dialog);
        field->setFocus(Qt::OtherFocusReason);
        return QTest::qWaitFor([field] { return field->hasFocus(); });
    };
    if (edit == QLatin1String("name typed") || edit == QLatin1String("name typed back")) {
        // The x is added to the name shown, "Typed", so a single Backspace brings it back and
        // leaves nothing to name.
        QVERIFY(fixtures::typeAndStay(dialog->name, QStringLiteral("x"), false));
        if (edit == QLatin1String("name typed back"))
            QTest::keyClick(dialog->name, Qt::Key_Backspace);
    } else if (edit == QLatin1String("note typed")) {
        QVERIFY(fixtures::typeAndStay(dialog->note, QStringLiteral("Night shift")));
    } else if (edit == QLatin1String("count stepped") || edit == QLatin1String("count stepped back")) {
        QVERIFY(focused(dialog->count));
        // A new QSpinBox stands at 0. Up makes it 1, which is a change; Down takes it back to 0,
        // which is none.
        QTest::keyClick(dialog->count, Qt::Key_Up);
        if (edit == QLatin1String("count stepped back"))
            QTest::keyClick(dialog->count, Qt::Key_Down);
    } else if (edit == QLatin1String("kind picked")) {
        QVERIFY(focused(dialog->kind));
        // Moves from "Staff", the first entry and so the current one, to "Guest". The check that
        // follows makes sure that the key arrived.
        QTest::keyClick(dialog->kind, Qt::Key_Down);
        QCOMPARE(dialog->kind->currentText(), QStringLiteral("Guest"));
    } else if (edit == QLatin1String("box ticked")) {
        QVERIFY(focused(dialog->active));
        QTest::keyClick(dialog->active, Qt::Key_Space);
        QVERIFY(dialog->active->isChecked());
    } else {
        // The same fields end up with other values than at first, but set by code with no key
        // pressed, so a mere comparison of values is not what decides.
        dialog->name->setText(QStringLiteral("Filled in"));
        dialog->kind->setCurrentIndex(1);
        dialog->active->setChecked(true);
    }

    const LogCapture log;
    backend.mainWindow()->forceClosing = true;
    const auto endOver = qScopeGuard([this] { backend.mainWindow()->forceClosing = false; });
    // No save is running here, so reject closes the dialog within the call and the log can be read
    // right after it.
    dialog->reject();
    QVERIFY(!dialog->isVisible());
    const QString line =
        QStringLiteral("The program ends: the unsaved changes of the dialog \"Typed user\" are discarded.");
    QCOMPARE(log.containing(line).size(), named ? 1 : 0);
    delete dialog.data();
}

QTEST_MAIN(DialogBaseTest)
#include "tst_DialogBase.moc"
