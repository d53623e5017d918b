// Permanent deletion of users marked as deleted and the lifting of password
// bans, as the operator meets them: the users page opened from the menu of
// the real main window over the in-process backend, its "Permanent
// deletion" and "Banned users" buttons, their dialogs driven by clicks, and
// what reached the store.
#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "ProgramScreens.h"
#include "ScreenClicks.h"
#include "ScreenPicture.h"

#include "users/BruteforceBannedUsersDialog.h"
#include "users/PermanentUserDeletionDialog.h"
#include "users/UsersAndDepartmentsPage.h"

#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "injection/InjectorHelper.h"
#include "session/IMainWindow.h"
#include "session/ITaskRegistry.h"
#include "session/TaskEntry.h"
#include "ui/UIFactory.h"

#include "sarvik/backend/UsersAPIServiceBase.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/User.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMutex>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace sarvik;
using namespace ProgramHarness;
using client::ModalMessageBox;
using common::DataSet;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

// Full access to the page and the right to delete permanently.
const QString& Deleter = fixtures::Clerk;
// Full access to the page, no right to delete permanently.
const QString Editor = QStringLiteral("editor");
// Read access to the page only.
const QString Viewer = QStringLiteral("viewer");
// Longest wait in milliseconds. Waits end as soon as their condition holds, so successful runs do
// not take this long.
constexpr int Patience = 10000;

// The key under which an operator's access level to the users page is granted.
QString pageKey()
{
    return common::Privilege::of<common::IUsersAndDepartmentsPage>().getKey();
}

// The right to delete for good is a special privilege apart from the page's own level: an operator
// can have full access to the page and still lack it.
QString deletionKey()
{
    return common::Privilege::to(common::SpecialPrivilege::PermanentDeletion).getKey();
}

// The page's tool bar shows its texts in lower case.
QToolButton* pageButton(QWidget* page, const QString& text)
{
    // Compares the whole text without regard to case and gives null when no button matches. The
    // privilege case relies on that null to show that a button is absent.
    for (auto* button : page->findChildren<QToolButton*>()) {
        if (button->text().compare(text, Qt::CaseInsensitive) == 0)
            return button;
    }
    return nullptr;
}

// The row whose name column reads the text.
QModelIndex rowOf(QTableView* view, const QString& name)
{
    // Both dialogs keep the name in column 1; column 0 carries the check mark of the deletion
    // dialog and column 2 the lift button of the bans dialog. The result points at column 1, so
    // callers take its row or a sibling. The whole text has to match: "Locked" does not find
    // "Locked too". Without a match the index is invalid.
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 1);
        if (index.data().toString() == name)
            return index;
    }
    return {};
}

// Sorted, so that the comparison does not depend on the order of the view. Expected lists have to
// be written in sorted order too, "Unlisted" before "Uploading" for example.
QStringList names(QTableView* view)
{
    QStringList shown;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        shown << view->model()->index(row, 1).data().toString();
    shown.sort();
    return shown;
}

// The push button a row's delegate shows in the cell, or null.
QAbstractButton* cellButton(QTableView* view, const QModelIndex& index)
{
    // The widget in a cell exists only after the delegate has opened its editor there, which may
    // be later than the row itself. Callers that need the button therefore wait for a result other
    // than null.
    QWidget* editor = view->indexWidget(index);
    return editor ? editor->findChild<QAbstractButton*>() : nullptr;
}

// The dialog uses the Save button of its button box for deleting; a later case checks that it
// reads "Delete".
QPushButton* deleteButton(QDialog& dialog)
{
    return dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Save);
}

// The backend's answer when the users service lacks the operation.
bool unavailable(const QString& failure)
{
    // Recognised by its wording. The cases use it to tell an operation that is not served, a
    // reason to skip, from one that was refused, which is often the very thing to prove.
    return failure.contains(QLatin1String("is not available"));
}

// The users service as far as the two dialogs use it: answers set by the
// test, and the ids it was asked to delete or to forgive.
class UsersServiceDouble : public backend::UsersAPIServiceBase
{
public:
    using Offer = QPair<std::shared_ptr<DataSet>, QMap<int, bool>>;
    // The ways forgiveBannedUsers can end: success, an API exception for a resource that is not
    // available, another API exception, and an exception that is no APIException at all.
    enum Failure { NoFailure, Unavailable, OtherApiFailure, PlainFailure };

    // The base class keeps the task service; the answers below are made through it as
    // _taskService, so they arrive asynchronously like those of the real service.
    explicit UsersServiceDouble(std::shared_ptr<qorb::common::AsyncTaskService> tasks)
        : UsersAPIServiceBase(std::move(tasks))
    {
    }

