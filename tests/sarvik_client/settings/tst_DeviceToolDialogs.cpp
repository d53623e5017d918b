// The controller password and time synchronisation dialogs as the settings
// page opens them, over three controllers and a terminal, one of them
// silent: each row follows its device's confirmation or times out, the
// devices hold the digest or the server's time, and the digest leaves the
// backend only as a mask.
#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "ProgramHarness.h"
#include "ProgramScreens.h"
#include "ScreenPicture.h"
#include "text/ModalMessageBox.h"
#include "injection/InjectorHelper.h"
#include "session/IAuthContext.h"
#include "session/ISettingsCache.h"
#include "settings/PasswordDialog.h"
#include "settings/TimeSyncDialog.h"
#include "ui/UIFactory.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/devices/SimClock.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IPasswordDialog.h"
#include "sarvik/common/ui/ISettingsPage.h"
#include "sarvik/common/ui/ITimeSyncDialog.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/SettingsData.h"
#include "sarvik/db/WorktimeTerminal.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QtTest>

using namespace sarvik;
using backend::DeviceSimulator;
using client::ModalMessageBox;
using Device = backend::DeviceGateway::Device;
using Kind = backend::DeviceGateway::DeviceKind;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

// Opens the main window in the tests where the commands are allowed; the refusal test uses Reader
// instead.
const QString& Operator = fixtures::Clerk;
// Added in initTestCase with read access to the same page.
const QString Reader = QStringLiteral("reader");
// An upper bound in milliseconds, not a pause: the waits that take it return as soon as their
// condition holds, so a large value costs time only when a test fails.
constexpr int Patience = 20000;
// The prefix matters too: initTestCase makes every serial that starts with "VX" a Vx controller,
// and the password test expects that row to read "Porvane ACU".
const QString Silent = QStringLiteral("VX-0003");

// Both operators get their access level under this key, full for the fixture's own and read for
// Reader, so the tests differ in the level alone.
QString pageKey()
{
    return common::Privilege::of<common::ISettingsPage>().getKey();
}

// Gives the 16 raw bytes, the form the commands take and the devices hold. The stored setting
// holds the same digest as 32 hex digits, so comparing with storedDigest() needs toHex() first.
QByteArray md5(const QByteArray& text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Md5);
}

// The pointer from the injector is dropped on return, so the reference is good only while the
// running program keeps the runtime. Fetch it anew where it is needed rather than storing it.
backend::BackendRuntime& runtime()
{
    return *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>();
}

DeviceSimulator& network()
{
    return *runtime().simulator();
}

// The session's own, as a screen passes it.
common::CallerContext callerContext()
{
    return client::InjectorHelper::getInstance()->get<client::core::IAuthContext>()->getCallerContext();
}

// Serial -> status, as the table shows them.
QMap<QString, QString> statuses(QTableView* view)
{
    QMap<QString, QString> rows;
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row)
        rows.insert(model->index(row, 2).data().toString(), model->index(row, 3).data().toString());
    return rows;
}

// Serial -> status of the rows the view was told changed since the spy began,
// read when each change was told.
QMap<QString, QString> toldRows(const QSignalSpy& changes, QTableView* view)
{
    QMap<QString, QString> rows;
    const QAbstractItemModel* model = view->model();
    for (const auto& change : changes) {
        // The first two arguments of dataChanged are the top left and bottom right index, both
        // inclusive: a change from row 0 to row 3 yields four entries.
        const int first = change.at(0).toModelIndex().row();
        const int last = change.at(1).toModelIndex().row();
        for (int row = first; row <= last; ++row)
            rows.insert(model->index(row, 2).data().toString(), model->index(row, 3).data().toString());
    }
    return rows;
}

// Names exactly the four devices the dialogs should list. As whole maps are compared, a row for
// M2-0005 or WT-0006 would fail the test just as a wrong status would.
QMap<QString, QString> allRows(const QString& status)
{
    return {{"M2-0001", status}, {"M2-0002", status}, {Silent, status}, {"WT-0004", status}};
}

