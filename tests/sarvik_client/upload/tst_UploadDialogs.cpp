// The delayed upload dialog and the upload progress dialog as the program
// opens them through the UI factory, over the in-process backend and the
// simulated controllers on a manual clock: their real widgets clicked and
// read, their questions answered, and what reached the backend read back.
#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "ProgramScreens.h"
#include "ScreenPicture.h"

#include "text/AsyncMessageBox.h"
#include "helpers/ClientClock.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "injection/InjectorHelper.h"
#include "ui/UIFactory.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/devices/private/ManualClock.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/dto/ACUDiscoveryResponse.h"
#include "sarvik/common/ui/IUploadDelayedDialog.h"
#include "sarvik/common/ui/IUploadDialog.h"
#include "sarvik/common/ui/IUploadPage.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/AdminPrivilege.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/HandleType.h"
#include "sarvik/db/UploadLog.h"
#include "sarvik/db/UploadLogMethod.h"

#include <QDateTimeEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <memory>

using namespace sarvik;
using namespace ProgramHarness;
using client::ModalMessageBox;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

// Added in initTestCase with ReadAccess to the upload page. The reader tests open the dialogs
// under this name, then call the backend as this operator to see that it refuses as well.
const QString Viewer = QStringLiteral("viewer"); // the upload page at level 1
// Milliseconds of real time, the limit for waits on the event loop and on the backend's threads.
// Moving the manual clock does not use any of it up.
constexpr int Patience = 10000;

// The fixture's grants, the viewer's grant and the filter in setClerkLevel all take the key from
// here, so they speak of the same privilege.
QString pageKey()
{
    return common::Privilege::of<common::IUploadPage>().getKey();
}

// Reads the backend, not a dialog. A null QDateTime means that nothing is scheduled, which is what
// the tests check with isNull().
QDateTime scheduled()
{
    return resultOf(facade<common::IUploadAPIService>()->getUploadSchedule());
}

// Searches the whole widget tree by object name and type. The names must match those the dialogs
// give their widgets, as findChild returns nullptr when either the name or the type differs.
template <typename W>
W* childOf(QWidget& dialog, const char* name)
{
    return dialog.findChild<W*>(QString::fromLatin1(name));
}

// Gives nullptr both when the dialog has no "buttonBox" and when the box lacks that standard
// button. runDialog and aReaderCannotChangeTheSchedule depend on the second case to recognise a
// dialog without OK.
QPushButton* boxButton(QWidget& dialog, QDialogButtonBox::StandardButton which)
{
    auto* box = childOf<QDialogButtonBox>(dialog, "buttonBox");
    return box ? box->button(which) : nullptr;
}

backend::DeviceSimulator& simulator()
{
    // Dereferenced without a check, so it may be called only while the program runs with a runtime
    // that has a simulator.
    return *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->simulator();
}

// A controller on the simulated network, answering or not.
void plugIn(const QString& serial, bool reachable)
{
    backend::DeviceSimulator::NetworkController device;
    device.status.info.serial = serial;
    // The serial's last two characters complete the address: "UP-07" gives 00:11:22:33:44:07.
    // Serials that end differently therefore get different addresses.
    device.status.info.mac = QStringLiteral("00:11:22:33:44:") + serial.right(2);
    device.status.info.type = QStringLiteral("M2");
    device.status.info.firmwareVersion = QStringLiteral("2.1");
    // With false the upload ends in a status that starts with "Failed: ", which the tests of
    // failing uploads rely on.
    device.reachable = reachable;
    simulator().addController(device);
}

QTableView* tableOf(QWidget& dialog)
{
    // runMonitor waits for this same child before the steps run, so inside them the table is
    // there.
    return childOf<QTableView>(dialog, "tableView");
}

// The row of the controller in the dialog's table, by its name; -1 when none.
int rowOf(QWidget& dialog, const QString& name)
{
    // The model is read afresh on each call. Rows can appear while the dialog is open, so callers
    // look a row up by name again after a wait and do not keep its number.
    const QAbstractItemModel* model = tableOf(dialog)->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        // Column 0 holds the controller's name. The first match wins, so a name shown twice goes
        // unnoticed here; rowsNamed is there to find that.
        if (model->index(row, 0).data().toString() == name)
            return row;
    }
    return -1;
}

// Guards against a controller listed twice, for example once for the request the dialog was opened
// with and once more for a later notice. The tests expect exactly 1.
int rowsNamed(QWidget& dialog, const QString& name)
{
    const QAbstractItemModel* model = tableOf(dialog)->model();
    int rows = 0;
    for (int row = 0; row < model->rowCount(); ++row)
        rows += model->index(row, 0).data().toString() == name ? 1 : 0;
    return rows;
}

QString statusOf(QWidget& dialog, const QString& name)
{
    const int row = rowOf(dialog, name);
    // Column 3 holds the status. A missing row gives an empty string, which matches none of the
    // awaited texts, so a wait can poll this before the row exists.
    return row < 0 ? QString() : tableOf(dialog)->model()->index(row, 3).data().toString();
}

// The row's cancel button when it is shown.
QPushButton* rowCancel(QWidget& dialog, const QString& name)
{
    const int row = rowOf(dialog, name);
    // The button is no model data but a child of the widget placed on the status cell, so it is
    // reached through indexWidget. Without a row there is no cell, and the loop below runs over an
    // empty list.
    QWidget* cell = row < 0 ? nullptr : tableOf(dialog)->indexWidget(tableOf(dialog)->model()->index(row, 3));
    for (auto* button : cell ? cell->findChildren<QPushButton*>() : QList<QPushButton*>()) {
        // isHidden() tells whether the button itself was hidden, while isVisible() would also be
        // false when only a parent is not shown.
        if (button->property("operation-type").toInt() == int(client::uihelper::Delete) && !button->isHidden())
            return button;
    }
    return nullptr;
}

} // namespace