    // Answers with the users and a map from user id to a flag that is true while uploads are
    // pending. A user missing from the map may not be deleted. The mode is noted in the call
    // itself, before the task is made.
    std::shared_ptr<qorb::common::AsyncFunction<Offer>> getDataForPermanentUserDeletionDialog(bool guestMode) override
    {
        askedGuestMode = guestMode;
        return _taskService->createFunction<Offer>([this](std::shared_ptr<qorb::common::AsyncFunction<Offer>> task) {
            task->setResult({users, deletable});
        });
    }
    std::shared_ptr<qorb::common::AsyncTask> saveDataForPermanentUserDeletionDialog(QList<int> ids,
                                                                                    common::CallerContext) override
    {
        // The ids are captured by value because the task may run after this call has returned and
        // its argument is gone.
        return _taskService->createTask(
            [this, ids](std::shared_ptr<qorb::common::AsyncTask>) { record(deleted, ids); });
    }
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<DataSet>>>
    getDataForBruteforceBannedUsersDialog(common::CallerContext) override
    {
        // The same users field serves both dialogs, so one double can be filled for either of
        // them.
        return _taskService->createFunction<std::shared_ptr<DataSet>>(
            [this](std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<DataSet>>> task) {
                task->setResult(users);
            });
    }
    std::shared_ptr<qorb::common::AsyncTask> forgiveBannedUsers(QList<int> ids, common::CallerContext) override
    {
        // The exceptions are thrown inside the task, so the dialog learns of the failure from the
        // task and not from the call. Each throw comes before record(), which leaves forgivenIds()
        // empty for a failed lift.
        return _taskService->createTask([this, ids](std::shared_ptr<qorb::common::AsyncTask>) {
            if (failure == Unavailable)
                throw common::APIException(common::APIException::ResourceNotAvailable, QStringLiteral("rival"));
            if (failure == OtherApiFailure)
                throw common::APIException(common::APIException::InvalidOperation, QStringLiteral("no"));
            if (failure == PlainFailure)
                throw std::runtime_error("broken");
            record(forgiven, ids);
        });
    }

    // Returns a copy made under the lock, as a task may be adding to the list while the test reads
    // it.
    QList<QList<int>> deletedIds()
    {
        QMutexLocker lock(&mutex);
        return deleted;
    }
    QList<QList<int>> forgivenIds()
    {
        QMutexLocker lock(&mutex);
        return forgiven;
    }

    // The test fills users, deletable and failure before it makes the dialog, so they need no lock
    // while tasks read them.
    std::shared_ptr<DataSet> users = std::make_shared<DataSet>();
    QMap<int, bool> deletable;
    Failure failure = NoFailure;
    // Empty until the dialog has asked, which keeps "never asked" apart from "asked for users",
    // that is false.
    std::optional<bool> askedGuestMode;

private:
    // Appends one list per call. The expected value {{901}} therefore says two things: a single
    // call was made, and it named a single user. Sending the user twice would give {{901, 901}} or
    // {{901}, {901}}.
    void record(QList<QList<int>>& into, const QList<int>& ids)
    {
        QMutexLocker lock(&mutex);
        into << ids;
    }

    // Guards the two lists below, which tasks write and the test reads.
    QMutex mutex;
    QList<QList<int>> deleted;
    QList<QList<int>> forgiven;
};

std::shared_ptr<db::User> offeredUser(DataSet& set, int id, const QString& name)
{
    // Built with a fixed id and not by the store, so the test can name the id in the map of
    // deletable users and in the expected calls. The user is added without a tag, as data to show
    // and not as a change to store. Clearing the dirty state makes it look freshly loaded. The
    // pointer is returned so that the caller can go on to set a ban.
    auto user = std::make_shared<db::User>(true, nullptr, id);
    user->setDisplayName(name);
    user->setUserId(id);
    user->clearDirty();
    set.addEntities({user});
    return user;
}

// Announces its lock once more, as a lock granted after the rows were
// picked is announced.
class LateLockDialog : public client::PermanentUserDeletionDialog
{
public:
    using PermanentUserDeletionDialog::PermanentUserDeletionDialog;
    // The lock manager is within reach of a subclass only. Emitting its signal by hand lets the
    // test place the announcement after the selection, an order that would otherwise depend on
    // timing.
    void announceLock() { emit lockManager.lockAquired(); }
};

// Built as the factory builds it, shown and loaded.
template <typename Dialog>
bool loaded(Dialog* dialog)
{
    // Loading starts in initialize() and ends later, so the dialog is shown and then waited for.
    // False means that it was not loaded in time.
    dialog->initialize();
    dialog->show();
    return QTest::qWaitFor([dialog] { return dialog->isInitialized(); }, Patience);
}

// The visible widgets in the table whose tool tip is the text.
int visibleWithToolTip(QTableView* view, const QString& toolTip)
{
    // Widgets placed in cells are children of the viewport, hence the search there. Hidden ones
    // are passed over, because a row may own the widget without showing it.
    int count = 0;
    for (auto* widget : view->viewport()->findChildren<QWidget*>()) {
        if (widget->isVisible() && widget->toolTip() == toolTip)
            ++count;
    }
    return count;
}

} // namespace

// Two kinds of case share this class: some work through the users page on the real backend and its
// stored users, others put a UsersServiceDouble behind a dialog made by hand. The stored users
// live on from case to case, while the window is closed after each.
class tst_DeletionAndBans : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Qt Test runs the slots in this order. bansListedAndLifted uses up the ban of "Locked" for
    // good, so the case after it works with "Locked too". The deletion case stores its own victim
    // and leaves "Kept" for the others.
    void confirmationNeedsTheTickedBox();
    void deletionRemovesUserPhotoAndEvents();
    void cancelledConfirmationDeletesNothing();
    void deletionNeedsTheSpecialPrivilege();
    void bansListedAndLifted();
    void liftingNeedsWriteAccess();
    void deletionOffersOnlyDeletableUsers_data();
    void deletionOffersOnlyDeletableUsers();
    void liftFailuresAreReportedOnce_data();
    void liftFailuresAreReportedOnce();