QMap<QString, QString> doneButSilent(const QString& done)
{
    // Inserting under a key that is already there replaces its value, so the map keeps its four
    // rows and only the silent one reads differently.
    auto rows = allRows(done);
    rows.insert(Silent, QStringLiteral("Failed: Timeout"));
    return rows;
}

// Runs a task of the facades on a worker and waits for its end; its failure, or "".
QString failureOfUnmanaged(const std::shared_ptr<qorb::common::AsyncTask>& task)
{
    task->runUnmanaged();
    // The wait keeps processing events, so whatever the worker posts to this thread while it runs
    // is still delivered.
    if (!QTest::qWaitFor([&] { return task->isEnded(); }, Patience))
        return QStringLiteral("still running");
    if (task->isFinished())
        return {};
    try {
        task->throwStoredException();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    // Reached if the task did not finish but has no exception to throw; the text keeps the result
    // from looking like success.
    return QStringLiteral("failed");
}

} // namespace

class tst_DeviceToolDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Qt Test runs the slots in the order they are declared, and this one has to meet a store
    // without a password: it expects the dialog to open on "No password". It leaves the digest of
    // "abc" behind, so a test placed after it must set up the password it needs.
    void thePasswordReachesTheDevicesAndOnlyAMaskLeaves();
    void noPasswordStoresTheEmptySetting();
    void anOlderTimerFailsOnlyItsOwnRows();
    void theTimeIsSetOnOpening();
    void aReaderIsRefusedAndTold();

private:
    // Opens the dialog as the settings page does and runs the steps in it
    // once its rows are listed.
    template <typename I, typename Dialog>
    bool run(std::function<void(Dialog&, QTableView*)> steps);
    // The setting as the store holds it, in hex and not masked. A missing row and a row without a
    // value both give the empty string.
    QString storedDigest();
    // An unknown serial gives 0.
    int idOf(const QString& serial) const { return ids.value(serial); }

    // A member, so that the directory outlives initTestCase: the environment variable set there
    // points to a file in it.
    QTemporaryDir scenarioDir;
    // Declared before program, which is built on it; members are destroyed in reverse order, so
    // the program goes first.
    fixtures::ScreenFixture screens{{{pageKey(), int(Level::FullAccess)}}};
    fixtures::ProgramScreens program{screens};
    // What setting 0 held when each question was asked.
    QStringList storedWhenAsked;
    // Called when a message box would open, and answers Ok in its place. It reads the store at
    // that very moment, so entry n of storedWhenAsked belongs to question n and shows whether the
    // digest was stored before the user was told.
    fixtures::MessageBoxAnswers questions{[this](const ModalMessageBox::Request&) {
        storedWhenAsked << storedDigest();
        return QMessageBox::Ok;
    }};
    // Serial -> id in the store, needed to send a device's confirmation by hand.
    QMap<QString, int> ids;
};

