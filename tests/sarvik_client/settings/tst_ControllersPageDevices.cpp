// The controllers page's reset and delete as they meet what the devices do:
// a controller that does not answer, or one that still holds events not
// stored yet. Opened from Settings > Controllers in the real main window over
// the in-process backend and its simulated controllers, driven by clicks, and
// judged by the boxes, the log, the task list and the store.
#include "LogCapture.h"
#include "MessageBoxAnswers.h"
#include "ProgramScreens.h"
#include "ScreenClicks.h"
#include "TestMetaTypes.h"

#include "settings/ControllersPage.h"

#include "helpers/uihelper.h"
#include "models/CustomRoles.h"
#include "session/ITaskRegistry.h"
#include "session/TaskEntry.h"
#include "text/ModalMessageBox.h"
#include "widgets/AdditionalToolButton.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IControllersPage.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUCurrentStatusRelation.h"
#include "sarvik/db/ACUStatus.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"

#include <QHostAddress>
#include <QMenu>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace sarvik;
using client::ModalMessageBox;
using Simulator = backend::DeviceSimulator;

namespace {

// Signs in for each page opening. It is a reference to the fixture's own string, not a copy.
const QString& Operator = fixtures::Clerk;
// Upper limit in milliseconds for each wait. The waits poll and end as soon as their condition
// holds, so a passing run rarely spends it.
constexpr int Patience = 20000;

// The key is taken from the page's interface type, so the right granted to the fixture below
// follows that type and not a text repeated here.
QString pageKey()
{
    return common::Privilege::of<common::IControllersPage>().getKey();
}

// Looked up in the injector at each call and dereferenced at once, so call it only after
// initTestCase() has started the program.
Simulator& simulator()
{
    return *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->simulator();
}

std::shared_ptr<client::core::ITaskRegistry> registry()
{
    return client::InjectorHelper::getInstance()->get<client::core::ITaskRegistry>();
}

// Compares the text in column 0 and returns the first match, or -1. Callers look the row up again
// at each use instead of keeping it, since a reload can move it.
int rowOf(QTableView* view, const QString& name)
{
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        if (view->model()->index(row, 0).data().toString() == name)
            return row;
    }
    return -1;
}

} // namespace

// One program run serves all the test functions. They share the store, the simulator and the
// controller "Gate", so each one has to leave "Gate" answering and initialized for the next.
class tst_ControllersPageDevices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void aSilentControllerIsNotResetAndTheBoxSaysWhy();
    void aResetWaitsForAControllerThatStopsAnswering();
    void deleteTellsOfEventsNotStoredYet_data();
    void deleteTellsOfEventsNotStoredYet();

private:
    // Stored with its status, as the backend links it, and on the simulated network.
    void addController(const QString& name, const QString& serial, const char* address);
    // Reads the store again at each call, so it can be polled. A null result means no stored
    // controller has this serial, which is how the delete test sees that the row is gone.
    std::shared_ptr<db::ACU> storedBySerial(const QString& serial);
    client::ControllersPage* openPageOn(const QString& name);
    bool clickMore(client::ControllersPage& page, const QString& text);
    QTableView* table(client::ControllersPage& page)
    {
        return page.findChild<QTableView*>(QStringLiteral("tableView"));
    }

    // A member, so that the scenario file stays on disk as long as the test object lives.
    QTemporaryDir scenarioDir;
    fixtures::ScreenFixture screens{{{pageKey(), int(db::AdminPrivilegeAccessLevel::FullAccess)}}};
    // Holds on to screens, so it must be declared after it: members are built in this order and
    // destroyed in the reverse one.
    fixtures::ProgramScreens program{screens};
    // Answers Yes to the boxes and records them, which lets the clicks run on without a person to
    // close a modal box.
    fixtures::MessageBoxAnswers questions{QMessageBox::Yes};
};