private:
    client::UsersAndDepartmentsPage* openPage(const QString& operatorName);
    int storeUser(const QString& name, const std::function<void(db::User&)>& set);
    std::shared_ptr<db::User> storedUser(const QString& name);
    int storedUserId(const QString& name);
    int storedFiles();
    int storedEventsOf(int userId);
    QString unserved();

    // Full access to the page and the right of permanent deletion. program is constructed from
    // this member, so the two have to stay in this order.
    fixtures::ScreenFixture screens{{{pageKey(), int(Level::FullAccess)}, {deletionKey(), int(Level::FullAccess)}}};
    fixtures::ProgramScreens program{screens};
    // What the operator says to the next question. The handler below reads it at the moment of
    // asking, so a case can set it right up to the click. The deletion question is confirmed with
    // Yes, the lifting of a ban with Ok.
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    fixtures::MessageBoxAnswers questions{[this](const ModalMessageBox::Request&) { return answer; }};
    // Records the notes that do not wait for an answer, which is how failures of a lift are
    // reported.
    fixtures::AsyncMessageBoxAnswers notes;
    // Taken once in initTestCase. The validity ends, bans and event times of the test data are all
    // counted from it.
    QDateTime now;
};

void tst_DeletionAndBans::initTestCase()
{
    program.start();
    if (!screens.isStarted())
        return;
    // The two operators differ from Deleter in one point each: Editor lacks the special right, and
    // Viewer also has no more than read access to the page.
    screens.addOperator(Editor, {{pageKey(), int(Level::FullAccess)}});
    screens.addOperator(Viewer, {{pageKey(), int(Level::ReadAccess)}});
    now = QDateTime::currentDateTimeUtc();
    // A validity that ended in the past marks a user as deleted, which puts "Kept" on offer in the
    // deletion dialog. It has to survive each of the cases.
    const QDateTime yesterday = now.addDays(-1);
    storeUser(QStringLiteral("Kept"), [&](db::User& user) { user.setHistoricValidTo(yesterday); });
    // No setter, so this user is neither deleted nor banned and must turn up in neither dialog.
    storeUser(QStringLiteral("Active"), {});
    // The bans end by the backend's clock, the real one here.
    storeUser(QStringLiteral("Locked"), [&](db::User& user) { user.setLockoutEnds(now.addSecs(3600)); });
    // The two running bans end in one and two hours, long after the tests are over, while the ban
    // of "Freed" ended an hour ago and so must not be listed.
    storeUser(QStringLiteral("Locked too"), [&](db::User& user) { user.setLockoutEnds(now.addSecs(7200)); });
    storeUser(QStringLiteral("Freed"), [&](db::User& user) { user.setLockoutEnds(now.addSecs(-3600)); });
}

void tst_DeletionAndBans::cleanupTestCase()
{
    program.stop();
}

// The answer goes back to Yes because several cases change it, and the recorded boxes are dropped
// because the cases count them.
void tst_DeletionAndBans::init()
{
    questions.asked.clear();
    notes.asked.clear();
    answer = QMessageBox::Yes;
}

void tst_DeletionAndBans::cleanup()
{
    // The next case may need another operator. Closing the window here makes it log in afresh and
    // load the page from what is stored by then.
    program.closeMainWindow();
}

// Creates and persists one user and returns the id it is stored under. The optional function sets
// further fields before the user is written.
int tst_DeletionAndBans::storeUser(const QString& name, const std::function<void(db::User&)>& set)
{
    backend::StoreEntityService& store = screens.store();
    auto user = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
    user->setDisplayName(name);
    // An empty std::function throws when called, and users without special fields are passed one.
    if (set)
        set(*user);
    auto data = std::make_shared<DataSet>();
    data->addEntities({user}, DataSet::createdTag + db::User::typeName);
    const auto ids = store.persistDataSet(data);
    // Persisting returns a map from the id before storing to the stored id, for each entity type.
    // If it leads from 7 to 57, the result is 57; without an entry the user's own id stands.
    return ids.value(db::EntityType::User).value(user->getId(), user->getId());
}

// Reads through the entity layer and gives null when no user has this display name. For users
// whose validity has ended, storedUserId below asks the table itself.
std::shared_ptr<db::User> tst_DeletionAndBans::storedUser(const QString& name)
{
    for (const auto& user : screens.stored<db::User>()) {
        if (user->getDisplayName() == name)
            return user;
    }
    return nullptr;
}

// Any row of the user's, also one whose validity has ended; 0 for none.
int tst_DeletionAndBans::storedUserId(const QString& name)
{
    QSqlQuery query(screens.store().connections().database());
    // The name is bound as a parameter and not pasted into the statement, so quotes in it would do
    // no harm. After exec() the query stands before the first row, so next() has to move it there
    // before a value can be read.
    query.prepare(QStringLiteral("SELECT id FROM e_user WHERE display_name = ?"));
    query.addBindValue(name);
    return query.exec() && query.next() ? query.value(0).toInt() : 0;
}

int tst_DeletionAndBans::storedFiles()
{
    // Gives -1 if the count itself fails, which cannot be mistaken for an empty table.
    QSqlQuery query(screens.store().connections().database());
    return query.exec(QStringLiteral("SELECT COUNT(*) FROM vexa_stored_files")) && query.next() ? query.value(0).toInt()
                                                                                                : -1;
}

int tst_DeletionAndBans::storedEventsOf(int userId)
{
    // Counts by the user id noted in the event, so events can still be found after their user's
    // row is gone.
    int count = 0;
    for (const auto& event : screens.stored<db::Event>())
        count += event->getUserId() == userId ? 1 : 0;
    return count;
}