void tst_DeviceToolDialogs::initTestCase()
{
    QVERIFY(scenarioDir.isValid());
    QFile scenario(scenarioDir.filePath(QStringLiteral("network.json")));
    QVERIFY(scenario.open(QIODevice::WriteOnly));
    // An empty network, so the simulated devices are just those added below. Closing the file
    // writes it out, and the variable is set before the program starts so that the scenario is in
    // place by then.
    scenario.write(R"({"controllers": []})");
    scenario.close();
    qputenv("VEXA_SIM_SCENARIO", scenario.fileName().toLocal8Bit());
    program.start();
    // The rest works on the started program's store and simulator.
    if (!screens.isStarted())
        return;
    screens.addOperator(Reader, {{pageKey(), int(Level::ReadAccess)}});

    // Three controllers and a terminal get the commands; an inactive
    // controller and an uninitialised terminal are not listed.
    struct Row
    {
        QString serial;
        bool terminal;
        bool listed;
    };
    // The unlisted two are left out for different reasons: M2-0005 is initialised but not active,
    // WT-0006 is active but not initialised. Each thus checks one condition on its own.
    const QList<Row> rows{{"M2-0001", false, true}, {"M2-0002", false, true},  {Silent, false, true},
                          {"WT-0004", true, true},  {"M2-0005", false, false}, {"WT-0006", true, false}};
    backend::StoreEntityService& store = screens.store();
    auto set = std::make_shared<common::DataSet>();
    QMap<QString, std::shared_ptr<db::Entity>> made;
    for (const Row& row : rows) {
        std::shared_ptr<db::Entity> entity;
        if (row.terminal) {
            auto terminal =
                std::static_pointer_cast<db::WorktimeTerminal>(store.create(db::EntityType::WorktimeTerminal));
            terminal->setName(QStringLiteral("Terminal ") + row.serial);
            terminal->setSerial(row.serial);
            terminal->setIsActive(true);
            // For a terminal, listed decides the initialised flag; for a controller below it
            // decides the active one.
            terminal->setIsInitialized(row.listed);
            terminal->setTerminalType(db::WorktimeTerminalTerminalType::Attendance);
            // Unlisted devices join the network as well, so a command sent to one by mistake would
            // leave a digest or a changed clock to be found.
            network().addTerminal(row.serial);
            entity = terminal;
        } else {
            auto acu = std::static_pointer_cast<db::ACU>(store.create(db::EntityType::ACU));
            acu->setName(QStringLiteral("Controller ") + row.serial);
            acu->setSerial(row.serial);
            acu->setIsActive(row.listed);
            acu->setIsInitialized(true);
            acu->setAcuType(row.serial.startsWith("VX") ? db::ACUAcuType::Vx : db::ACUAcuType::M2);
            DeviceSimulator::NetworkController controller;
            controller.status.info.serial = row.serial;
            network().addController(controller);
            entity = acu;
        }
        // The tag joins the created mark with the entity's type name, so controllers and terminals
        // go into the set under separate tags and are persisted in one call.
        set->addEntities({entity}, common::DataSet::createdTag + entity->getTypeName());
        made.insert(row.serial, entity);
    }
    const auto stored = store.persistDataSet(set);
    // The result maps, for each type, the id an entity had before to the one it got in the store.
    // Where no new id is given, the lookup falls back to the entity's own, so idOf() has a value
    // for each serial made here.
    for (auto it = made.begin(); it != made.end(); ++it)
        ids.insert(it.key(), stored.value(it.value()->getType()).value(it.value()->getId(), it.value()->getId()));
    // Only the confirmation is withheld. The device still takes commands: the password test finds
    // the new digest in it although its row times out.
    network().setConfirms(Silent, false);
}

void tst_DeviceToolDialogs::cleanupTestCase()
{
    program.stop();
}

void tst_DeviceToolDialogs::init()
{
    // The answers object serves all the tests, so counts such as "one question asked" hold only if
    // each test starts from empty lists.
    questions.asked.clear();
    storedWhenAsked.clear();
}

void tst_DeviceToolDialogs::cleanup()
{
    // Runs after a failed test too, so the next one does not find the window of another operator
    // open.
    program.closeMainWindow();
}

QString tst_DeviceToolDialogs::storedDigest()
{
    for (const auto& row : screens.stored<db::SettingsData>()) {
        if (row->getKey() == db::SettingsDataKey::ControllerPasswordDigest)
            return row->getValue().value_or(QString());
    }
    return QString();
}