// Each test prepares the backend, opens a dialog with runDelayed or runMonitor, and passes steps
// that click, read and close it. A QVERIFY or QCOMPARE that fails inside the steps returns from
// the lambda only, so most steps copy what they saw into locals that are checked after the dialog
// has closed. The program, the store and the clock are shared by all tests: time moves on and
// controllers stay stored from one test to the next, while cleanup restores the clerk's level and
// the schedule.
class tst_UploadDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void theDelayedDialogSchedulesTheChosenTime_data();
    void theDelayedDialogSchedulesTheChosenTime();
    void theDelayedDialogCancelsTheSchedule();
    void theDelayedDialogRefusesATimeThatPassed();
    void aFailedCancelShowsTheScheduleAgain();
    void aReaderCannotChangeTheSchedule();
    void theScheduleRunsOnTheClock();

    void theDialogFollowsAnUpload_data();
    void theDialogFollowsAnUpload();
    void aRequestThatOutlastsAnotherIsFollowed();
    void aRequestEndedBeforeTheDialogShowsItsEnd();
    void cancelAllAsksFirst_data();
    void cancelAllAsksFirst();
    void aRowCancelsOnlyItsController();
    void aFailedRowCancelShowsTheError();
    void aReaderGetsNoCancels();
    void anUploadWaitsForTheControllersInitialisation();

private:
    // Opens the dialog of I through the UI factory in the operator's main
    // window and runs the steps once it has loaded; true once it has closed.
    template <typename I>
    bool runDialog(const QString& operatorName, typename I::Arguments pack, const char* loadedChild,
                   std::function<void(QDialog&)> steps);
    bool runDelayed(const QString& operatorName, std::function<void(QDialog&)> steps);
    bool runMonitor(const QString& operatorName, const common::IUploadDialog::Request& request,
                    std::function<void(QDialog&)> steps);
    // Sets the backend's schedule as the clerk, without a dialog. A null time removes it.
    void schedule(const QDateTime& when);
    // A stored controller, on the simulated network; its id.
    int addController(const QString& name, bool reachable);
    // Starts the upload of the controllers as the clerk; the request's id.
    std::optional<QUuid> startUpload(const QList<int>& acuIds);
    // Moves the clock in steps until the test holds or the steps run out.
    bool runClockUntil(const std::function<bool()>& done, qint64 stepMs = 1000);
    void setClerkLevel(Level level);

    // Members are built in the order of declaration and destroyed in reverse. program is built
    // from screens, so screens has to stand before it.
    fixtures::ScreenFixture screens{{{pageKey(), int(Level::FullAccess)}}};
    fixtures::ProgramScreens program{screens};
    // Shared, because the backend runtime and the client's time source hold the same clock. One
    // advance() moves both sides together.
    std::shared_ptr<backend::ManualClock> clock = std::make_shared<backend::ManualClock>();
    // The reply to each modal box. The lambda in boxes reads it when a question is asked, so a
    // test may set it at any time before the click.
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    fixtures::AllMessageBoxAnswers boxes{[this](const ModalMessageBox::Request&) { return answer; }};
    common::CallbackHolder holder;
    // Numbers the controllers, as the store keeps them between tests and data rows. Tests build a
    // name before the counter moves: with 4 here the name is "Followed 4" and addController then
    // makes the serial "UP-05".
    int controllers = 0;
};

void tst_UploadDialogs::initTestCase()
{
    // Both clocks are in place before program.start(), so backend and client read the same manual
    // time from their first moment on.
    backend::BackendRuntime::setDefaultClockForTesting(clock);
    // The lambda captures its own copy of the shared pointer, so it does not depend on the test
    // object.
    client::ClientClock::setSource([clock = clock] { return clock->now(); });
    program.start();
    if (!screens.isStarted())
        return;
    screens.addOperator(Viewer, {{pageKey(), int(Level::ReadAccess)}});
}

void tst_UploadDialogs::cleanupTestCase()
{
    // The reverse of initTestCase: the program stops first, so it no longer runs when its clocks
    // are taken away.
    program.stop();
    client::ClientClock::setSource({});
    backend::BackendRuntime::setDefaultClockForTesting(nullptr);
}

void tst_UploadDialogs::init()
{
    // Runs before each test and each data row. Tests compare the number of boxes asked and look at
    // the first one, so boxes of an earlier test must not remain.
    boxes.asked.clear();
    // The "no" row of cancelAllAsksFirst leaves No behind, and the later tests count on Yes.
    answer = QMessageBox::Yes;
}

void tst_UploadDialogs::cleanup()
{
    program.closeMainWindow();
    // Has to come before schedule(): a test may have left the clerk with ReadAccess, and the
    // backend would then refuse to change the schedule.
    setClerkLevel(Level::FullAccess);
    // Runs after a failed test too, so the next one starts with nothing scheduled.
    schedule(QDateTime());
}