// Why the users service cannot delete permanently yet; empty once it can.
QString tst_DeletionAndBans::unserved()
{
    // Asks for the user mode, not the guest mode. A failure other than "not available" is
    // deliberately not returned: the case then goes on and fails where it can be seen, instead of
    // being skipped.
    const QString failure = failureOf(facade<common::IUsersAPIService>()->getDataForPermanentUserDeletionDialog(false));
    return unavailable(failure) ? failure : QString();
}

client::UsersAndDepartmentsPage* tst_DeletionAndBans::openPage(const QString& operatorName)
{
    // Goes through the menu entry and waits for the page to be loaded. The result is null when
    // that fails, so callers check it first.
    return program.openLoadedPage<client::UsersAndDepartmentsPage>(operatorName, QStringLiteral("Users"),
                                                                   QStringLiteral("Users and departments"));
}

// The real question: Yes waits for the box that says the data go for good.
void tst_DeletionAndBans::confirmationNeedsTheTickedBox()
{
    // For the length of this case real boxes take over from the recording handler, because the
    // behaviour of the box itself is the subject.
    const fixtures::MessageBoxAnswers real(fixtures::realBoxes);
    // Has to be arranged before exec(), which does not return until the box is closed; the
    // function runs from inside the box's own event loop.
    inNextDialog<QMessageBox>([](QMessageBox& box) {
        QAbstractButton* yes = box.button(QMessageBox::Yes);
        QCheckBox* tick = box.checkBox();
        QVERIFY(yes && tick);
        QCOMPARE(tick->text(), QStringLiteral("Tick to go on"));
        // On, off and on again: Yes has to follow the tick in both directions, not merely become
        // enabled once.
        QVERIFY(!yes->isEnabled());
        tick->click();
        QVERIFY(yes->isEnabled());
        tick->click();
        QVERIFY(!yes->isEnabled());
        tick->click();
        yes->click();
    });
    // Cancel is the default button, and the tick box appears because its text is set afterwards.
    ModalMessageBox::Request request{QMessageBox::Warning,
                                     nullptr,
                                     QStringLiteral("Title"),
                                     QStringLiteral("Text"),
                                     QMessageBox::Yes | QMessageBox::Cancel,
                                     QMessageBox::Cancel};
    request.confirmationCheckBox = QStringLiteral("Tick to go on");
    QCOMPARE(ModalMessageBox::exec(request), QMessageBox::Yes);
}

void tst_DeletionAndBans::deletionRemovesUserPhotoAndEvents()
{
    if (!screens.isStarted())
        QSKIP("no backend");
    client::UsersAndDepartmentsPage* page = openPage(Deleter);
    QVERIFY(page);
    // Asked before the test data are created, so a skipped run leaves no extra user, photo or
    // events behind.
    if (const QString why = unserved(); !why.isEmpty())
        QSKIP(qPrintable(why));
    // A real stored file, so that the count of files has something to lose when the user goes.
    const QUuid photo = resultOf(facade<common::IUploadFileService>()->storeFile(QByteArray("photo bytes")));
    // The validity ended yesterday, which is what gets the user offered. The photo is referred to
    // by its id written without braces.
    const int gone = storeUser(QStringLiteral("Gone"), [&](db::User& user) {
        user.setHistoricValidTo(now.addDays(-1));
        user.setPhotoUrl(photo.toString(QUuid::WithoutBraces));
    });
    auto events = std::make_shared<DataSet>();
    for (int i = 0; i < 2; ++i) {
        // Two events, at the base time and 60 seconds before it, so that the check proves that
        // more than one is removed.
        auto event = std::static_pointer_cast<db::Event>(screens.store().create(db::EntityType::Event));
        event->setUserId(gone);
        event->setTime(now.addSecs(-60 * i));
        events->addEntities({event}, DataSet::createdTag + db::Event::typeName);
    }
    screens.store().persistDataSet(events);
    // Counted after the photo was stored: with n files now, n - 1 have to be left at the end.
    const int filesBefore = storedFiles();
    QCOMPARE(storedEventsOf(gone), 2);

    QToolButton* button = pageButton(page, QStringLiteral("Permanent deletion"));
    QVERIFY(button);
    // Users wait for their deletion: the button says so.
    QTRY_COMPARE_WITH_TIMEOUT(button->property("context").toString(), QStringLiteral("highlighted"), Patience);
    // Set when the dialog has really come up. Without it, a dialog that never opened would skip
    // all the checks inside the function and go unnoticed.
    bool done = false;
    // The function is registered before the click, because the dialog takes over the event loop
    // once it is open.
    inNextDialog<client::PermanentUserDeletionDialog>([&done](client::PermanentUserDeletionDialog& dialog) {
        done = true;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Permanently delete users"));
        auto* table = dialog.findChild<QTableView*>(QStringLiteral("tableView"));
        QVERIFY(table);
        // Only the users marked as deleted are offered.
        QTRY_COMPARE_WITH_TIMEOUT(names(table), (QStringList{"Gone", "Kept"}), Patience);
        // Nothing is selected yet, so there is nothing to delete.
        QVERIFY(!deleteButton(dialog)->isEnabled());
        // Two cells of the row selected still send the user once.
        fixtures::clickRow(table, rowOf(table, QStringLiteral("Gone")));
        QTRY_VERIFY_WITH_TIMEOUT(deleteButton(dialog)->isEnabled(), Patience);
        // The check mark in column 0 mirrors the selection of the row, so clicking another cell of
        // the row has to set it too.
        QCOMPARE(table->model()->index(rowOf(table, QStringLiteral("Gone")).row(), 0).data(Qt::CheckStateRole),
                 QVariant(Qt::Checked));
        takeScreenPicture(&dialog, QStringLiteral("permanent-deletion-dialog"));
        // The click brings up the question, which the handler answers with Yes from the answer
        // field.
        QTest::mouseClick(deleteButton(dialog), Qt::LeftButton);
    });
    // The page reloads on the stored events; meanwhile it takes no click.
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), Patience);
    // A click on a disabled button is lost without a trace, which is why the line above waits for
    // it to be enabled.
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(done, Patience); // the dialog opens once its data are in
    // A failed check inside the function above returns from that function alone. This line stops
    // the case as well.
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(questions.asked.size(), 1);
    QCOMPARE(questions.asked.first().text,
             QStringLiteral("This operation will irreversibly delete the selected users' personal and movement data. "
                            "Are you sure you want to continue?"));
    QCOMPARE(questions.asked.first().confirmationCheckBox,
             QStringLiteral("I want to permanently delete personal and movement data"));
    // Deletion runs in the background, so the user's row is waited for. By the time it is gone,
    // events and photo must be gone too, as they are checked without a wait.
    QTRY_COMPARE_WITH_TIMEOUT(storedUserId(QStringLiteral("Gone")), 0, Patience);
    QCOMPARE(storedEventsOf(gone), 0);
    QCOMPARE(storedFiles(), filesBefore - 1);
    QVERIFY(storedUserId(QStringLiteral("Kept")));
}