// The steps are registered before the dialog is opened, because exec() returns only once the
// dialog is closed, and it is the registered code that closes it. The outer wait covers a callback
// that comes after openDialog() has returned.
template <typename I, typename Dialog>
bool tst_DeviceToolDialogs::run(std::function<void(Dialog&, QTableView*)> steps)
{
    bool ran = false;
    ::inNextDialog<Dialog>(
        [&](Dialog& dialog) {
            // The keyword template is needed because the type of dialog depends on a template
            // parameter.
            steps(dialog, dialog.template findChild<QTableView*>(QStringLiteral("tableView")));
            ran = true;
            dialog.close();
        },
        [](Dialog& dialog) { return dialog.isInitialized(); });
    // Set after exec() has returned, so the wait below ends only when the modal loop is over.
    bool closed = false;
    client::UIFactory::openDialog<I>(this, {}, [&closed](I* dialog) {
        QDialog* window = dialog->dialog();
        window->setWindowTitle(QStringLiteral("Tool"));
        window->setModal(true);
        window->exec();
        closed = true;
    });
    return QTest::qWaitFor([&] { return closed; }, Patience) && ran;
}

void tst_DeviceToolDialogs::thePasswordReachesTheDevicesAndOnlyAMaskLeaves()
{
    QVERIFY(program.openMainWindow(Operator));
    const bool done =
        run<common::IPasswordDialog, client::PasswordDialog>([&](client::PasswordDialog& dialog, QTableView* view) {
            SCREEN_CHILD(QRadioButton, noPassword, &dialog, "noPasswordRadio");
            SCREEN_CHILD(QRadioButton, usePassword, &dialog, "passwordRadio");
            SCREEN_CHILD(QLineEdit, entry, &dialog, "passwordEdit");
            SCREEN_CHILD(QPushButton, save, &dialog, "saveButton");
            SCREEN_CHILD(QLabel, error, &dialog, "errorLabel");
            QCOMPARE(statuses(view), allRows(QStringLiteral("Idle")));
            // Controllers first, then the terminal, each with its own kind of type.
            const QAbstractItemModel* rows = view->model();
            QCOMPARE(rows->index(3, 0).data().toString(), QStringLiteral("Terminal WT-0004"));
            QCOMPARE(rows->index(3, 1).data().toString(), QStringLiteral("Attendance terminal"));
            QCOMPARE(rows->index(2, 1).data().toString(), QStringLiteral("Porvane ACU"));
            QVERIFY(noPassword->isChecked());
            QVERIFY(!entry->isEnabled());

            QTest::mouseClick(usePassword, Qt::LeftButton);
            QVERIFY(entry->isEnabled());
            QCOMPARE(entry->echoMode(), QLineEdit::Password);
            // Two characters are refused and three accepted. The refused text stays in the field,
            // so the single "c" typed further down makes it "abc".
            QTest::keyClicks(entry, QStringLiteral("ab"));
            QTest::mouseClick(save, Qt::LeftButton);
            QCOMPARE(error->text(), QStringLiteral("Password is too short"));
            QCOMPARE(statuses(view), allRows(QStringLiteral("Idle")));

            QTest::keyClicks(entry, QStringLiteral("c"));
            // Started after the refused attempt, so it records only what this save tells the view.
            QSignalSpy sending(view->model(), &QAbstractItemModel::dataChanged);
            QTest::mouseClick(save, Qt::LeftButton);
            // The clear text goes as soon as it is hashed.
            QVERIFY(entry->text().isEmpty());
            // With no error the label holds a single blank, not an empty text.
            QCOMPARE(error->text(), QStringLiteral(" "));
            // Checked with no wait after the click: the rows must change within the click itself,
            // before any device can answer.
            QCOMPARE(toldRows(sending, view), allRows(QStringLiteral("Sending password...")));
            QSignalSpy confirmed(view->model(), &QAbstractItemModel::dataChanged);
            // The view is told of every confirmed row as it is confirmed, not
            // only with the silent one's time-out.
            const auto toldConfirmed = [&] {
                const auto told = toldRows(confirmed, view);
                return told.value("M2-0001") == QStringLiteral("Password set")
                    && told.value("M2-0002") == QStringLiteral("Password set")
                    && told.value("WT-0004") == QStringLiteral("Password set");
            };
            // Half the time-out is the point of this check: the confirmed rows must be told well
            // before the silent row's time-out could refresh the view for them.
            QTRY_VERIFY_WITH_TIMEOUT(toldConfirmed(), client::PasswordDialog::TimeoutMs / 2);
            QCOMPARE(statuses(view).value(Silent), QStringLiteral("Sending password..."));
            QTRY_COMPARE_WITH_TIMEOUT(statuses(view), doneButSilent(QStringLiteral("Password set")), Patience);
            QTRY_COMPARE_WITH_TIMEOUT(questions.asked.size(), 1, Patience);
            // A confirmation after the time-out changes nothing.
            emit runtime().get<common::ISettingsAPIService>()->getMeta()->passwordSet(idOf(Silent));
            QTest::qWait(50);
            QCOMPARE(statuses(view).value(Silent), QStringLiteral("Failed: Timeout"));
            takeScreenPicture(&dialog, QStringLiteral("password_dialog"));
        });
    QVERIFY(done);
    const QString hex = QString::fromLatin1(md5("abc").toHex());
    QCOMPARE(questions.asked.first().title, QStringLiteral("Settings updated"));
    // Told only once the backend had stored the digest.
    QCOMPARE(storedWhenAsked.first(), hex);
    // The silent controller is among them: its row failed for want of a confirmation, not because
    // the command was lost.
    for (const auto& device : {Device{Kind::Controller, "M2-0001"}, Device{Kind::Controller, "M2-0002"},
                               Device{Kind::Controller, Silent}, Device{Kind::Terminal, "WT-0004"}})
        QCOMPARE(network().passwordDigest(device), md5("abc"));
    // Both are on the network but not listed, so nothing may have reached them.
    QVERIFY(network().passwordDigest({Kind::Controller, "M2-0005"}).isEmpty());
    QVERIFY(network().passwordDigest({Kind::Terminal, "WT-0006"}).isEmpty());

    // Elsewhere the setting reads only as a mask: the service, the session's
    // cache, and a client's attempt to write it is refused.
    const auto key = db::SettingsDataKey::ControllerPasswordDigest;
    const auto settings = ProgramHarness::facade<common::ISettingsService>();
    const auto read = settings->getValues({key});
    // The result may be read only after this, since the helper waits for the task's end.
    QCOMPARE(failureOfUnmanaged(read), QString());
    QCOMPARE(read->result.value(key), QVariant(QStringLiteral("********")));
    const auto cache = client::InjectorHelper::getInstance()->get<client::core::ISettingsCache>();
    // Waited for, as the cache need not have caught up with the store yet.
    QTRY_COMPARE_WITH_TIMEOUT(cache->getValue(key), QVariant(QStringLiteral("********")), Patience);
    // Any failure text will do here; the next line shows that the refused write left the digest as
    // it was.
    QVERIFY(!failureOfUnmanaged(settings->setValues({{key, QString()}}, {}, false)).isEmpty());
    QCOMPARE(storedDigest(), hex);
}