template <typename I>
bool tst_UploadDialogs::runDialog(const QString& operatorName, typename I::Arguments pack, const char* loadedChild,
                                  std::function<void(QDialog&)> steps)
{
    if (!program.openMainWindow(operatorName))
        return false;
    // Shared with the callback below, which may still be running when this function gives up and
    // returns. The QPointer turns null when the dialog is deleted, so the check before done()
    // never meets a dangling pointer.
    const auto closed = std::make_shared<bool>(false);
    const auto opened = std::make_shared<QPointer<QDialog>>();
    const QString child = QString::fromLatin1(loadedChild);
    // Loaded, and past the lock request, which holds OK back until granted.
    inNextDialog<QDialog>(steps, [child](QDialog& dialog) {
        // A dialog without OK counts as ready once its child exists. The delayed dialog has no OK
        // for a reader, so waiting for an enabled one would never end.
        QPushButton* ok = boxButton(dialog, QDialogButtonBox::Ok);
        return dialog.findChild<QWidget*>(child) != nullptr && (!ok || ok->isEnabled());
    });
    // The steps had to be registered above, before this call: exec() blocks in an event loop of
    // its own until the dialog closes, and only code already waiting for the dialog can work in
    // it.
    client::UIFactory::openDialog<I>(program.mainWindow()->widget(), pack, [closed, opened](I* dialog) {
        *opened = dialog->dialog();
        dialog->dialog()->exec();
        *closed = true;
    });
    // Three times Patience, 30 seconds of real time, because loading, the steps with their own
    // waits and closing all fall within it.
    if (QTest::qWaitFor([closed] { return *closed; }, Patience * 3))
        return true;
    // A dialog left open would hold every later test in its loop.
    for (const auto& request : boxes.asked)
        qWarning().noquote() << "asked:" << request.title << request.text;
    // done() ends exec(), and the wait below lets the callback note that. The result stays false
    // even if the dialog closes now, as its steps did not close it in time.
    if (*opened)
        (*opened)->done(QDialog::Rejected);
    (void)QTest::qWaitFor([closed] { return *closed; }, Patience);
    return false;
}

bool tst_UploadDialogs::runDelayed(const QString& operatorName, std::function<void(QDialog&)> steps)
{
    // This dialog takes no arguments. The date field marks it as loaded.
    return runDialog<common::IUploadDelayedDialog>(operatorName, {}, "uploadDate", std::move(steps));
}

bool tst_UploadDialogs::runMonitor(const QString& operatorName, const common::IUploadDialog::Request& request,
                                   std::function<void(QDialog&)> steps)
{
    // An empty request opens the dialog as "Monitor uploads" does. A filled one names the
    // request's id and its controllers.
    return runDialog<common::IUploadDialog>(operatorName, {request}, "tableView", std::move(steps));
}

int tst_UploadDialogs::addController(const QString& name, bool reachable)
{
    // Two digits, padded with zero: when the counter goes from 6 to 7 the serial is "UP-07".
    const QString serial = QStringLiteral("UP-%1").arg(++controllers, 2, 10, QLatin1Char('0'));
    // The device and the stored controller share the serial. The device is plugged in first, so it
    // is on the network before anything can be uploaded to the stored one.
    plugIn(serial, reachable);
    backend::StoreEntityService& store = screens.store();
    auto acu = std::static_pointer_cast<db::ACU>(store.create(db::EntityType::ACU));
    acu->setName(name);
    acu->setSerial(serial);
    auto set = std::make_shared<common::DataSet>();
    // The tag joins the operation and the type name and tells the store what to do with the
    // entity. setClerkLevel uses updatedTag in the same way.
    set->addEntities({acu}, common::DataSet::createdTag + db::ACU::typeName);
    const auto ids = store.persistDataSet(set);
    // The result maps, for each entity type, the id the entity had before to its stored id. If
    // there is no entry, the entity's own id is used.
    return ids.value(db::EntityType::ACU).value(acu->getId(), acu->getId());
}

std::optional<QUuid> tst_UploadDialogs::startUpload(const QList<int>& acuIds)
{
    // Two optionals: the outer one tells whether the callback has come, the inner one is its
    // answer, which may be no id. They are shared so that a callback arriving after the wait ran
    // out still writes to living memory.
    auto request = std::make_shared<std::optional<std::optional<QUuid>>>();
    const auto callback = common::Callback<std::optional<QUuid>>::create(
        &holder, [request](std::optional<QUuid> id) { *request = id; }, qApp);
    const auto context = screens.clerk->getCallerContext();
    // A failure is only logged here. The caller sees it as a missing id and fails its own check.
    const QString failure = failureOf(facade<common::IUploadAPIService>()->initUpload(acuIds, context, callback));
    if (!failure.isEmpty())
        qWarning().noquote() << "initUpload failed:" << failure;
    (void)QTest::qWaitFor([request] { return request->has_value(); }, Patience);
    // Gives nullopt in two cases: no callback within Patience, or a callback without an id.
    return request->has_value() ? **request : std::nullopt;
}

bool tst_UploadDialogs::runClockUntil(const std::function<bool()>& done, qint64 stepMs)
{
    // The condition is tested before each step, so no time passes when it already holds. With the
    // default step, 600 rounds move the clock by at most 600 seconds, ten minutes, in a little
    // over 3 seconds of real time.
    for (int step = 0; step < 600 && !done(); ++step) {
        clock->advance(stepMs);
        // The pause runs the event loop, so notices reach the dialog, and gives the backend's
        // threads time to react to the new time.
        QTest::qWait(5);
    }
    // Asked once more, because the last step may be the one that fulfilled it.
    return done();
}

void tst_UploadDialogs::schedule(const QDateTime& when)
{
    // The facades check the operator who logged in last.
    const auto context = fixtures::ScreenFixture::openSession(fixtures::Clerk)->getCallerContext();
    // An empty failure text means success. QCOMPARE returns from this helper only, though the test
    // is marked as failed.
    QCOMPARE(failureOf(facade<common::IUploadAPIService>()->scheduleUpload(when, context)), QString());
}