// Cancel at the question keeps the dialog open with its selection and
// deletes nothing.
void tst_DeletionAndBans::cancelledConfirmationDeletesNothing()
{
    if (!screens.isStarted())
        QSKIP("no backend");
    client::UsersAndDepartmentsPage* page = openPage(Deleter);
    QVERIFY(page);
    if (const QString why = unserved(); !why.isEmpty())
        QSKIP(qPrintable(why));
    // Set before the dialog opens; the handler gives this answer to the one question that follows.
    answer = QMessageBox::Cancel;
    bool done = false;
    inNextDialog<client::PermanentUserDeletionDialog>([&done](client::PermanentUserDeletionDialog& dialog) {
        done = true;
        auto* table = dialog.findChild<QTableView*>(QStringLiteral("tableView"));
        // Waits for the row, because the dialog may be open before its table is filled.
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(table, QStringLiteral("Kept")).isValid(), Patience);
        fixtures::clickRow(table, rowOf(table, QStringLiteral("Kept")));
        QTRY_VERIFY_WITH_TIMEOUT(deleteButton(dialog)->isEnabled(), Patience);
        QTest::mouseClick(deleteButton(dialog), Qt::LeftButton);
        // Nothing should happen here, so there is no condition to wait for. The pause gives a
        // deletion started by mistake, or a closing dialog, time to show.
        QTest::qWait(100);
        QVERIFY(dialog.isVisible());
        QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
        // Closes the dialog so that control returns to the case.
        dialog.reject();
    });
    QTest::mouseClick(pageButton(page, QStringLiteral("Permanent deletion")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(done, Patience);
    QVERIFY(!QTest::currentTestFailed());
    // One question was asked and declined; a second would mean that the dialog did not accept the
    // answer.
    QCOMPARE(questions.asked.size(), 1);
    QVERIFY(storedUserId(QStringLiteral("Kept")));
}

// Without the special right there is no button, and the backend refuses the
// deletion asked for anyway.
void tst_DeletionAndBans::deletionNeedsTheSpecialPrivilege()
{
    if (!screens.isStarted())
        QSKIP("no backend");
    client::UsersAndDepartmentsPage* page = openPage(Editor);
    QVERIFY(page);
    // The presence of this button proves that the tool bar is built, so the missing one below is
    // missing for want of the right and not of time.
    QVERIFY(pageButton(page, QStringLiteral("Banned users")));
    QVERIFY(!pageButton(page, QStringLiteral("Permanent deletion")));
    const int kept = storedUserId(QStringLiteral("Kept"));
    QVERIFY(kept);
    // Sends the request past the user interface with Editor's own login, as a hidden button alone
    // would not protect the data.
    const QString failure = failureOf(facade<common::IUsersAPIService>()->saveDataForPermanentUserDeletionDialog(
        {kept}, contextOf(fixtures::ScreenFixture::logIn(Editor))));
    // Two conditions, because an operation that is not served fails as well and would look like a
    // refusal. The failure text is printed if the check does not hold.
    QVERIFY2(!failure.isEmpty() && !unavailable(failure), qPrintable(failure));
    QVERIFY(storedUserId(QStringLiteral("Kept")));
}

void tst_DeletionAndBans::bansListedAndLifted()
{
    if (!screens.isStarted())
        QSKIP("no backend");
    client::UsersAndDepartmentsPage* page = openPage(Deleter);
    QVERIFY(page);
    // Tries the operation once before the dialog is involved. A backend without it leads to a
    // skip, not to a failed wait.
    const QString failure = failureOf(facade<common::IUsersAPIService>()->getDataForBruteforceBannedUsersDialog(
        contextOf(fixtures::ScreenFixture::logIn(Deleter))));
    if (unavailable(failure))
        QSKIP(qPrintable(failure));
    // This question is confirmed with Ok, unlike the deletion, where the button is Yes.
    answer = QMessageBox::Ok;
    bool done = false;
    inNextDialog<client::BruteforceBannedUsersDialog>([&](client::BruteforceBannedUsersDialog& dialog) {
        done = true;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Password protection banned users"));
        auto* table = dialog.findChild<QTableView*>(QStringLiteral("tableView"));
        QVERIFY(table);
        // Ended bans and users never banned are not listed.
        QTRY_COMPARE_WITH_TIMEOUT(names(table), (QStringList{"Locked", "Locked too"}), Patience);
        const QModelIndex locked = rowOf(table, QStringLiteral("Locked"));
        QAbstractButton* lift = nullptr;
        // The assignment sits inside the condition because the macro evaluates it again and again
        // until the button exists; afterwards lift holds the button found last.
        QTRY_VERIFY_WITH_TIMEOUT((lift = cellButton(table, locked.sibling(locked.row(), 2))) != nullptr, Patience);
        QVERIFY(lift->isVisible());
        QCOMPARE(lift->toolTip(), QStringLiteral("Lift ban"));
        takeScreenPicture(&dialog, QStringLiteral("banned-users-dialog"));
        lift->click();
        // The row leaves the table once the lift has succeeded. The index and the button taken
        // above belong to that row and are not used after this.
        QTRY_COMPARE_WITH_TIMEOUT(names(table), QStringList{"Locked too"}, Patience);
        QCOMPARE(questions.asked.size(), 1);
        QCOMPARE(questions.asked.first().title, QStringLiteral("Lift ban on user"));
        // Lifting one ban does not close the dialog, so further bans could be lifted in the same
        // go.
        QVERIFY(dialog.isVisible());
        dialog.reject();
    });
    QTest::mouseClick(pageButton(page, QStringLiteral("Banned users")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(done, Patience);
    QVERIFY(!QTest::currentTestFailed());
    const auto lifted = storedUser(QStringLiteral("Locked"));
    QVERIFY(lifted);
    // A lifted ban may be stored as no time at all or as one that has passed; both count. If
    // neither holds, the stored time is printed.
    QVERIFY2(!lifted->getLockoutEnds().isValid() || lifted->getLockoutEnds() <= QDateTime::currentDateTimeUtc(),
             qPrintable(lifted->getLockoutEnds().toString(Qt::ISODateWithMs)));
    // The neighbouring ban must still be running, which shows that the lift reached just the
    // chosen user.
    QVERIFY(storedUser(QStringLiteral("Locked too"))->getLockoutEnds() > QDateTime::currentDateTimeUtc());
}

// An operator who may only read the page sees the bans but no row button,
// and the backend refuses a lift he might send anyway.
void tst_DeletionAndBans::liftingNeedsWriteAccess()
{
    if (!screens.isStarted())
        QSKIP("no backend");
    client::UsersAndDepartmentsPage* page = openPage(Viewer);
    QVERIFY(page);
    // One login serves both direct requests, so the reading that is allowed and the lift that is
    // refused come from the same session.
    const auto login = fixtures::ScreenFixture::logIn(Viewer);
    const QString failure =
        failureOf(facade<common::IUsersAPIService>()->getDataForBruteforceBannedUsersDialog(contextOf(login)));
    if (unavailable(failure))
        QSKIP(qPrintable(failure));
    bool done = false;
    inNextDialog<client::BruteforceBannedUsersDialog>([&done](client::BruteforceBannedUsersDialog& dialog) {
        done = true;
        auto* table = dialog.findChild<QTableView*>(QStringLiteral("tableView"));
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(table, QStringLiteral("Locked too")).isValid(), Patience);
        // "Locked" has lost its ban in the case before, hence the other user.
        const QModelIndex row = rowOf(table, QStringLiteral("Locked too"));
        QTest::qWait(100); // the cells' editors open after painting
        QAbstractButton* lift = cellButton(table, row.sibling(row.row(), 2));
        // No editor in the cell and an editor with a hidden button are both accepted; what matters
        // is that there is nothing to click.
        QVERIFY(!lift || !lift->isVisible());
        dialog.reject();
    });
    QTest::mouseClick(pageButton(page, QStringLiteral("Banned users")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(done, Patience);
    QVERIFY(!QTest::currentTestFailed());
    const auto banned = storedUser(QStringLiteral("Locked too"));
    QVERIFY(banned);
    // The reader's request goes straight to the service. The check of the stored ban at the end
    // makes sure that the refusal was not merely reported after the ban had been lifted.
    const QString refused =
        failureOf(facade<common::IUsersAPIService>()->forgiveBannedUsers({banned->getId()}, contextOf(login)));
    QVERIFY2(!refused.isEmpty(), "the backend lifted a ban for a reader");
    QVERIFY(storedUser(QStringLiteral("Locked too"))->getLockoutEnds() > QDateTime::currentDateTimeUtc());
}

// The texts are compared in full with the dialog and its task entry, so a change of wording there
// has to be repeated here.
void tst_DeletionAndBans::deletionOffersOnlyDeletableUsers_data()
{
    QTest::addColumn<bool>("guestMode");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("taskName");
    QTest::addColumn<QString>("success");
    QTest::addColumn<QString>("progress");
    QTest::newRow("users") << false << "Permanent user deletion"
                           << "This operation will irreversibly delete the selected users' personal and movement "
                              "data. Are you sure you want to continue?"
                           << "Permanently delete selected users."
                           << "The user deletion was successfull!"
                           << "The selected users are being deleted.";
    // The guest mode runs through the same steps as the user mode; what differs is the wording and
    // the flag passed to the service.
    QTest::newRow("visitors") << true << "Permanent visitor deletion"
                              << "This operation will irreversibly delete the selected visitors' personal and "
                                 "movement data. Are you sure you want to continue?"
                              << "Permanently delete selected visitors."
                              << "The visitor deletion was successfull!"
                              << "The selected visitors are being deleted.";
}

// Users with pending uploads and users the service does not name as
// deletable never stay selected, whichever way the rows are selected; the
// deletion goes to the session's task registry.
void tst_DeletionAndBans::deletionOffersOnlyDeletableUsers()
{
    QFETCH(bool, guestMode);
    QFETCH(QString, header);
    QFETCH(QString, question);
    QFETCH(QString, taskName);
    QFETCH(QString, success);
    QFETCH(QString, progress);
    if (!screens.isStarted())
        QSKIP("no backend");
    // The dialog is made by hand, but still needs a logged-in operator and the session's task
    // registry around it.
    QVERIFY(program.openMainWindow(Deleter));
    auto service = std::make_shared<UsersServiceDouble>(screens.tasks());
    // Three users for three situations: 901 can be deleted, 902 has uploads pending, and 903 is
    // missing from the map, which has to count as not deletable.
    offeredUser(*service->users, 901, QStringLiteral("Ready"));
    offeredUser(*service->users, 902, QStringLiteral("Uploading"));
    offeredUser(*service->users, 903, QStringLiteral("Unlisted"));
    service->deletable = {{901, false}, {902, true}};
    const auto registry = client::InjectorHelper::getInstance()->get<client::core::ITaskRegistry>();
    // The registry belongs to the whole program and may hold earlier tasks, so the test counts the
    // increase and not the total.
    const int tasksBefore = registry->count();
    auto* dialog = new LateLockDialog(screens.bundle(), screens.tasks(), service, registry,
                                      {{QStringLiteral("guestMode"), guestMode}});
    // An accepted dialog may delete itself. The pointer turns null in that case, so the guard
    // below deletes the dialog only if it still exists.
    const QPointer<QDialog> alive(dialog);
    const auto close = qScopeGuard([&] {
        if (alive)
            delete alive.data();
    });
    QVERIFY(loaded(dialog));
    // Also fails if the service was never asked, since an empty optional equals neither true nor
    // false.
    QCOMPARE(service->askedGuestMode, std::optional<bool>(guestMode));
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("headerLabel"))->text(), header);
    auto* table = dialog->findChild<QTableView*>(QStringLiteral("tableView"));
    QTRY_COMPARE(names(table), (QStringList{"Ready", "Unlisted", "Uploading"}));
    // Just one row may carry the hint: 902. User 903 cannot be selected either, but for another
    // reason, and gets no such hint.
    QTRY_COMPARE_WITH_TIMEOUT(visibleWithToolTip(table, QStringLiteral("There are still pending uploads")), 1,
                              Patience);
    QPushButton* remove = deleteButton(*dialog);
    QCOMPARE(remove->text(), QStringLiteral("Delete"));
    // Reads the check mark from the model and not from a widget. Together with the selected rows
    // it shows that the two views of the selection agree.
    const auto checked = [table](const QString& name) {
        return table->model()->index(rowOf(table, name).row(), 0).data(Qt::CheckStateRole) == QVariant(Qt::Checked);
    };
    const auto selectedRows = [table] { return table->selectionModel()->selectedRows().size(); };

    // A click on either row has to leave neither a selection nor a check mark.
    for (const QString& refused : {QStringLiteral("Uploading"), QStringLiteral("Unlisted")}) {
        fixtures::clickRow(table, rowOf(table, refused));
        QCOMPARE(selectedRows(), 0);
        QVERIFY(!checked(refused));
    }
    QVERIFY(!remove->isEnabled());
    fixtures::clickRow(table, rowOf(table, QStringLiteral("Ready")));
    QCOMPARE(selectedRows(), 1);
    QVERIFY(checked(QStringLiteral("Ready")));
    QTRY_VERIFY(remove->isEnabled());
    // Announces the lock with a row already selected. Delete must stay enabled and not fall back
    // to the state of a freshly locked dialog.
    dialog->announceLock();
    QVERIFY(remove->isEnabled());

    auto* toolBar = dialog->findChild<QFrame*>(QStringLiteral("toolbarWrapper"));
    // Both returns of a lambda without a declared return type must have the same type, hence the
    // cast of nullptr.
    const auto toolButton = [toolBar](const QString& text) {
        for (auto* button : toolBar->findChildren<QToolButton*>()) {
            if (button->text().compare(text, Qt::CaseInsensitive) == 0)
                return button;
        }
        return static_cast<QToolButton*>(nullptr);
    };
    QToolButton* selectNone = toolButton(QStringLiteral("Select none"));
    QToolButton* selectAll = toolButton(QStringLiteral("Select all"));
    QVERIFY(selectNone && selectAll && selectNone->isEnabled());
    // Emptying the selection has to disable Delete and this button itself, since nothing is left
    // to send or to deselect.
    selectNone->click();
    QCOMPARE(selectedRows(), 0);
    QVERIFY(!checked(QStringLiteral("Ready")));
    QVERIFY(!remove->isEnabled() && !selectNone->isEnabled());
    // Of three rows one ends up selected: "Select all" has to respect the same limits as a click.
    // It also stays enabled, although no further row could be added.
    selectAll->click();
    QCOMPARE(selectedRows(), 1);
    QVERIFY(checked(QStringLiteral("Ready")) && !checked(QStringLiteral("Uploading")));
    QVERIFY(selectAll->isEnabled() && remove->isEnabled());

    QTest::mouseClick(remove, Qt::LeftButton);
    // The order of the two conditions matters: the dialog is asked for its result only while it
    // still exists.
    QTRY_VERIFY_WITH_TIMEOUT(!alive || dialog->result() == QDialog::Accepted, Patience);
    QCOMPARE(questions.asked.size(), 1);
    QCOMPARE(questions.asked.first().text, question);
    // The id alone is sent, in one call, although the rows were selected, cleared and selected
    // again.
    QCOMPARE(service->deletedIds(), QList<QList<int>>{{901}});
    QCOMPARE(registry->count(), tasksBefore + 1);
    // The increase by one was just checked, so the last entry is the one this dialog has added.
    const auto entry = registry->getTasks().last();
    QCOMPARE(entry->getTaskName(), taskName);
    QCOMPARE(entry->getTaskInfoSuccess(), success);
    QCOMPARE(entry->getTaskInfoFailure(), QStringLiteral("The task did not finish properly, please try again!"));
    QCOMPARE(entry->getTaskInfoProgress(), progress);
}

// The failure travels as an int because the enum is not registered as a type for data columns; the
// case casts it back.
void tst_DeletionAndBans::liftFailuresAreReportedOnce_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<QStringList>("reported");
    QTest::addColumn<QStringList>("rowsLeft");
    // Success is the silent row: no note is shown, and the banned user disappears from the table.
    QTest::newRow("lifted") << int(UsersServiceDouble::NoFailure) << QStringList() << QStringList{"Other"};
    QTest::newRow("locked by another operator")
        << int(UsersServiceDouble::Unavailable) << QStringList{"Resource not available"}
        << QStringList{"Banned", "Other"};
    QTest::newRow("refused") << int(UsersServiceDouble::OtherApiFailure) << QStringList{"Cannot lift ban on user"}
                             << QStringList{"Banned", "Other"};
    // An exception without API details gets the same title as a refusal, so the operator is told
    // in this case too.
    QTest::newRow("no details") << int(UsersServiceDouble::PlainFailure) << QStringList{"Cannot lift ban on user"}
                                << QStringList{"Banned", "Other"};
}

// A refused lock is told by the lock report alone; any other failure is told
// once; the row goes only when the ban was lifted.
void tst_DeletionAndBans::liftFailuresAreReportedOnce()
{
    QFETCH(int, failure);
    QFETCH(QStringList, reported);
    QFETCH(QStringList, rowsLeft);
    if (!screens.isStarted())
        QSKIP("no backend");
    QVERIFY(program.openMainWindow(Deleter));
    auto service = std::make_shared<UsersServiceDouble>(screens.tasks());
    // Both bans run for minutes, 10 and 15, so neither ends during the case. They are set through
    // the returned pointer after the user was added.
    offeredUser(*service->users, 911, QStringLiteral("Banned"))->setLockoutEnds(now.addSecs(600));
    offeredUser(*service->users, 912, QStringLiteral("Other"))->setLockoutEnds(now.addSecs(900));
    service->failure = UsersServiceDouble::Failure(failure);
    auto* dialog = new client::BruteforceBannedUsersDialog(screens.bundle(), screens.tasks(), service);
    // The dialog stays open to the end in each row, so it can be deleted unconditionally here,
    // unlike the deletion dialog, which may be gone by itself.
    const auto close = qScopeGuard([dialog] { delete dialog; });
    QVERIFY(loaded(dialog));
    auto* table = dialog->findChild<QTableView*>(QStringLiteral("tableView"));
    QTRY_COMPARE(names(table), (QStringList{"Banned", "Other"}));
    const QModelIndex banned = rowOf(table, QStringLiteral("Banned"));
    QAbstractButton* lift = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((lift = cellButton(table, banned.sibling(banned.row(), 2))) != nullptr, Patience);
    // Confirms the question, so that the click leads to a request to the service.
    answer = QMessageBox::Ok;
    lift->click();
    // The two waits complement each other. After a failure the table looks as it did before, so
    // this one is met at once and the next waits for the note. After a success no note is
    // expected, and this one waits for the row to go.
    QTRY_COMPARE_WITH_TIMEOUT(names(table), rowsLeft, Patience);
    QTRY_COMPARE_WITH_TIMEOUT(notes.titles(), reported, Patience);
    // The wait above ends with the first note. A second one for the same failure would come a
    // little later, and the repeated comparison would catch it.
    QTest::qWait(50); // nothing more is told
    QCOMPARE(notes.titles(), reported);
    // The double records a lift after its failure checks, so the list is empty in the three
    // failing rows and holds one call with one id otherwise.
    QCOMPARE(service->forgivenIds(),
             failure == UsersServiceDouble::NoFailure ? QList<QList<int>>{{911}} : QList<QList<int>>());
    QVERIFY(dialog->isVisible());
}

// Supplies main() and the application object for the widgets; the moc output for the class above
// follows it.
QTEST_MAIN(tst_DeletionAndBans)
#include "tst_DeletionAndBans.moc"