void tst_DeviceToolDialogs::noPasswordStoresTheEmptySetting()
{
    QVERIFY(program.openMainWindow(Operator));
    const auto settingsApi = ProgramHarness::facade<common::ISettingsAPIService>();
    // Stored through the service and not the dialog, so that the dialog finds a password when it
    // opens.
    QCOMPARE(failureOfUnmanaged(settingsApi->setDevicePassword(md5("old"), callerContext())), QString());
    const bool done =
        run<common::IPasswordDialog, client::PasswordDialog>([&](client::PasswordDialog& dialog, QTableView* view) {
            SCREEN_CHILD(QRadioButton, noPassword, &dialog, "noPasswordRadio");
            SCREEN_CHILD(QRadioButton, usePassword, &dialog, "passwordRadio");
            SCREEN_CHILD(QLineEdit, entry, &dialog, "passwordEdit");
            // A stored password is there but never shown.
            QVERIFY(usePassword->isChecked());
            QVERIFY(entry->text().isEmpty());
            QTest::mouseClick(noPassword, Qt::LeftButton);
            QVERIFY(!entry->isEnabled());
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(statuses(view), doneButSilent(QStringLiteral("Password set")), Patience);
            QTRY_COMPARE_WITH_TIMEOUT(questions.asked.size(), 1, Patience);
        });
    QVERIFY(done);
    // "No password" has two forms: the setting is stored empty, while the devices get the digest
    // of an empty text, as the next line expects.
    QCOMPARE(storedWhenAsked.first(), QString());
    QCOMPARE(network().passwordDigest({Kind::Terminal, "WT-0004"}), md5(QByteArray()));

    // The next time the dialog opens on "No password".
    QVERIFY((run<common::IPasswordDialog, client::PasswordDialog>([](client::PasswordDialog& dialog, QTableView*) {
        QVERIFY(dialog.findChild<QRadioButton*>(QStringLiteral("noPasswordRadio"))->isChecked());
        QVERIFY(!dialog.findChild<QLineEdit*>(QStringLiteral("passwordEdit"))->isEnabled());
    })));
}