// The clerk's level of the upload page, as another operator changes it in
// the store while the clerk's dialog is open.
void tst_UploadDialogs::setClerkLevel(Level level)
{
    // The way to the privilege leads from the clerk's group, found by its name, through the
    // relation to its privilege ids, and then to the one whose key is the upload page.
    int groupId = -1;
    for (const auto& group : screens.stored<db::AdminGroup>()) {
        if (group->getName() == fixtures::Clerk + QStringLiteral(" group"))
            groupId = group->getId();
    }
    const QList<int> ids =
        screens.storedRelated(db::HandleType::AdminGroupsPrivilegesRelation_PrivilegesHandle, {groupId}).value(groupId);
    auto set = std::make_shared<common::DataSet>();
    for (const auto& privilege : screens.stored<db::AdminPrivilege>()) {
        // Leaves out privileges of other groups, such as the viewer's for the same page, those for
        // other pages, and those that have the wanted level already.
        if (!ids.contains(privilege->getId()) || privilege->getPrivilege() != pageKey()
            || privilege->getAccessLevel() == level)
            continue;
        privilege->setAccessLevel(level);
        set->addEntities({privilege}, common::DataSet::updatedTag + db::AdminPrivilege::typeName);
    }
    // cleanup asks for FullAccess after each test, and mostly nothing has to change then. For
    // another level an empty set means the privilege was not found, and the test would go on with
    // rights it believes lowered.
    QVERIFY(level == Level::FullAccess || !set->getEntities().isEmpty());
    screens.store().persistDataSet(set);
}

void tst_UploadDialogs::theDelayedDialogSchedulesTheChosenTime_data()
{
    QTest::addColumn<int>("laterBySeconds");
    // 8100 seconds, two hours and a quarter. The 0 in the next row also tells the test to leave
    // the field alone.
    QTest::newRow("a chosen time") << 2 * 3600 + 15 * 60;
    QTest::newRow("the field untouched") << 0;
}

// Nothing scheduled: no current row; OK schedules the field's time, which
// starts at the moment the dialog was built.
void tst_UploadDialogs::theDelayedDialogSchedulesTheChosenTime()
{
    QFETCH(int, laterBySeconds);
    const QDateTime chosen = clock->now().addSecs(laterBySeconds);
    // Starts as the opposite of what is expected, so the test fails if the steps never ran. The
    // flags in the other tests are set up the same way.
    bool rowShown = true;
    QVERIFY(runDelayed(fixtures::Clerk, [&](QDialog& dialog) {
        rowShown = childOf<QWidget>(dialog, "currentUploadSettingsWidget")->isVisible();
        auto* date = childOf<QDateTimeEdit>(dialog, "uploadDate");
        // An exact comparison works because the manual clock stands still between the building of
        // the dialog and these steps. The field shows local time, hence the conversion.
        QCOMPARE(date->minimumDateTime(), clock->now().toLocalTime());
        QCOMPARE(date->dateTime(), clock->now().toLocalTime());
        if (laterBySeconds) {
            date->setDateTime(chosen);
            takeScreenPicture(&dialog, QStringLiteral("upload-delayed-dialog"));
        }
        boxButton(dialog, QDialogButtonBox::Ok)->click();
    }));
    QVERIFY(!rowShown);
    QVERIFY(boxes.asked.isEmpty());
    // Retried, since the dialog may close before the backend has taken in the new time.
    QTRY_COMPARE_WITH_TIMEOUT(scheduled(), chosen, Patience);
}