void tst_ControllersPageDevices::initTestCase()
{
    // No demonstration network: the test plugs in the controllers it needs.
    QVERIFY(scenarioDir.isValid());
    QFile scenario(scenarioDir.filePath(QStringLiteral("network.json")));
    QVERIFY(scenario.open(QIODevice::WriteOnly));
    scenario.write(R"({"controllers": []})");
    scenario.close();
    // Must be set before program.start(), so that the backend started there finds the empty
    // network.
    qputenv("VEXA_SIM_SCENARIO", scenario.fileName().toLocal8Bit());
    program.start();
    // Without a started program there is no store or simulator for addController() to fill.
    if (!screens.isStarted())
        return;
    addController(QStringLiteral("Gate"), QStringLiteral("M2-0A01"), "10.0.0.5");
}

void tst_ControllersPageDevices::cleanupTestCase()
{
    // The runner is static and outlives this object, so none may be left behind.
    client::AdditionalToolButton::setMenuRunner({});
    program.stop();
}

void tst_ControllersPageDevices::init()
{
    // Runs before each test function and each data row, so that the titles compared later are
    // those of the current one only.
    questions.asked.clear();
}

void tst_ControllersPageDevices::cleanup()
{
    // Runs after a failed check too, so the next test opens its page from a closed main window.
    program.closeMainWindow();
}

// Puts the same controller in two places, the store and the simulator. The serial ties them
// together, and the tests use it to address both.
void tst_ControllersPageDevices::addController(const QString& name, const QString& serial, const char* address)
{
    backend::StoreEntityService& store = screens.store();
    auto acu = std::static_pointer_cast<db::ACU>(store.create(db::EntityType::ACU));
    acu->setName(name);
    acu->setSerial(serial);
    acu->setIsActive(true);
    // Starts out initialized, so a flag still true means that no reset began, and one that comes
    // back to true means that a reset finished.
    acu->setIsInitialized(true);
    acu->setUdpPort(4000);
    auto status = std::static_pointer_cast<db::ACUStatus>(store.create(db::EntityType::ACUStatus));
    auto data = std::make_shared<common::DataSet>();
    data->addEntities({acu}, common::DataSet::createdTag + db::ACU::typeName);
    data->addEntities({status}, common::DataSet::createdTag + db::ACUStatus::typeName);
    // The relation takes the status id first and the controller id second. Both entities and their
    // link go into one data set, so they are persisted in a single call.
    data->addRelations(
        {common::RelationWithKeys(std::make_shared<db::ACUCurrentStatusRelation>(), status->getId(), acu->getId())},
        common::DataSet::createdTag);
    store.persistDataSet(data);
    Simulator::NetworkController device;
    device.status.info.serial = serial;
    // The type is the first two characters of the serial: "M2-0A01" gives "M2".
    device.status.info.type = serial.left(2);
    // The closing 4000 repeats the UDP port stored above; change the two together.
    device.status.info.network = {QHostAddress(QString::fromLatin1(address)), QHostAddress(QStringLiteral("255.0.0.0")),
                                  QHostAddress(QStringLiteral("10.0.0.1")), 4000};
    simulator().addController(device);
}

std::shared_ptr<db::ACU> tst_ControllersPageDevices::storedBySerial(const QString& serial)
{
    for (const auto& acu : screens.stored<db::ACU>()) {
        if (acu->getSerial() == serial)
            return acu;
    }
    return nullptr;
}

// The page opened with the controller's row selected.
client::ControllersPage* tst_ControllersPageDevices::openPageOn(const QString& name)
{
    auto* page = program.openLoadedPage<client::ControllersPage>(Operator, QStringLiteral("Settings"),
                                                                 QStringLiteral("Controllers"));
    if (!page)
        return nullptr;
    QTableView* view = table(*page);
    // Waits for the row and for an enabled view, since a disabled view ignores clicks. The row is
    // searched again at each poll because the model may still be filling.
    if (!QTest::qWaitFor([&] { return rowOf(view, name) >= 0 && view->isEnabled(); }, Patience))
        return nullptr;
    fixtures::clickRow(view, view->model()->index(rowOf(view, name), 2));
    // The page's commands act on the selection, so anything but exactly one selected row counts as
    // a failure and gives null.
    return view->selectionModel()->selectedRows().size() == 1 ? page : nullptr;
}