// The silent device stays waiting for the second send after the first
// send's timer has fired, and fails only with the second's.
void tst_DeviceToolDialogs::anOlderTimerFailsOnlyItsOwnRows()
{
    QVERIFY(program.openMainWindow(Operator));
    const bool done =
        run<common::IPasswordDialog, client::PasswordDialog>([&](client::PasswordDialog& dialog, QTableView* view) {
            SCREEN_CHILD(QRadioButton, noPassword, &dialog, "noPasswordRadio");
            SCREEN_CHILD(QPushButton, save, &dialog, "saveButton");
            QTest::mouseClick(noPassword, Qt::LeftButton);
            QElapsedTimer sinceFirst;
            sinceFirst.start();
            QTest::mouseClick(save, Qt::LeftButton);
            // Puts the two sends 1500 ms apart, so there is a span in which the first timer has
            // fired and the second has not.
            QTest::qWait(1500);
            QTest::mouseClick(save, Qt::LeftButton);
            // Taken after the second click, so it is no earlier than the start of that send's
            // timer.
            const qint64 second = sinceFirst.elapsed();
            QTRY_COMPARE_WITH_TIMEOUT(statuses(view).value("M2-0001"), QStringLiteral("Password set"), Patience);
            // Timers fire late, never early: past 3 s the first one has had
            // its turn, and the second's is still ahead.
            QTest::qWait(int(std::max<qint64>(0, client::PasswordDialog::TimeoutMs + 300 - sinceFirst.elapsed())));
            // On a slow machine the wait may end after the second timer is due as well. The row
            // could then rightly have failed, so the check is made only while the second time-out
            // still lies ahead.
            if (sinceFirst.elapsed() < second + client::PasswordDialog::TimeoutMs)
                QCOMPARE(statuses(view).value(Silent), QStringLiteral("Sending password..."));
            QTRY_COMPARE_WITH_TIMEOUT(statuses(view), doneButSilent(QStringLiteral("Password set")), Patience);
            // Each of the two saves brings its own message.
            QTRY_COMPARE_WITH_TIMEOUT(questions.asked.size(), 2, Patience);
        });
    QVERIFY(done);
}