void tst_UploadDialogs::theDelayedDialogCancelsTheSchedule()
{
    const QDateTime existing = clock->now().addDays(1);
    schedule(existing);
    QString shownTime;
    // Holds the old time at first, so the isNull() check after the dialog only passes if the steps
    // read the schedule again.
    QDateTime afterCancel = existing;
    bool hiddenAfterCancel = false;
    QVERIFY(runDelayed(fixtures::Clerk, [&](QDialog& dialog) {
        auto* row = childOf<QWidget>(dialog, "currentUploadSettingsWidget");
        QVERIFY(row->isVisible());
        shownTime = childOf<QLabel>(dialog, "currentDateSettingsLabel")->text();
        childOf<QPushButton>(dialog, "cancelCurrentUpload")->click();
        // The row goes at the click itself, before the backend's answer is waited for on the next
        // line.
        QVERIFY(!row->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(scheduled().isNull(), Patience);
        afterCancel = scheduled();
        // The dialog stays open; its Cancel then leaves no schedule.
        QVERIFY(dialog.isVisible());
        // Looked at a second time, now that the schedule is gone from the backend: the answer must
        // not bring the row back.
        hiddenAfterCancel = !row->isVisible();
        boxButton(dialog, QDialogButtonBox::Cancel)->click();
    }));
    QCOMPARE(shownTime, existing.toString(common::DateTimeFormats::defaultDateTimeFormat));
    QVERIFY(afterCancel.isNull());
    QVERIFY(hiddenAfterCancel);
    QVERIFY(scheduled().isNull());
}

// The field's minimum is the moment the dialog was built; a time that has
// passed since must not reach the backend.
void tst_UploadDialogs::theDelayedDialogRefusesATimeThatPassed()
{
    QString validation;
    bool stillOpen = false;
    QVERIFY(runDelayed(fixtures::Clerk, [&](QDialog& dialog) {
        auto* date = childOf<QDateTimeEdit>(dialog, "uploadDate");
        // The time must lie after the field's minimum when it is set, because QDateTimeEdit keeps
        // its value within its range. It becomes a past time only through the next line: 120
        // seconds ahead, then 600 seconds on, so 480 seconds ago.
        date->setDateTime(clock->now().addSecs(120));
        clock->advance(10 * 60 * 1000);
        boxButton(dialog, QDialogButtonBox::Ok)->click();
        // A fixed wait, as there is no event to wait for: the dialog is expected to stay as it is.
        QTest::qWait(200);
        stillOpen = dialog.isVisible();
        validation = childOf<QLabel>(dialog, "validationLabel")->text();
        boxButton(dialog, QDialogButtonBox::Cancel)->click();
    }));
    QVERIFY(stillOpen);
    QCOMPARE(validation, QStringLiteral("The chosen upload time has passed. Choose a later one."));
    // The refusal shows in two places, in the label inside the dialog and in a message box.
    QVERIFY(!boxes.asked.isEmpty());
    QCOMPARE(boxes.asked.first().title, QStringLiteral("Validation error"));
    QVERIFY(scheduled().isNull());
}

// The backend refuses the cancel (the clerk lost the right meanwhile): the
// schedule still stands, so its row comes back, and the operator is told.
void tst_UploadDialogs::aFailedCancelShowsTheScheduleAgain()
{
    const QDateTime existing = clock->now().addDays(2);
    schedule(existing);
    bool shownAgain = false;
    QVERIFY(runDelayed(fixtures::Clerk, [&](QDialog& dialog) {
        // Lowered only after the dialog has loaded, so it still offers the cancel button and the
        // refusal comes from the backend.
        setClerkLevel(Level::ReadAccess);
        childOf<QPushButton>(dialog, "cancelCurrentUpload")->click();
        auto* row = childOf<QWidget>(dialog, "currentUploadSettingsWidget");
        QTRY_VERIFY_WITH_TIMEOUT(row->isVisible(), Patience);
        shownAgain = true;
        boxButton(dialog, QDialogButtonBox::Cancel)->click();
    }));
    QVERIFY(shownAgain);
    QCOMPARE(scheduled(), existing);
    // The single box is the error. Cancelling a schedule asks no question first, unlike cancelling
    // an upload.
    QCOMPARE(boxes.asked.size(), 1);
    QCOMPARE(boxes.asked.first().title, QStringLiteral("Cannot cancel the scheduled upload"));
    QCOMPARE(boxes.asked.first().text, QStringLiteral("Access denied"));
}

void tst_UploadDialogs::aReaderCannotChangeTheSchedule()
{
    const QDateTime existing = clock->now().addDays(3);
    schedule(existing);
    bool cancelShown = true, okShown = true, dateEnabled = true, rowShown = false;
    QVERIFY(runDelayed(Viewer, [&](QDialog& dialog) {
        rowShown = childOf<QWidget>(dialog, "currentUploadSettingsWidget")->isVisible();
        cancelShown = childOf<QPushButton>(dialog, "cancelCurrentUpload")->isVisible();
        // For a reader the OK button is missing from the box altogether, so the pointer is tested.
        // The button that cancels the schedule exists but is not shown.
        okShown = boxButton(dialog, QDialogButtonBox::Ok) != nullptr;
        dateEnabled = childOf<QDateTimeEdit>(dialog, "uploadDate")->isEnabled();
        boxButton(dialog, QDialogButtonBox::Cancel)->click();
    }));
    QVERIFY(rowShown);
    QVERIFY(!cancelShown);
    QVERIFY(!okShown);
    QVERIFY(!dateEnabled);
    const auto context = fixtures::ScreenFixture::openSession(Viewer)->getCallerContext();
    // The backend must refuse without the dialog's help as well. A null time would clear the
    // schedule, so the next line also proves that the call changed nothing.
    QVERIFY(!failureOf(facade<common::IUploadAPIService>()->scheduleUpload(QDateTime(), context)).isEmpty());
    QCOMPARE(scheduled(), existing);
}

// What the delayed dialog set runs when the backend's clock reaches it.
void tst_UploadDialogs::theScheduleRunsOnTheClock()
{
    addController(QStringLiteral("Scheduled"), true);
    const QDateTime when = clock->now().addSecs(3600);
    QVERIFY(runDelayed(fixtures::Clerk, [&](QDialog& dialog) {
        childOf<QDateTimeEdit>(dialog, "uploadDate")->setDateTime(when);
        boxButton(dialog, QDialogButtonBox::Ok)->click();
    }));
    QTRY_COMPARE_WITH_TIMEOUT(scheduled(), when, Patience);
    // Counts only logs with the method Scheduled, so uploads other tests started by hand do not
    // disturb the numbers.
    const auto scheduledLogs = [this] {
        int logs = 0;
        for (const auto& log : screens.stored<db::UploadLog>())
            logs += log->getMethod() == db::UploadLogMethod::Scheduled ? 1 : 0;
        return logs;
    };
    QCOMPARE(scheduledLogs(), 0);
    // 3540 seconds, one minute short of the chosen time: nothing may have run yet. The steps of
    // one second below then cross it after about 60 rounds.
    clock->advance(3600 * 1000 - 60 * 1000);
    QCOMPARE(scheduledLogs(), 0);
    QVERIFY(runClockUntil([&] { return scheduledLogs() == 1; }));
    // A schedule runs once and is removed when it has started its upload.
    QVERIFY(scheduled().isNull());
}

void tst_UploadDialogs::theDialogFollowsAnUpload_data()
{
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<QString>("ending");
    QTest::newRow("answering") << true << QStringLiteral("Upload finished");
    // Only the beginning of the text, as the reason follows it.
    QTest::newRow("unreachable") << false << QStringLiteral("Failed: ");
}

// Opened from "Monitor uploads", the dialog takes in the upload started
// meanwhile and follows it to its end.
void tst_UploadDialogs::theDialogFollowsAnUpload()
{
    QFETCH(bool, reachable);
    QFETCH(QString, ending);
    const QString name = QStringLiteral("Followed %1").arg(controllers);
    const int acu = addController(name, reachable);
    QString shown;
    int rows = 0;
    bool cancelAllEnabled = true;
    QVERIFY(runMonitor(fixtures::Clerk, {}, [&](QDialog& dialog) {
        QVERIFY(boxButton(dialog, QDialogButtonBox::Cancel)->isEnabled());
        // Started from inside the steps, while the dialog is open without a request, so the row
        // can only come from what the dialog learns afterwards.
        QVERIFY(startUpload({acu}).has_value());
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(dialog, name) >= 0, Patience);
        QVERIFY(runClockUntil([&] { return statusOf(dialog, name).startsWith(ending); }));
        shown = statusOf(dialog, name);
        rows = rowsNamed(dialog, name);
        cancelAllEnabled = boxButton(dialog, QDialogButtonBox::Cancel)->isEnabled();
        if (reachable)
            takeScreenPicture(&dialog, QStringLiteral("upload-dialog"));
        boxButton(dialog, QDialogButtonBox::Close)->click();
    }));
    QVERIFY2(shown.startsWith(ending), qPrintable(shown));
    // For the unreachable controller the text must be longer than "Failed: ", so it has to name a
    // reason. "Upload finished" is complete as it stands.
    QVERIFY(shown.size() > ending.size() || reachable);
    QCOMPARE(rows, 1);
    // With its only upload ended there is nothing left to cancel, so the button that was enabled
    // at the start must be disabled.
    QVERIFY(!cancelAllEnabled);
    QVERIFY(boxes.asked.isEmpty());
}