// Picks an entry of the page's extra menu without showing it: the runner stands in for the popup
// and returns the action to trigger. The result is false if the button is absent, or the entry is
// absent or disabled.
bool tst_ControllersPageDevices::clickMore(client::ControllersPage& page, const QString& text)
{
    auto* more = page.findChild<client::AdditionalToolButton*>();
    if (!more)
        return false;
    bool picked = false;
    // The lambda holds references to locals of this call, so it must be removed before the
    // function returns, as is done right after the click.
    client::AdditionalToolButton::setMenuRunner([&](QMenu& menu, const QPoint&) -> QAction* {
        for (QAction* action : menu.actions()) {
            if (action->text() == text && action->isEnabled()) {
                picked = true;
                return action;
            }
        }
        return nullptr;
    });
    QTest::mouseClick(more, Qt::LeftButton);
    client::AdditionalToolButton::setMenuRunner({});
    return picked;
}

void tst_ControllersPageDevices::aSilentControllerIsNotResetAndTheBoxSaysWhy()
{
    const QString serial = QStringLiteral("M2-0A01");
    simulator().setReachable(serial, false);
    // A failed check returns from the function at once; the guard still makes the shared
    // controller answer again for the next test.
    const auto answersAgain = qScopeGuard([&] { simulator().setReachable(serial, true); });
    LogCapture log;
    client::ControllersPage* page = openPageOn(QStringLiteral("Gate"));
    QVERIFY(page);
    QVERIFY(clickMore(*page, QStringLiteral("Reset and upload")));
    // The whole list is compared: the confirmation first, then the error, and no other box.
    QTRY_COMPARE_WITH_TIMEOUT(questions.titles(), (QStringList{"Reset controllers?", "Error"}), Patience);
    const QString why = QStringLiteral("The controller \"Gate\" (M2-0A01) does not answer: it is not reset.");
    const QString text = questions.asked.last().text;
    QVERIFY2(text == QStringLiteral("Unable to reset and upload the selected controllers.\n") + why, qPrintable(text));
    // Exactly one line, so a refusal logged twice fails as well.
    QCOMPARE(log.containing(why).size(), 1);
    QVERIFY(storedBySerial(serial)->getIsInitialized());
}

// Silent while it initialises, the controller has not received its
// configuration: the page and the task wait for it until it answers.
void tst_ControllersPageDevices::aResetWaitsForAControllerThatStopsAnswering()
{
    const QString serial = QStringLiteral("M2-0A01");
    const auto answersAgain = qScopeGuard([&] { simulator().setReachable(serial, true); });
    client::ControllersPage* page = openPageOn(QStringLiteral("Gate"));
    QVERIFY(page);
    // Counted before the click, because tasks of earlier tests may still be listed; the new one is
    // measured against this number.
    const int tasks = registry()->getTasks().size();
    QVERIFY(clickMore(*page, QStringLiteral("Reset and upload")));
    // The controller may fall silent only once its initialization is under way. Silent before
    // that, it would be refused as in the test above. The progress is optional, so it is checked
    // before it is read.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const auto progress = simulator().operationProgress(serial, Simulator::Operation::Initialization);
            return progress && progress->state == Simulator::OperationState::Running && progress->percent > 0;
        }(),
        Patience);
    // Capturing starts before the controller goes silent, so the line cannot be missed.
    LogCapture log;
    simulator().setReachable(serial, false);
    QTRY_COMPARE_WITH_TIMEOUT(
        log.containing(QStringLiteral("The reset controller M2-0A01 does not answer: it has not received its "
                                      "configuration"))
            .size(),
        1, Patience);
    QTableView* view = table(*page);
    // Finds the row afresh at each call, so the polling below follows the model through reloads.
    const auto warning = [&] {
        return view->model()->index(rowOf(view, QStringLiteral("Gate")), 0).data(client::WarningTextRole).toString();
    };
    QTRY_COMPARE_WITH_TIMEOUT(warning(),
                              QStringLiteral("Controller is not yet initialized: it does not answer. Its reset waits "
                                             "for it and uploads its configuration once it answers."),
                              Patience);
    QTRY_COMPARE_WITH_TIMEOUT(registry()->getTasks().size(), tasks + 1, Patience);
    const auto entry = registry()->getTasks().last();
    QCOMPARE(entry->getTaskName(), QStringLiteral("Reset controller: M2-0A01"));
    // An unfinished task shows that the reset is waiting, not given up.
    QVERIFY(!entry->getTask()->isEnded());

    simulator().setReachable(serial, true);
    // Success is read only after the end, when the result is settled. The stored flag and the
    // page's warning can follow later, so each has its own wait.
    QTRY_VERIFY_WITH_TIMEOUT(entry->getTask()->isEnded(), Patience);
    QVERIFY(entry->isSuccessful());
    QTRY_VERIFY_WITH_TIMEOUT(storedBySerial(serial)->getIsInitialized(), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(warning(), QString(), Patience);
}