void tst_DeviceToolDialogs::theTimeIsSetOnOpening()
{
    // Sets three clocks 90 minutes, or 5,400,000 ms, behind. M2-0005 is not listed and serves as
    // the control: its clock must still be wrong at the end.
    for (const auto& device :
         {Device{Kind::Controller, "M2-0001"}, Device{Kind::Terminal, "WT-0004"}, Device{Kind::Controller, "M2-0005"}})
        network().setClockOffset(device, -90 * 60 * 1000);
    QVERIFY(program.openMainWindow(Operator));
    const bool done =
        run<common::ITimeSyncDialog, client::TimeSyncDialog>([&](client::TimeSyncDialog& dialog, QTableView* view) {
            // Opening alone sends: no entry, no button.
            QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("saveButton")));
            // Confirmations may already have come in by the time the steps run, so either status
            // is right here.
            const auto shown = statuses(view);
            QVERIFY2(shown.value("M2-0001") == "Sending time..." || shown.value("M2-0001") == "Time set",
                     qPrintable(shown.value("M2-0001")));
            QTRY_COMPARE_WITH_TIMEOUT(statuses(view), doneButSilent(QStringLiteral("Time set")), Patience);
            takeScreenPicture(&dialog, QStringLiteral("time-sync-dialog"));
        });
    QVERIFY(done);
    const QDateTime now = runtime().clock()->now();
    // Up to five seconds either way are allowed, for the time that passes between the setting and
    // the reading.
    for (const auto& device : {Device{Kind::Controller, "M2-0001"}, Device{Kind::Terminal, "WT-0004"}})
        QVERIFY(qAbs(network().deviceTime(device).msecsTo(now)) < 5000);
    // The silent one keeps its offset; the clock runs on between the two reads.
    const qint64 behind = network().deviceTime({Kind::Controller, "M2-0005"}).msecsTo(now);
    QVERIFY2(qAbs(behind - 90 * 60 * 1000) < 5000, qPrintable(QString::number(behind)));
    // Unlike the password, a time that was set brings no message.
    QVERIFY(questions.asked.isEmpty());
}

// A reader may open the tools, but the facades refuse both commands and
// each dialog says so; nothing is stored or sent.
void tst_DeviceToolDialogs::aReaderIsRefusedAndTold()
{
    // Put straight into the simulated device, past the backend, so that a send which got through
    // would be seen to overwrite it.
    network().setDevicePassword({Kind::Controller, "M2-0001"}, md5("kept"), {});
    const QString before = storedDigest();
    QVERIFY(program.openMainWindow(Reader));
    const auto settingsApi = ProgramHarness::facade<common::ISettingsAPIService>();
    // The services are called directly first, so the refusal is shown not to depend on the
    // dialogs.
    QVERIFY(!failureOfUnmanaged(settingsApi->setDevicePassword(md5("abc"), callerContext())).isEmpty());
    QVERIFY(!failureOfUnmanaged(settingsApi->syncDevicesTime()).isEmpty());

    QVERIFY((run<common::IPasswordDialog, client::PasswordDialog>([&](client::PasswordDialog& dialog, QTableView*) {
        QTest::mouseClick(dialog.findChild<QRadioButton*>(QStringLiteral("passwordRadio")), Qt::LeftButton);
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("passwordEdit")), QStringLiteral("abcd"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
        // The steps must not return before the message has come, because the dialog is closed
        // right after them.
        QTRY_COMPARE_WITH_TIMEOUT(questions.asked.size(), 1, Patience);
    })));
    QVERIFY((run<common::ITimeSyncDialog, client::TimeSyncDialog>([&](client::TimeSyncDialog&, QTableView*) {
        QTRY_COMPARE_WITH_TIMEOUT(questions.asked.size(), 2, Patience);
    })));
    // The list keeps the order of asking: entry 0 comes from the password dialog, entry 1 from the
    // time dialog.
    QCOMPARE(questions.asked.at(0).title, QStringLiteral("Error"));
    QCOMPARE(questions.asked.at(0).text, QStringLiteral("Unable to set password."));
    QCOMPARE(questions.asked.at(1).title, QStringLiteral("Error"));
    QCOMPARE(questions.asked.at(1).text, QStringLiteral("Unable to set the devices' time."));
    QCOMPARE(storedDigest(), before);
    QCOMPARE(network().passwordDigest({Kind::Controller, "M2-0001"}), md5("kept"));
}

QTEST_MAIN(tst_DeviceToolDialogs)
#include "tst_DeviceToolDialogs.moc"