// Two requests of the operator, the second begun halfway through the first:
// the first one's end leaves the dialog following the second to its end.
void tst_UploadDialogs::aRequestThatOutlastsAnotherIsFollowed()
{
    const QString early = QStringLiteral("Early %1").arg(controllers);
    const int first = addController(early, true);
    const QString late = QStringLiteral("Late %1").arg(controllers);
    const int second = addController(late, true);
    const auto uploads = facade<common::IUploadAPIService>();
    QString earlyShown, lateShown;
    QVERIFY(runMonitor(fixtures::Clerk, {}, [&](QDialog& dialog) {
        QVERIFY(startUpload({first}).has_value());
        // Waits until the first upload has begun on its controller. If the clock moved earlier,
        // the steps below would not count for it and the two uploads could run side by side.
        QTRY_COMPARE_WITH_TIMEOUT(resultOf(uploads->getUploadStatus({first})).value(first).message_,
                                  QStringLiteral("Upload started"), Patience);
        clock->advance(5 * backend::DeviceSimulator::UploadStepMs);
        QVERIFY(startUpload({second}).has_value());
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(dialog, early) >= 0 && rowOf(dialog, late) >= 0, Patience);
        // Moves the clock by one upload step at a time, so the early row is read soon after its
        // end, with the late upload still some steps behind.
        const qint64 step = backend::DeviceSimulator::UploadStepMs;
        QVERIFY(runClockUntil([&] { return statusOf(dialog, early) == QStringLiteral("Upload finished"); }, step));
        earlyShown = statusOf(dialog, early);
        QVERIFY(runClockUntil([&] { return statusOf(dialog, late) == QStringLiteral("Upload finished"); }, step));
        lateShown = statusOf(dialog, late);
        boxButton(dialog, QDialogButtonBox::Close)->click();
    }));
    QCOMPARE(earlyShown, QStringLiteral("Upload finished"));
    QCOMPARE(lateShown, QStringLiteral("Upload finished"));
    // The backend must agree that the late upload is over, so the dialog did not merely show it as
    // finished.
    QVERIFY(!resultOf(uploads->isAcuUploading(second)));
}

// Opened for a request that failed before the dialog loaded: the row tells
// the failure, not a wait that no later notice would end.
void tst_UploadDialogs::aRequestEndedBeforeTheDialogShowsItsEnd()
{
    const QString name = QStringLiteral("Ended %1").arg(controllers);
    const int acu = addController(name, false);
    const auto request = startUpload({acu});
    QVERIFY(request.has_value());
    const auto uploads = facade<common::IUploadAPIService>();
    // The upload runs to its failure while no dialog is open, so no notice about it can reach the
    // one opened below.
    QVERIFY(runClockUntil([&] { return resultOf(uploads->getUploadStatus({acu})).value(acu).isEnded_; }));
    QString shown;
    QVERIFY(runMonitor(fixtures::Clerk, {request, {acu}}, [&](QDialog& dialog) {
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(dialog, name) >= 0, Patience);
        shown = statusOf(dialog, name);
        boxButton(dialog, QDialogButtonBox::Close)->click();
    }));
    QVERIFY2(shown.startsWith(QStringLiteral("Failed: ")), qPrintable(shown));
}

void tst_UploadDialogs::cancelAllAsksFirst_data()
{
    QTest::addColumn<int>("reply");
    QTest::newRow("yes") << int(QMessageBox::Yes);
    QTest::newRow("no") << int(QMessageBox::No);
}