void tst_ControllersPageDevices::deleteTellsOfEventsNotStoredYet_data()
{
    // The answer to the second box is the only input; the test derives the controller and the
    // expected outcome from it.
    QTest::addColumn<QMessageBox::StandardButton>("answered");
    QTest::newRow("kept") << QMessageBox::No;
    QTest::newRow("deleted") << QMessageBox::Yes;
}

// A silent controller keeps its events: deleted, it loses them, which the
// operator is told and asked first.
void tst_ControllersPageDevices::deleteTellsOfEventsNotStoredYet()
{
    QFETCH(QMessageBox::StandardButton, answered);
    const bool deleted = answered == QMessageBox::Yes;
    const QString serial = QStringLiteral("M2-0E0%1").arg(deleted ? 8 : 9);
    const QString name = QStringLiteral("Wing %1").arg(serial.right(1));
    addController(name, serial, deleted ? "10.0.6.8" : "10.0.6.9");
    simulator().setReachable(serial, false); // what it keeps is never collected
    QList<Simulator::BufferedEvent> kept;
    // Sequences 1 to 3 make three events, the number that the box and the log line must both name.
    for (quint64 sequence = 1; sequence <= 3; ++sequence)
        kept << Simulator::BufferedEvent{
            sequence, std::nullopt,
            Simulator::LiveEvent{serial, Simulator::LiveEventKind::Tamper, 0, 0, QDateTime::currentDateTime()}};
    simulator().keepUnstored(serial, kept);
    LogCapture log;
    fixtures::MessageBoxAnswers asked([&](const ModalMessageBox::Request& request) {
        // The general warning is always accepted, or the second box would never come; only that
        // one gets the row's answer.
        return request.title == QLatin1String("Events not stored yet") ? answered : QMessageBox::Yes;
    });
    client::ControllersPage* page = openPageOn(name);
    QVERIFY(page);
    auto* bar = page->findChild<client::SmartToolBar*>();
    QToolButton* remove = bar ? bar->getToolButton(client::uihelper::Delete2) : nullptr;
    QVERIFY(remove);
    // The button is waited for, as it may be enabled a little after the row is selected.
    QTRY_VERIFY_WITH_TIMEOUT(remove->isEnabled(), Patience);
    QTest::mouseClick(remove, Qt::LeftButton);

    QTRY_COMPARE_WITH_TIMEOUT(asked.titles(), (QStringList{"Warning", "Events not stored yet"}), Patience);
    QCOMPARE(asked.asked.last().text,
             QStringLiteral("These controllers hold events that are not stored yet; deleted, they lose them:\n"
                            "%1 - %2: 3 events\n\nDelete them all the same?")
                 .arg(name, serial));
    // With No as the default, pressing Enter without reading keeps the controller and its events.
    QCOMPARE(asked.asked.last().defaultButton, QMessageBox::No);
    // Built once for both rows: it must be absent after No and appear exactly once after Yes.
    const QString lost =
        QStringLiteral("The controller \"%1\" (%2) is deleted while it holds events not stored yet: 3 are lost.")
            .arg(name, serial);
    if (!deleted) {
        // Answered No, the page sent nothing: its row stays, as the store's.
        QVERIFY(rowOf(table(*page), name) >= 0);
        QVERIFY(storedBySerial(serial));
        QVERIFY(log.containing(lost).isEmpty());
        return;
    }
    // The deletion reaches the store some time after the click, so both its effect and its log
    // line are polled.
    QTRY_VERIFY_WITH_TIMEOUT(!storedBySerial(serial), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(log.containing(lost).size(), 1, Patience);
}

QTEST_MAIN(tst_ControllersPageDevices)
#include "tst_ControllersPageDevices.moc"