// Cancel all asks; either way the dialog closes, and only Yes cancels.
void tst_UploadDialogs::cancelAllAsksFirst()
{
    QFETCH(int, reply);
    answer = QMessageBox::StandardButton(reply);
    const QString finishedName = QStringLiteral("Done %1").arg(controllers);
    const int done = addController(finishedName, true);
    // This upload is finished before the dialog opens. It gives the dialog an ended row which
    // cancelling all must leave alone.
    QVERIFY(startUpload({done}).has_value());
    const auto uploads = facade<common::IUploadAPIService>();
    QVERIFY(runClockUntil([&] { return !resultOf(uploads->isAcuUploading(done)); }));
    const QString name = QStringLiteral("Cancelled %1").arg(controllers);
    const int acu = addController(name, true);
    const auto request = startUpload({acu});
    QVERIFY(request.has_value());
    QString before, atClose, finishedAtClose;
    QVERIFY(runMonitor(fixtures::Clerk, {request, {acu}}, [&](QDialog& dialog) {
        before = statusOf(dialog, name);
        // An upload that had ended before is no cancelled one.
        QCOMPARE(statusOf(dialog, finishedName), QStringLiteral("Upload finished"));
        // finished is emitted while the dialog and its table still exist, which makes it the last
        // moment to read the rows. Once runMonitor has returned, the dialog can no longer be read.
        QObject::connect(&dialog, &QDialog::finished, [&] {
            atClose = statusOf(dialog, name);
            finishedAtClose = statusOf(dialog, finishedName);
        });
        boxButton(dialog, QDialogButtonBox::Cancel)->click();
    }));
    // The queue's thread may have begun the upload by the time the dialog reads it.
    QVERIFY2(before == QStringLiteral("Upload in queue, waiting...") || before == QStringLiteral("Upload started"),
             qPrintable(before));
    QCOMPARE(boxes.asked.size(), 1);
    QCOMPARE(boxes.asked.first().title, QStringLiteral("Upload in progress"));
    // Only the running upload is being cancelled; the dialog closes once
    // the backend has answered, which it may tell the row after.
    QCOMPARE(finishedAtClose, QStringLiteral("Upload finished"));
    if (reply == QMessageBox::Yes) {
        QVERIFY2(atClose == QStringLiteral("Cancelling...") || atClose == QStringLiteral("Upload canceled"),
                 qPrintable(atClose));
        QVERIFY(runClockUntil([&] { return !resultOf(uploads->isAcuUploading(acu)); }));
        // What waited for the controller still waits.
        bool waits = false;
        // A cancelled upload must not count as delivered, so the controller's entry has to be
        // there with changes that are not empty. The keys are entities and are compared by id.
        const auto pending = resultOf(uploads->getPendingChangeData());
        for (auto it = pending.cbegin(); it != pending.cend(); ++it)
            waits = waits || (it.key()->getId() == acu && !it.value().isEmpty());
        QVERIFY(waits);
    } else {
        QCOMPARE(atClose, before);
        QVERIFY(resultOf(uploads->isAcuUploading(acu)));
        // Lets the upload that was kept run out, so it does not go on into the next test.
        QVERIFY(runClockUntil([&] { return !resultOf(uploads->isAcuUploading(acu)); }));
    }
}

// Two controllers of one request: a row's cancel stops its own only, saying
// "Cancelling..." until the backend has answered.
void tst_UploadDialogs::aRowCancelsOnlyItsController()
{
    const QString first = QStringLiteral("First %1").arg(controllers);
    const QString second = QStringLiteral("Second %1").arg(controllers);
    const int a = addController(first, true);
    const int b = addController(second, true);
    const auto request = startUpload({a, b});
    QVERIFY(request.has_value());
    QString cancelling, cancelled, other;
    int rowsA = 0, rowsB = 0;
    QVERIFY(runMonitor(fixtures::Clerk, {request, {a, b}}, [&](QDialog& dialog) {
        QPushButton* cancel = nullptr;
        // The assignment inside the condition is repeated until the row and its shown cancel
        // button exist, so cancel is not null after this line.
        QTRY_VERIFY_WITH_TIMEOUT((cancel = rowCancel(dialog, first)), Patience);
        cancel->click();
        // Read straight after the click, because the wait on the next line lets the backend's
        // answer replace the text.
        cancelling = statusOf(dialog, first);
        QTRY_COMPARE_WITH_TIMEOUT(statusOf(dialog, first), QStringLiteral("Upload canceled"), Patience);
        QVERIFY(runClockUntil([&] { return statusOf(dialog, second) == QStringLiteral("Upload finished"); }));
        // Read again after the second upload has ended, so an end of the request that overwrote
        // this row would show.
        cancelled = statusOf(dialog, first);
        other = statusOf(dialog, second);
        rowsA = rowsNamed(dialog, first);
        rowsB = rowsNamed(dialog, second);
        boxButton(dialog, QDialogButtonBox::Close)->click();
    }));
    QCOMPARE(cancelling, QStringLiteral("Cancelling..."));
    QCOMPARE(boxes.asked.size(), 1);
    QCOMPARE(boxes.asked.first().title, QStringLiteral("Cancel upload"));
    QCOMPARE(cancelled, QStringLiteral("Upload canceled"));
    QCOMPARE(other, QStringLiteral("Upload finished"));
    QCOMPARE(rowsA, 1);
    QCOMPARE(rowsB, 1);
}

// The backend refuses the cancel (the clerk lost the right meanwhile): the
// row says so instead of "Upload canceled", and the upload goes on.
void tst_UploadDialogs::aFailedRowCancelShowsTheError()
{
    const QString name = QStringLiteral("Refused %1").arg(controllers);
    const int acu = addController(name, true);
    const auto request = startUpload({acu});
    QVERIFY(request.has_value());
    // Begun on the controller: nothing more happens to it until the clock
    // moves, so what the row says next is the cancel's answer.
    const auto uploads = facade<common::IUploadAPIService>();
    QTRY_COMPARE_WITH_TIMEOUT(resultOf(uploads->getUploadStatus({acu})).value(acu).message_,
                              QStringLiteral("Upload started"), Patience);
    QString shown;
    QVERIFY(runMonitor(fixtures::Clerk, {request, {acu}}, [&](QDialog& dialog) {
        QPushButton* cancel = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((cancel = rowCancel(dialog, name)), Patience);
        // The button was fetched while the clerk still had the right. The dialog therefore sends
        // the cancel, and the backend is the one to refuse it.
        setClerkLevel(Level::ReadAccess);
        cancel->click();
        // The row may say "Cancelling..." first, so the test waits for whatever replaces it and
        // compares that text after closing.
        QTRY_VERIFY_WITH_TIMEOUT(statusOf(dialog, name) != QStringLiteral("Cancelling..."), Patience);
        shown = statusOf(dialog, name);
        boxButton(dialog, QDialogButtonBox::Close)->click();
    }));
    QCOMPARE(shown, QStringLiteral("Cancel failed: Access denied"));
    QVERIFY(resultOf(facade<common::IUploadAPIService>()->isAcuUploading(acu)));
    setClerkLevel(Level::FullAccess);
    // Proves that the refused cancel did not stop the upload from ending, and leaves none running
    // for the next test.
    QVERIFY(runClockUntil([&] { return !resultOf(facade<common::IUploadAPIService>()->isAcuUploading(acu)); }));
}

void tst_UploadDialogs::aReaderGetsNoCancels()
{
    const QString name = QStringLiteral("Watched %1").arg(controllers);
    const int acu = addController(name, true);
    const auto request = startUpload({acu});
    QVERIFY(request.has_value());
    bool cancelAllShown = true, rowCancelShown = true;
    QString shown;
    // Opened without a request: the viewer sees the upload the clerk started, since watching needs
    // no more than ReadAccess.
    QVERIFY(runMonitor(Viewer, {}, [&](QDialog& dialog) {
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(dialog, name) >= 0, Patience);
        shown = statusOf(dialog, name);
        // Here the button stays in the box and is hidden, unlike OK in the delayed dialog, which a
        // reader's box does not contain.
        cancelAllShown = !boxButton(dialog, QDialogButtonBox::Cancel)->isHidden();
        rowCancelShown = rowCancel(dialog, name) != nullptr;
        boxButton(dialog, QDialogButtonBox::Close)->click();
    }));
    QVERIFY(!shown.isEmpty());
    QVERIFY(!cancelAllShown);
    QVERIFY(!rowCancelShown);
    const auto context = fixtures::ScreenFixture::openSession(Viewer)->getCallerContext();
    // Hiding the buttons is not the only guard, as the backend refuses the viewer's cancel too.
    QVERIFY(!failureOf(facade<common::IUploadAPIService>()->cancelUpload({acu}, context)).isEmpty());
    QVERIFY(runClockUntil([&] { return !resultOf(facade<common::IUploadAPIService>()->isAcuUploading(acu)); }));
}

// A controller registered a moment ago initialises on the clock: the upload
// asked for meanwhile reads as waiting, then runs to its end.
void tst_UploadDialogs::anUploadWaitsForTheControllersInitialisation()
{
    // Four digits here, where addController uses two: a counter of 23 gives "UP-0023", and plugIn
    // still takes 23 for the address.
    const QString serial = QStringLiteral("UP-%1").arg(++controllers, 4, 10, QLatin1Char('0')); // a registrable one
    plugIn(serial, true);
    common::ACUDiscoveryResponse found;
    found.serial_ = serial;
    found.ipAddress_ = QHostAddress(QStringLiteral("10.0.0.60"));
    found.netmask_ = QHostAddress(QStringLiteral("255.255.255.0"));
    found.gateway_ = QHostAddress(QStringLiteral("10.0.0.1"));
    found.protocol_ = 1;
    found.selected_ = true;
    // Registered through the settings service and not written to the store as in addController,
    // because it is the registration that makes the controller initialise.
    const auto settings =
        client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->get<common::ISettingsAPIService>();
    const auto registration = settings->registerControllers({found}, screens.clerk->getCallerContext());
    QCOMPARE(failureOf(registration), QString());
    // The result maps each serial to the id of the controller stored for it.
    const int acu = registration->result.value(serial);
    QString name;
    // The test did not choose this name, so it is looked up by id. Entries with another id leave
    // the name as it was, and an empty one afterwards means the controller was not found.
    for (const auto& stored : screens.stored<db::ACU>())
        name = stored->getId() == acu ? stored->getName() : name;
    QVERIFY(!name.isEmpty());
    // The clock has not moved since the registration, so the controller is still initialising and
    // the upload has to queue. For the same reason the status read in the dialog below does not
    // change in the meantime.
    const auto request = startUpload({acu});
    QVERIFY(request.has_value());
    QString waiting, ended;
    QVERIFY(runMonitor(fixtures::Clerk, {request, {acu}}, [&](QDialog& dialog) {
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(dialog, name) >= 0, Patience);
        waiting = statusOf(dialog, name);
        // Stops at a failure as well, so a failed upload ends the loop at once and the comparison
        // after the dialog shows its text.
        const auto over = [&] {
            const QString shown = statusOf(dialog, name);
            return shown == QStringLiteral("Upload finished") || shown.startsWith(QStringLiteral("Failed: "));
        };
        QVERIFY(runClockUntil(over, backend::DeviceSimulator::InitializationStepMs));
        ended = statusOf(dialog, name);
        boxButton(dialog, QDialogButtonBox::Close)->click();
    }));
    QCOMPARE(waiting, QStringLiteral("Upload in queue, waiting..."));
    QCOMPARE(ended, QStringLiteral("Upload finished"));
    // The simulator must hold a configuration for this serial, so the upload arrived at the device
    // and was not just reported as finished.
    QVERIFY(simulator().configuration(serial));
}

// Creates the application object and runs the private slots in the order of their declaration. The
// moc file is included below because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_MAIN(tst_UploadDialogs)
#include "tst_UploadDialogs.moc"
