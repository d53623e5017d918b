// The controller datasheet as the operator meets it: opened from Settings >
// Controllers (and from an event's row menu) in the real main window over the in-process backend and its
// simulated controller, read from its real widgets, kept current by what
// reaches the store, and judged by what reached the simulator and the store.
#include "ContainerMenuServices.h"
#include "ControllerDatasheetFixture.h"
#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "ProgramHarness.h"
#include "ProgramScreens.h"
#include "ScreenClicks.h"
#include "ScreenPicture.h"
#include "StubComponents.h"

#include "helpers/ACUHelper.h"
#include "text/AsyncMessageBox.h"
#include "helpers/EventHelper.h"
#include "text/ModalMessageBox.h"
#include "session/IAlertsManager.h"
#include "settings/BatteryTestDiagram.h"
#include "settings/ControllerDatasheetVexa.h"
#include "settings/DoorDataLineWidget.h"
#include "ui/ReloadOnChange.h"
#include "ui/UIFactory.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/ui/IControllerEditorDialog.h"
#include "sarvik/common/ui/IDoorDatasheet.h"
#include "sarvik/common/ui/ITypedDialogBase.h"
#include "sarvik/common/ui/ITypedDockableWidgetBase.h"
#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUStatus.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/BatteryTest.h"
#include "sarvik/db/DeviceCommunicationStatus.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/PowerSupplyUnit.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"
#include "openers/AcuOpeners.h"

#include <QHostAddress>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

using namespace sarvik;
using namespace controllerdatasheet;
using client::ModalMessageBox;
using common::DataSet;
using Level = db::AdminPrivilegeAccessLevel;
using PowerSupplyChange = std::function<void(db::PowerSupplyUnit&)>;
// Makes the std::function storable in a QVariant, which is how Qt Test keeps a data column. It has
// to stand at global scope and before addColumn and QFETCH use the type in powerSupplyAsStored.
Q_DECLARE_METATYPE(PowerSupplyChange)

namespace {

// Bound by reference, so no copy of the fixture's string is made during static initialisation.
const QString& Operator = fixtures::Clerk;
// This account gets read access to the controllers page in initTestCase: enough to open the sheet,
// not enough to switch a relay or open the editor.
const QString Reader = QStringLiteral("reader");
// An account stored without a single privilege. It serves to have an opening refused and to make a
// running sheet's reload fail.
const QString Outsider = QStringLiteral("outsider");
// The serial ties the stored controller to the simulated device. Both are set up with it, and live
// events, relay states and reachability are addressed by it, so it must stay the same in both
// places.
const QString GateSerial = QStringLiteral("M2-0A01");

// Stands in for the controller editor: remembers its arguments and closes as soon as it shows.
class EditorStand
    : public QDialog,
      public stubs::Unchanged<
          common::ITypedDialogBase<common::IControllerEditorDialog, common::details::IControllerEditorDialogMeta>>
{
public:
    // The parameter hides the member of the same name. The initialiser moves the parameter into
    // the const member, which then stays unchanged until showEvent() records it.
    explicit EditorStand(QMap<QString, QVariant> arguments) : arguments(std::move(arguments)) {}

    void initialize() override
    {
        // Emitted from the event loop and not from inside initialize(), so a caller that connects
        // right after the call still gets the signal. With this as context the timer does nothing
        // if the dialog is deleted first.
        QTimer::singleShot(0, this, [this] { emit signalObject()->initializationFinished(); });
    }
    QDialog* dialog() override { return this; }
    void setWindowFocus() override {}

    // Static because a dialog closes by itself and may be gone when the test looks. The list
    // outlives the dialogs, so a test has to clear it before it counts.
    static inline QList<QMap<QString, QVariant>> opened;
    const QMap<QString, QVariant> arguments;

protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        // Recorded on showing and not on construction, so an entry proves that the dialog really
        // came up.
        opened << arguments;
        // Rejecting waits for the next turn of the event loop. Done directly in the show event, it
        // would hide a dialog run with exec() before its loop had started, and nothing would end
        // that loop.
        QTimer::singleShot(0, this, [this] { reject(); });
    }
};

// Stands in for the door datasheet, which is built elsewhere: it never loads.
class DoorSheetStand : public QWidget, public stubs::Unchanged<common::ITypedDockableWidgetBase<common::IDoorDatasheet>>
{
public:
    void initialize() override {}
    void initializeDocked() override {}
    // Neither continuation is called, so nothing that waits for a save of this stand would go on.
    void save(TaskContinuation, TaskContinuation) override {}
    void revert() override {}
    QWidget* widget() override { return this; }
    QString getContainerTitle() override { return {}; }
    bool needContainerHeader() override { return false; }
    bool needContainerButtonbox() override { return false; }
    // A null task means there is nothing to run; the same holds for reloadData() and persist().
    TaskPtr loadData() override { return nullptr; }
    TaskPtr reloadData() override { return nullptr; }
    TaskPtr persist() override { return nullptr; }
    // Lets the stand close without a question when cleanup() closes the main window.
    bool canClose() override { return true; }
    void setContainer(QWidget*) override {}
    void setWindowFocus() override {}
    void setDoorId(int, bool) override {}
    // The id given to setDoorId() is dropped, so this says nothing about the door asked for. The
    // tests read the id from the arguments kept in doorSheets.
    int getDoorId() const override { return 0; }
};

} // namespace

// Qt Test runs the slots in the order of their declaration, with init() and cleanup() around each
// test and each data row. The store lives on from one to the next: a test that changes Gate puts
// it back with a scope guard or leaves the change to those after it. The first test expects one
// former battery test, so it must run before aNewBatteryTestBecomesTheLatest adds a third test for
// good.
class tst_ControllerDatasheet : public QObject, public ControllerDatasheetFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void opensFromTheControllersPageWithWhatIsStored();
    void theEventMenuOpensIt();
    void doorLinesOpenTheDoorSheetInRelayCodeOrder();
    void oneDoorInAlertMarksTheDoors();
    void editorButtonsOpenTheirStage_data();
    void editorButtonsOpenTheirStage();
    void powerSupplyAsStored_data();
    void powerSupplyAsStored();
    void activateReachesTheControllerAndTheIndicatorFollows();
    void aFailedRelayRequestIsToldAndFreesTheButton();
    void aNewBatteryTestBecomesTheLatest();
    void aTamperChangesTheTick();
    void anotherSessionsChangeReloadsOnce();
    void aFailedReloadIsToldAndTheNextNoticeReloads();
    void aRemovedControllerLosesItsButtons();
    void withoutFullAccessNoRelayNorEditorAndTheFacadeRefuses();
    void sheetsWithoutTheControllerCloseWithOneMessage_data();
    void sheetsWithoutTheControllerCloseWithOneMessage();
    void otherMakersAndMissingPowerSupplies();

private:
    fixtures::AsyncMessageBoxAnswers notes; // the sheet's non-blocking messages
    fixtures::MessageBoxAnswers boxes; // its modal ones
    // Arguments of the door sheets opened in the current test, in order of opening. The factory
    // row set in initTestCase appends to it and init() empties it.
    QList<QMap<QString, QVariant>> doorSheets;
    // Ids of the stored controllers. Gate has everything, Plain has no power supply and no doors,
    // Foreign has only a power supply of another maker. They are 0 until initTestCase has stored
    // them.
    int gate = 0, plain = 0, foreign = 0;
    int gateStatus = 0, gatePsu = 0, front = 0, back = 0;
};

// Builds the data shared by the tests. If a check fails here, Qt Test runs none of the test
// functions, so they can rely on the ids being set.
void tst_ControllerDatasheet::initTestCase()
{
    QVERIFY(scenarioDir.isValid());
    QFile scenario(scenarioDir.filePath(QStringLiteral("network.json")));
    QVERIFY(scenario.open(QIODevice::WriteOnly));
    // An empty network: the one simulated device is added by hand below, after the controller it
    // stands for has been stored.
    scenario.write(R"({"controllers": []})");
    scenario.close();
    // The variable must be set before program.start(), because the backend starts inside this same
    // process. The file is closed by then, so its content is on disk.
    qputenv("VEXA_SIM_SCENARIO", scenario.fileName().toLocal8Bit());
    program.start();
    // A failed check inside start() leaves only start() itself. Without this return the lines
    // below would go on to use a backend that is not running.
    if (!screens.isStarted())
        return;
    screens.addOperator(Reader, {{pageKey(), int(Level::ReadAccess)}});
    screens.addOperator(Outsider, {});

    gate = storeController(QStringLiteral("Gate"), GateSerial, [](db::ACU& acu) {
        acu.setIpAddress(int(ip("10.0.0.5")));
        acu.setLastKnownIpAddress(int(ip("10.0.0.7")));
        acu.setNetmask(int(ip("255.255.255.0")));
        acu.setGateway(int(ip("10.0.0.1")));
        acu.setComment(QStringLiteral("Behind the guard house"));
        // Only input 1 and relay 1 are configured. The first test therefore expects the second
        // relay's row and the second input's wrapper to stay hidden, and the second input's
        // indicator to read "na".
        acu.setAuxInput1Config(1);
        acu.setAuxRelay1Config(1);
    });
    // Gate is the only controller stored so far, so the loop can find no status but Gate's. Run
    // after Plain and Foreign are stored, it might keep the id of another controller's status.
    for (const auto& status : screens.stored<db::ACUStatus>())
        gateStatus = status->getId();
    update<db::ACUStatus>(gateStatus, [](db::ACUStatus& status) {
        status.setCommunicationStatus(db::DeviceCommunicationStatus::Reliable);
        status.setAuxInput1State(true);
    });
    gatePsu = storePowerSupply(gate, true);
    // Two tests a week apart. The one of 8 March is the latest and fills the main fields, this one
    // becomes the single former line.
    storeBatteryTest(gatePsu, QDateTime(QDate(2026, 3, 1), QTime(3, 0)), db::BatteryTestResult::Passed,
                     {12800, 12600, 12400, 12300, 12200, 12100});
    // The sheet words result 12 as "High internal resistance" and marks it as a warning, which the
    // first test checks. The older test passed, so a sheet that took the wrong one as the latest
    // would show.
    storeBatteryTest(gatePsu, QDateTime(QDate(2026, 3, 8), QTime(3, 0)), db::BatteryTestResult(12),
                     {13000, 12900, 12800, 12700, 12600, 12500, 12400, 12300, 12200, 12100, 12000, 11900});

    // Back (relay code 1) with reader 3, Front (code 2) with readers 1 and 2.
    auto set = std::make_shared<DataSet>();
    auto frontDoor = created<db::Door>(*set);
    frontDoor->setName(QStringLiteral("Front"));
    // Front is created first but has the higher relay code. Order of creation and order of relay
    // code thus differ, and the door test can tell which of them the sheet follows.
    frontDoor->setPrimaryRelayCode(2);
    auto backDoor = created<db::Door>(*set);
    backDoor->setName(QStringLiteral("Back"));
    backDoor->setPrimaryRelayCode(1);
    for (int number = 1; number <= 3; ++number) {
        auto reader = created<db::Reader>(*set);
        auto relation = std::make_shared<db::ReaderACURelation>();
        relation->setNumber(number);
        // A door has no link of its own to the controller here: it is reached through its readers.
        // Front is therefore found twice, by readers 1 and 2, and the sheet has to merge the two.
        link(*set, relation, reader->getId(), gate);
        link(*set, std::make_shared<db::DoorReaderRelation>(), (number < 3 ? frontDoor : backDoor)->getId(),
             reader->getId());
    }
    // Doors, readers and links are stored as one set, so no reader is in the store without its
    // door and controller.
    screens.store().persistDataSet(set);
    front = frontDoor->getId();
    back = backDoor->getId();

    // Stored without a change function, so it keeps what storeController() sets: no notes, no
    // auxiliary settings. The last test needs it that bare.
    plain = storeController(QStringLiteral("Plain"), QStringLiteral("VX-0B02"));
    foreign = storeController(QStringLiteral("Foreign"), QStringLiteral("SD-0C03"));
    // The false sets this supply apart from Gate's, stored with true: the sheet calls it "Non
    // Sarvik PSU" and offers no battery tests for it.
    storePowerSupply(foreign, false);

    backend::DeviceSimulator::NetworkController device;
    device.status.info.serial = GateSerial;
    device.status.info.mac = QStringLiteral("00:11:22:33:0A:01");
    device.status.info.type = QStringLiteral("M2");
    // It answers from another address than the stored one.
    device.status.info.network = {QHostAddress(QStringLiteral("10.0.0.7")), QHostAddress(QStringLiteral("255.0.0.0")),
                                  QHostAddress(QStringLiteral("10.0.0.1")), 4000};
    simulator().addController(device);

    // Replaces the factory's row for the door datasheet for the whole run. The lambda holds this,
    // which stays valid because the program is stopped in cleanupTestCase(), before the test
    // object goes.
    client::UIFactory::dockableWidgetBindings[typeid(common::IDoorDatasheet)] =
        [this](client::UIFactory::WidgetTaskManager*, const qorb::any& pack) -> common::IDockableWidgetBase* {
        // The cast must name exactly the tuple type the factory packs, or any_cast fails. If the
        // arguments of dockable widgets change, this line has to change with them.
        doorSheets << std::get<0>(qorb::any_cast<std::tuple<QMap<QString, QVariant>, bool, QWidget*>>(pack));
        return new DoorSheetStand;
    };
    // Started last, so what was logged while the program came up and the data was stored is not
    // held against the first test.
    keepMessages();
}

void tst_ControllerDatasheet::cleanupTestCase()
{
    // The keeping of messages ends before the program does, so what is logged while it shuts down
    // is not collected.
    stopKeepingMessages();
    program.stop();
}

void tst_ControllerDatasheet::init()
{
    notes.asked.clear();
    boxes.asked.clear();
    doorSheets.clear();
    // Called for its effect, the result is dropped: it takes away what was logged between two
    // tests, so that cleanup() judges just the messages of this one.
    loggedMessages();
}

// Runs after a failed test as well, so sheets and main window do not leak into the next one. The
// sheets go first, while the window that holds them still exists.
void tst_ControllerDatasheet::cleanup()
{
    closeSheets();
    program.closeMainWindow();
    // Every caller goes through AcuOpeners::openACUDatasheet, which logs this when no row builds the sheet.
    const QStringList messages = loggedMessages();
    // A check that fails in cleanup() fails the test just run, so each test also asserts that
    // nothing was logged, without a line of its own for it.
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
}

void tst_ControllerDatasheet::opensFromTheControllersPageWithWhatIsStored()
{
    auto* sheet = openFromPage(Operator, QStringLiteral("Gate"));
    QVERIFY(sheet);
    // The title is a label of the window around the sheet, which is why it is looked up from
    // window() and not from the sheet.
    QCOMPARE(sheet->window()->findChild<QLabel*>(QStringLiteral("pageLabel"))->text(),
             QStringLiteral("Controller datasheet - Gate"));
    // Made tall enough for the picture to show the sheet in full; the short wait lets the layout
    // settle at the new size.
    sheet->window()->resize(1000, 1500);
    QTest::qWait(50);
    takeScreenPicture(sheet->window(), QStringLiteral("controller-datasheet"));
    // This product line's sheet has no evacuation area and no type.
    for (const char* hidden :
         {"evacuationAreaHeader", "evacuationAreaLabel", "controllerTypeHeader", "controllerTypeLabel", "relay2Header",
          "relay2Label", "relay2ActiveIndicator", "auxInpu2ActionsWrapper", "controllerTickLabel", "batteryTestTick"})
        QVERIFY2(!shown(sheet, hidden), hidden);
    for (const char* visible : {"ipNotMatchingIcon", "notesLabel", "relay1Activate", "relay1Deactivate",
                                "controllerSettingsButton", "doorSettingsButton", "powerSupplySettingsButton"})
        QVERIFY2(shown(sheet, visible), visible);

    const QList<QPair<const char*, QString>> texts{
        {"serialLabel", GateSerial},
        {"fwVersionLabel", "Not yet provided"},
        {"tamperInfoLabel", "Never tampered"},
        {"notesLabel", "Behind the guard house"},
        {"ipLabel", "10.0.0.5"},
        {"netmaskLabel", "255.255.255.0"},
        {"controllerPortLabel", "4000"},
        {"servicePortLabel", "4001"},
        {"statusLabel", "Reliable"},
        {"inputLabel", "12.3 V"},
        {"ch1CurrentLabel", "1.28 A"},
        {"batteryCapacityLabel", "7 Ah"},
        {"batteryStatusLabel", "Charged"},
        {"batteryEstimatedLifetimeLabel", "02:43"},
        {"powerOutageLabel", "Never"},
        {"batteryTestFrequencyLabel", "Every week"},
        {"lastTestStatusLabel", "High internal resistance"},
        {"psuSerial", "PSU-77"},
    };
    // text() finds a label by its object name, so renaming a widget in the sheet breaks the row
    // here and not the build.
    for (const auto& [name, expected] : texts)
        QCOMPARE(text(sheet, name), expected);
    QCOMPARE(label(sheet, "ipNotMatchingIcon")->toolTip(),
             QStringLiteral("Controller seems to be at address: 10.0.0.7"));
    QCOMPARE(styleOf(sheet, "statusIndicatorLabel", "connection"), QStringLiteral("Reliable"));
    // The three values of an indicator side by side: input 1 is configured and active, input 2 is
    // not configured, relay 1 is configured but off. So "failed" on a relay means no more than
    // off.
    QCOMPARE(styleOf(sheet, "input1ActiveIndicator", "indicator"), QStringLiteral("ok"));
    QCOMPARE(styleOf(sheet, "input2ActiveIndicator", "indicator"), QStringLiteral("na"));
    QCOMPARE(styleOf(sheet, "relay1ActiveIndicator", "indicator"), QStringLiteral("failed"));
    // This tick is in the hidden list above and still carries its state. The test reads the style
    // property, which does not depend on the widget being visible.
    QCOMPARE(styleOf(sheet, "batteryTestTick", "batteryStatus"), QStringLiteral("warning"));
    QCOMPARE(styleOf(sheet, "lastTestStatusIndicator", "indicator"), QStringLiteral("warning"));
    QCOMPARE(styleOf(sheet, "auxDataTickLabel", "auxStatus"), QStringLiteral("ok"));
    // The older test is the one former line, whose heading shows only from two on.
    QCOMPARE(layoutWidgets(sheet, "formerTestsLayout").size(), 1);
    QVERIFY(!shown(sheet, "formerTestLabel"));
}

// The row menu of an event's controller, as the event lists and the monitoring dock show it.
void tst_ControllerDatasheet::theEventMenuOpensIt()
{
    QVERIFY(program.openMainWindow(Operator));
    // The callable opens the menu and the helper picks the entry by its text. The result tells
    // whether the entry was there at all, so a missing entry fails here and not later as a missing
    // sheet.
    const bool offered = fixtures::chooseInMenuOpenedBy(QStringLiteral("Controller datasheet"), [&] {
        // Only the list of controllers is filled, with Gate as its one pair of id and name. The
        // event, door and other arguments stay empty, so the entry must depend on the controller
        // alone.
        client::EventContextMenu::showContextMenu(fixtures::containerMenuServices(), {}, {}, {},
                                                  {{gate, QStringLiteral("Gate")}}, QPoint(20, 20), QString(), false,
                                                  QString());
    });
    QVERIFY(offered);
    auto* sheet = shownSheet();
    QVERIFY(sheet);
    QCOMPARE(text(sheet, "controllerNameLabel"), QStringLiteral("Gate"));
}

void tst_ControllerDatasheet::doorLinesOpenTheDoorSheetInRelayCodeOrder()
{
    auto* sheet = openFromPage(Operator, QStringLiteral("Gate"));
    QVERIFY(sheet);
    // Front's two readers give it one line.
    const QList<QWidget*> lines = layoutWidgets(sheet, "doorInfoLayout");
    QCOMPARE(lines.size(), 2);
    // The lines are opened in the order of the layout, so the order in doorSheets is the order in
    // which the operator sees the doors.
    for (QWidget* line : lines) {
        auto* door = qobject_cast<client::DoorDataLineWidget*>(line);
        QVERIFY(door);
        // A line without its own datasheet button is opened by calling the method. Either way the
        // request passes through the factory row that fills doorSheets.
        if (auto* button = door->findChild<QPushButton*>(QStringLiteral("datasheetButton")))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            door->openDoorDatasheet();
    }
    QTRY_COMPARE_WITH_TIMEOUT(doorSheets.size(), 2, Patience);
    // Back has relay code 1 and Front code 2, so Back comes first although it was created second.
    QCOMPARE(doorSheets.at(0).value(QStringLiteral("doorId")).toInt(), back);
    QCOMPARE(doorSheets.at(1).value(QStringLiteral("doorId")).toInt(), front);
    QCOMPARE(styleOf(sheet, "doorDataTickLabel", "doorStatus"), QStringLiteral("noAlert"));
}

// The alert is the program's own: a forced door the controller reports, for
// an operator who sees alerts.
void tst_ControllerDatasheet::oneDoorInAlertMarksTheDoors()
{
    QVERIFY(program.openMainWindow(fixtures::Warden));
    const auto alerts = client::InjectorHelper::getInstance()->get<client::core::IAlertsManager>();
    // The alerts manager has to be listening to the store before the event is raised, or the alert
    // could pass unseen.
    QVERIFY(fixtures::ProgramScreens::alertsFollowTheStore());
    QVERIFY(simulator().raiseLiveEvent(
        {GateSerial, backend::DeviceGateway::LiveEventKind::ForcedOpen, back, 0, QDateTime::currentDateTime()}));
    // The sheet is opened only once the manager knows of the alert. Opened earlier, it could be
    // filled with "noAlert" and the check below would depend on timing.
    QTRY_VERIFY_WITH_TIMEOUT(alerts->hasAlertsOnDoor(back), Patience);
    client::AcuOpeners::openACUDatasheet(gate, QStringLiteral("Gate"), {});
    auto* sheet = shownSheet();
    QVERIFY(sheet);
    QCOMPARE(styleOf(sheet, "doorDataTickLabel", "doorStatus"), QStringLiteral("hasAlert"));
    QCOMPARE(label(sheet, "doorDataTickLabel")->toolTip(), QStringLiteral("Several doors are in alert"));
}

void tst_ControllerDatasheet::editorButtonsOpenTheirStage_data()
{
    QTest::addColumn<QString>("button");
    // The page id the editor is expected to be given; it decides where the editor opens.
    QTest::addColumn<QString>("stage");
    QTest::newRow("controller") << "controllerSettingsButton"
                                << "controller_settings";
    QTest::newRow("doors") << "doorSettingsButton"
                           << "door_config";
    QTest::newRow("power supply") << "powerSupplySettingsButton"
                                  << "power_supply";
}

void tst_ControllerDatasheet::editorButtonsOpenTheirStage()
{
    QFETCH(QString, button);
    QFETCH(QString, stage);
    // A reference to the factory's own static table: the assignment below takes effect in the
    // running program, and the guard has to undo it.
    auto& rows = client::UIFactory::dialogBindings;
    const auto previous = rows[typeid(common::IControllerEditorDialog)];
    // The guard holds the old row by value and also runs when a check returns early. Otherwise
    // later tests would still get the stand in place of the editor.
    const auto restore = qScopeGuard([&rows, previous] { rows[typeid(common::IControllerEditorDialog)] = previous; });
    rows[typeid(common::IControllerEditorDialog)] = [](const qorb::any& pack) {
        return static_cast<common::IDialogBase*>(
            new EditorStand(std::get<0>(qorb::any_cast<std::tuple<QMap<QString, QVariant>>>(pack))));
    };
    EditorStand::opened.clear();
    auto* sheet = openFromPage(Operator, QStringLiteral("Gate"));
    QVERIFY(sheet);
    SCREEN_CHILD(QPushButton, settings, sheet, button);
    QVERIFY(!settings->accessibleName().isEmpty());
    QTest::mouseClick(settings, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(EditorStand::opened.size(), 1, Patience);
    // The whole map is compared, so an argument too many fails the test as much as a wrong id or
    // page.
    QCOMPARE(EditorStand::opened.first(),
             (QMap<QString, QVariant>{{QStringLiteral("id"), gate}, {QStringLiteral("pageId"), stage}}));
    // The stand closes from a timer. The test waits until the factory has forgotten the dialog, so
    // it does not reach into cleanup() or into the next row.
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);
}

void tst_ControllerDatasheet::powerSupplyAsStored_data()
{
    using Change = PowerSupplyChange;
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("shows");
    QTest::addColumn<QString>("indicator"); // of the field's indicator, when it has one
    QTest::addColumn<QString>("supplyTip"); // of the power-supply tick
    const QString fine = QStringLiteral("Power supply operational");
    // Voltages are stored in millivolts and both limits belong to the good range: 10000 and 14000
    // are still "ok".
    QTest::newRow("input at 10.0 V") << Change([](auto& p) { p.setInputVoltage(10000); }) << "inputLabel"
                                     << "10.0 V"
                                     << "ok" << fine;
    QTest::newRow("input at 14.0 V") << Change([](auto& p) { p.setInputVoltage(14000); }) << "inputLabel"
                                     << "14.0 V"
                                     << "ok" << fine;
    // One millivolt under the limit. 9.999 V is rounded to "10.0 V", the same text as in the good
    // row, so only the indicator and the tooltip can tell the two apart. 14001 does the same at
    // the upper end.
    QTest::newRow("input below") << Change([](auto& p) { p.setInputVoltage(9999); }) << "inputLabel"
                                 << "10.0 V"
                                 << "failed"
                                 << "Voltage error";
    QTest::newRow("input above") << Change([](auto& p) { p.setInputVoltage(14001); }) << "inputLabel"
                                 << "14.0 V"
                                 << "failed"
                                 << "Voltage error";
    // The fault is on channel 3 while the row looks at channel 1, whose indicator must stay "ok".
    // The tick speaks for the whole supply and reports it.
    QTest::newRow("overcurrent on channel 3 alone")
        << Change([](auto& p) { p.setChannel3Status(3); }) << "ch1CurrentLabel"
        << "1.28 A"
        << "ok"
        << "Overcurrent";
    // Two faults at once: channel 1 has an overcurrent and channel 2 is at 9.0 V. The tooltip has
    // room for one, and the voltage error wins.
    QTest::newRow("overcurrent and a voltage error") << Change([](auto& p) {
        p.setChannel1Status(3);
        p.setChannel2Voltage(9000);
    }) << "ch1CurrentLabel"
                                                     << "1.28 A"
                                                     << "failed"
                                                     << "Voltage error";
    QTest::newRow("AC error") << Change([](auto& p) { p.setAcError(true); }) << "inputLabel"
                              << "12.3 V"
                              << "ok"
                              << "AC error";
    // A stored 0 stands for no estimate and not for a backup time of zero. The empty indicator
    // column means that the field has none and the check is skipped.
    QTest::newRow("no estimate") << Change([](auto& p) { p.setEstimatedBackupTime(0); })
                                 << "batteryEstimatedLifetimeLabel"
                                 << "(Estimation not available)"
                                 << "" << fine;
    QTest::newRow("no battery") << Change([](auto& p) { p.setBatteryStatus(db::PowerSupplyUnitBatteryStatus(1)); })
                                << "batteryVoltageLabel"
                                << "N/A"
                                << "na" << fine;
    // Day 8 lies past the seven days of the week and is shown as no schedule at all.
    QTest::newRow("not scheduled") << Change([](auto& p) { p.setTestBatteryDayOfWeek(8); })
                                   << "batteryTestScheduleLabel"
                                   << "not scheduled"
                                   << "" << fine;
    QTest::newRow("every third week") << Change([](auto& p) { p.setTestBatteryFrequency(3); })
                                      << "batteryTestFrequencyLabel"
                                      << "Every 3 weeks"
                                      << "" << fine;
    const QDateTime from(QDate(2026, 2, 3), QTime(10, 0));
    // The start is captured by value because the change runs later, in the test itself, when this
    // function has long returned. 90 seconds from 10:00:00 end at 10:01:30 and read "1 mins 30
    // secs"; the end is shown as a time without its date.
    QTest::newRow("outage of 90 s") << Change([from](auto& p) {
        p.setLastPowerOutageFrom(from);
        p.setLastPowerOutageTo(from.addSecs(90));
    }) << "powerOutageLabel"
                                    << QStringLiteral("%1 - %2 [1 mins 30 secs]")
                                           .arg(from.toString(common::DateTimeFormats::defaultDateTimeFormat),
                                                QTime(10, 1, 30).toString(
                                                    common::DateTimeFormats::defaultTimeFormatSeconds))
                                    << "" << fine;
    // Only the start is set. An outage without an end is taken as lasting and shown with "still".
    QTest::newRow("outage still on")
        << Change([from](auto& p) { p.setLastPowerOutageFrom(from); }) << "powerOutageLabel"
        << QStringLiteral("%1 - still").arg(from.toString(common::DateTimeFormats::defaultDateTimeFormat)) << ""
        << fine;
}

// Each row changes the stored power supply; the sheet shows it after its reload.
void tst_ControllerDatasheet::powerSupplyAsStored()
{
    using Change = PowerSupplyChange;
    QFETCH(Change, change);
    QFETCH(QString, field);
    QFETCH(QString, shows);
    QFETCH(QString, indicator);
    QFETCH(QString, supplyTip);
    // The sheet is open before the supply changes, so the values can reach it only by way of the
    // store's notice and a reload.
    auto* sheet = openDirectly(Operator, gate, QStringLiteral("Gate"));
    QVERIFY(sheet);
    // Puts the supply back even when a check fails, so each row starts from the same values and
    // not from those of the row before.
    const auto restore = qScopeGuard([&] { update<db::PowerSupplyUnit>(gatePsu, powerSupplyDefaults); });
    update<db::PowerSupplyUnit>(gatePsu, change);
    // Kept in a variable because the waiting macro evaluates text() again and again; the pointer
    // from constData() is valid only as long as the array lives.
    const QByteArray name = field.toLatin1();
    QTRY_COMPARE_WITH_TIMEOUT(text(sheet, name.constData()), shows, Patience);
    const QMap<QString, const char*> indicators{{"inputLabel", "inputVoltageIndicator"},
                                                {"ch1CurrentLabel", "ch1CurrentIndicator"},
                                                {"batteryVoltageLabel", "batteryVoltageIndicator"}};
    // Some rows change nothing but the indicators and the tick.
    QTRY_COMPARE_WITH_TIMEOUT(label(sheet, "powerSupplyTick")->toolTip(), supplyTip, Patience);
    // Fields without an indicator are not in the map, and value() would return a null name for
    // them. The empty column keeps them out.
    if (!indicator.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(styleOf(sheet, indicators.value(field), "indicator"), indicator, Patience);
}

void tst_ControllerDatasheet::activateReachesTheControllerAndTheIndicatorFollows()
{
    auto* sheet = openFromPage(Operator, QStringLiteral("Gate"));
    QVERIFY(sheet);
    QCOMPARE(styleOf(sheet, "relay1ActiveIndicator", "indicator"), QStringLiteral("failed"));
    SCREEN_CHILD(QPushButton, activate, sheet, "relay1Activate");
    QTest::mouseClick(activate, Qt::LeftButton);
    // The checks follow the path of the command: first the device switches, then its state is
    // stored, then the sheet reloads from the store. A timeout thus tells which stage is broken.
    QTRY_VERIFY_WITH_TIMEOUT(simulator().controllerStatus(GateSerial).aux.relay1, Patience);
    // The request names relay 1 alone, so the other relay must not have moved.
    QVERIFY(!simulator().controllerStatus(GateSerial).aux.relay2);
    QTRY_VERIFY_WITH_TIMEOUT(storedById<db::ACUStatus>(gateStatus)->getAuxRelay1State(), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(styleOf(sheet, "relay1ActiveIndicator", "indicator"), QStringLiteral("ok"), Patience);
    QVERIFY(notes.asked.isEmpty());

    SCREEN_CHILD(QPushButton, deactivate, sheet, "relay1Deactivate");
    // Besides testing the way back, this leaves the relay off, which later tests take for granted
    // when they assert that it was never switched.
    QTest::mouseClick(deactivate, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(styleOf(sheet, "relay1ActiveIndicator", "indicator"), QStringLiteral("failed"), Patience);
    // No waiting here: the indicator follows the store and the store follows the device, so once
    // the indicator has changed the other two must have as well.
    QVERIFY(!simulator().controllerStatus(GateSerial).aux.relay1);
    QVERIFY(!storedById<db::ACUStatus>(gateStatus)->getAuxRelay1State());
}

void tst_ControllerDatasheet::aFailedRelayRequestIsToldAndFreesTheButton()
{
    auto* sheet = openFromPage(Operator, QStringLiteral("Gate"));
    QVERIFY(sheet);
    simulator().setReachable(GateSerial, false);
    // Makes the device reachable again on any way out of the test. The later tamper test needs it
    // to report an event.
    const auto reachable = qScopeGuard([] { simulator().setReachable(GateSerial, true); });
    SCREEN_CHILD(QPushButton, activate, sheet, "relay1Activate");
    QTest::mouseClick(activate, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(notes.asked.size(), 1, Patience);
    QCOMPARE(notes.asked.first().title, QStringLiteral("Relay not switched"));
    // Only the beginning is compared. After the line break comes the reason as the backend words
    // it.
    QVERIFY2(notes.asked.first().text.startsWith(QLatin1String("The controller's relay 1 could not be switched.\n")),
             qPrintable(notes.asked.first().text));
    // The request has ended: the next click asks again.
    QTest::mouseClick(activate, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(notes.asked.size(), 2, Patience);
    QVERIFY(!storedById<db::ACUStatus>(gateStatus)->getAuxRelay1State());
}

// As a device report is stored: the test and its link to the power supply.
void tst_ControllerDatasheet::aNewBatteryTestBecomesTheLatest()
{
    auto* sheet = openDirectly(Operator, gate, QStringLiteral("Gate"));
    QVERIFY(sheet);
    QCOMPARE(layoutWidgets(sheet, "formerTestsLayout").size(), 1);
    const QDateTime performed(QDate(2026, 3, 15), QTime(3, 0));
    // One week after the latest stored test, so it must take over as the latest. It stays in the
    // store after this test.
    storeBatteryTest(gatePsu, performed, db::BatteryTestResult::Passed, {12900, 12700, 12500, 12300, 12100});
    // The date is waited for because it is sure to differ from before. Once it has changed the
    // reload has filled the sheet, and the status can be compared at once.
    QTRY_COMPARE_WITH_TIMEOUT(text(sheet, "lastTestDateLabel"),
                              performed.toString(common::DateTimeFormats::defaultDateTimeFormat), Patience);
    QCOMPARE(text(sheet, "lastTestStatusLabel"), QStringLiteral("Passed"));
    QCOMPARE(styleOf(sheet, "lastTestStatusIndicator", "indicator"), QStringLiteral("ok"));
    // The one before is a former line now, newest first, and the old lines are gone.
    QTRY_COMPARE_WITH_TIMEOUT(layoutWidgets(sheet, "formerTestsLayout").size(), 2, Patience);
    QVERIFY(shown(sheet, "formerTestLabel"));
    // One curve, handed the new test.
    int diagrams = 0;
    // Counted with dynamic_cast, which goes by the C++ type and needs no Q_OBJECT in the diagram
    // class. A second diagram would mean that the reload built a new one beside the old.
    for (QWidget* child : sheet->findChildren<QWidget*>())
        diagrams += dynamic_cast<client::BatteryTestDiagram*>(child) ? 1 : 0;
    QCOMPARE(diagrams, 1);
}

void tst_ControllerDatasheet::aTamperChangesTheTick()
{
    auto* sheet = openDirectly(Operator, gate, QStringLiteral("Gate"));
    QVERIFY(sheet);
    QCOMPARE(styleOf(sheet, "controllerTickLabel", "controllerStatus"), QStringLiteral("ok"));
    // A minute in the past, so the time shown later is that of the event and not that of its
    // handling.
    const QDateTime when = QDateTime::currentDateTime().addSecs(-60);
    // A tamper leaves traces in two places: the current state in the controller's status and the
    // time of the last one in the controller itself. Both are cleared, since either of them
    // changes what the sheet says.
    const auto restore = qScopeGuard([&] {
        update<db::ACUStatus>(gateStatus, [](db::ACUStatus& status) { status.setTamperStatus(false); });
        update<db::ACU>(gate, [](db::ACU& acu) { acu.setLastTampered(QDateTime()); });
    });
    QVERIFY(simulator().raiseLiveEvent({GateSerial, backend::DeviceGateway::LiveEventKind::Tamper, 0, 0, when}));
    QTRY_COMPARE_WITH_TIMEOUT(text(sheet, "tamperInfoLabel"), QStringLiteral("Tampered right now"), Patience);
    QCOMPARE(label(sheet, "controllerTickLabel")->toolTip(), QStringLiteral("Tampered right now"));
    QCOMPARE(styleOf(sheet, "controllerTickLabel", "controllerStatus"), QStringLiteral("tamper"));
    // Once over (the tamper information cleared on the controller), the tick stays.
    update<db::ACUStatus>(gateStatus, [](db::ACUStatus& status) { status.setTamperStatus(false); });
    QTRY_COMPARE_WITH_TIMEOUT(
        text(sheet, "tamperInfoLabel"),
        QStringLiteral("Last tampered: %1").arg(when.toString(common::DateTimeFormats::defaultDateTimeFormat)),
        Patience);
    QCOMPARE(styleOf(sheet, "controllerTickLabel", "controllerStatus"), QStringLiteral("tamper"));
}

void tst_ControllerDatasheet::anotherSessionsChangeReloadsOnce()
{
    auto* sheet = openDirectly(Operator, gate, QStringLiteral("Gate"));
    QVERIFY(sheet);
    auto* reloads = reloadsOf(sheet);
    QVERIFY(reloads);
    // Notices of earlier tests' restoring writes may still be on their way: count once they are delivered, have
    // reached the sheet through the event loop and what they started has ended.
    QVERIFY(client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->hub()->waitUntilDelivered(Patience));
    QCoreApplication::sendPostedEvents();
    QTRY_VERIFY_WITH_TIMEOUT(!reloads->isBusy(), Patience);
    // Counted relative to this number, because the sheet may already have reloaded for notices
    // from before.
    const int before = reloads->startedCount();
    const auto restore = qScopeGuard([&] { update<db::ACU>(gate, [](db::ACU& acu) { acu.setName("Gate"); }); });
    // Another controller's change is none of the sheet's business.
    update<db::ACU>(plain, [](db::ACU& acu) { acu.setHardwareVersion(QStringLiteral("2.0")); });
    update<db::ACU>(gate, [](db::ACU& acu) { acu.setName(QStringLiteral("Main gate")); });
    QTRY_COMPARE_WITH_TIMEOUT(text(sheet, "controllerNameLabel"), QStringLiteral("Main gate"), Patience);
    QCOMPARE(sheet->window()->findChild<QLabel*>(QStringLiteral("pageLabel"))->text(),
             QStringLiteral("Controller datasheet - Main gate"));
    // One reload is proven only by the absence of a second, so the test gives a late one time to
    // start before it counts.
    QTest::qWait(600);
    QCOMPARE(reloads->startedCount(), before + 1);
    // The door lines were made anew, the old ones are gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(layoutWidgets(sheet, "doorInfoLayout").size(), 2);
    QCOMPARE(sheet->findChildren<client::DoorDataLineWidget*>().size(), 2);
}

// The facades answer the operator logged in last: one without the page makes the reload fail.
void tst_ControllerDatasheet::aFailedReloadIsToldAndTheNextNoticeReloads()
{
    auto* sheet = openDirectly(Operator, gate, QStringLiteral("Gate"));
    QVERIFY(sheet);
    // Leaves Gate without notes and not with the original text. A test that expects "Behind the
    // guard house" must therefore run before this one.
    const auto restore = qScopeGuard([&] { update<db::ACU>(gate, [](db::ACU& acu) { acu.setComment({}); }); });
    // From here on the facades judge calls by this account, although the open window belongs to
    // the clerk. The update below goes straight to the store and is not refused, so the notice
    // still reaches the sheet.
    const auto outsider = screens.openSession(Outsider);
    update<db::ACU>(gate, [](db::ACU& acu) { acu.setComment(QStringLiteral("first")); });
    // The main window's own calls are refused as well: only the sheet's messages count.
    const auto told = [&] {
        QStringList titles;
        for (const auto& note : std::as_const(notes.asked))
            if (note.parent == sheet)
                titles << note.title;
        return titles;
    };
    QTRY_COMPARE_WITH_TIMEOUT(told(), QStringList{"Controller datasheet"}, Patience);
    // A failed reload leaves the sheet as it was: the old notes stay, neither emptied nor replaced
    // by "first".
    QCOMPARE(text(sheet, "notesLabel"), QStringLiteral("Behind the guard house"));
    // The clerk is now the last to log in, so the next reload is allowed again. It also shows that
    // one failure does not stop the sheet from following the store.
    const auto clerk = screens.openSession(Operator);
    update<db::ACU>(gate, [](db::ACU& acu) { acu.setComment(QStringLiteral("second")); });
    QTRY_COMPARE_WITH_TIMEOUT(text(sheet, "notesLabel"), QStringLiteral("second"), Patience);
    // Still the one message of the failed reload; the successful one adds nothing.
    QCOMPARE(told().size(), 1);
}

void tst_ControllerDatasheet::aRemovedControllerLosesItsButtons()
{
    // A controller of its own, because the removal is final and Gate is still needed by the tests
    // below.
    const int doomed = storeController(QStringLiteral("Doomed"), QStringLiteral("M2-0D04"));
    auto* sheet = openDirectly(Operator, doomed, QStringLiteral("Doomed"));
    QVERIFY(sheet);
    // Seen first as visible, so that its absence later is the effect of the removal and not the
    // state it opened in.
    QVERIFY(shown(sheet, "auxInpu1ActionsWrapper"));
    auto removal = std::make_shared<DataSet>();
    // A removal travels as an ordinary data set: the entity is put under its type name with the
    // deleted tag in front, and the store takes that as an order to delete.
    removal->addEntities(DataSet::EntitySet{storedById<db::ACU>(doomed)}, DataSet::deletedTag + db::ACU::typeName);
    screens.store().persistDataSet(removal);
    QTRY_VERIFY_WITH_TIMEOUT(!shown(sheet, "auxInpu1ActionsWrapper"), Patience);
    for (const char* button : {"controllerSettingsButton", "doorSettingsButton", "powerSupplySettingsButton"})
        QVERIFY2(!shown(sheet, button), button);
    QTRY_COMPARE_WITH_TIMEOUT(sheet->window()->findChild<QLabel*>(QStringLiteral("pageLabel"))->text(),
                              QStringLiteral("Controller datasheet - Doomed - Deleted"), Patience);
    // The removal shows in the title and in the missing buttons; it is not reported as a failed
    // reload.
    QVERIFY(notes.asked.isEmpty());
}

void tst_ControllerDatasheet::withoutFullAccessNoRelayNorEditorAndTheFacadeRefuses()
{
    auto* sheet = openFromPage(Reader, QStringLiteral("Gate"));
    QVERIFY(sheet);
    for (const char* hidden : {"relay1Activate", "relay1Deactivate", "controllerSettingsButton", "doorSettingsButton",
                               "powerSupplySettingsButton"})
        QVERIFY2(!shown(sheet, hidden), hidden);
    const auto reader = screens.openSession(Reader);
    // Goes to the facade directly, past the hidden buttons, with the reader's own caller context.
    // The refusal must come from the service and not from the window.
    const auto forged = ProgramHarness::facade<common::ISettingsAPIService>()->activateAuxRelay(
        gate, true, false, reader->getCallerContext(), std::nullopt);
    QVERIFY(ProgramHarness::failureOf(forged).contains(QLatin1String("Access denied")));
    // Gives a relay command that slipped through time to reach the device and the store, so the
    // check below does not pass merely by being early.
    QTest::qWait(300);
    QVERIFY(!storedById<db::ACUStatus>(gateStatus)->getAuxRelay1State());
}

void tst_ControllerDatasheet::sheetsWithoutTheControllerCloseWithOneMessage_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<bool>("known");
    // With known false the test asks for Gate's id plus 5000, far above the ids stored here. The
    // other row asks for a controller that exists but that the account may not read.
    QTest::newRow("a controller never stored") << Operator << false;
    QTest::newRow("an operator refused") << Outsider << true;
}

void tst_ControllerDatasheet::sheetsWithoutTheControllerCloseWithOneMessage()
{
    QFETCH(QString, operatorName);
    QFETCH(bool, known);
    QVERIFY(program.openMainWindow(operatorName));
    client::AcuOpeners::openACUDatasheet(known ? gate : gate + 5000, QStringLiteral("Gate"), {});
    QTRY_COMPARE_WITH_TIMEOUT(boxes.asked.size(), 1, Patience);
    QCOMPARE(boxes.asked.first().title, QStringLiteral("Controller profile error"));
    QTRY_VERIFY_WITH_TIMEOUT(!openSheetNow(), Patience);
    // Several loads can fail for the same sheet. The wait gives a second message time to appear
    // before the count is repeated.
    QTest::qWait(300);
    QCOMPARE(boxes.asked.size(), 1);
    // Nothing was filled from half a set.
    QVERIFY(notes.asked.isEmpty());
}

void tst_ControllerDatasheet::otherMakersAndMissingPowerSupplies()
{
    auto* sheet = openDirectly(Operator, foreign, QStringLiteral("Foreign"));
    QVERIFY(sheet);
    QCOMPARE(text(sheet, "psuSerial"), QStringLiteral("Non Sarvik PSU"));
    QCOMPARE(text(sheet, "batteryTestFrequencyLabel"), QStringLiteral("Battery tests not available"));
    // What this supply measures is not available, so the sheet writes "N/A" and not a zero that
    // could be taken for a reading.
    for (const char* value : {"inputLabel", "ch1VoltageLabel", "ch2VoltageLabel", "ch1CurrentLabel", "ch2CurrentLabel",
                              "batteryVoltageLabel", "chargeCurrentLabel"})
        QCOMPARE(text(sheet, value), QStringLiteral("N/A"));
    QCOMPARE(styleOf(sheet, "channel1VoltageInidicator", "indicator"), QStringLiteral("na"));
    QVERIFY(!shown(sheet, "batteryTestWrapper"));
    QCOMPARE(styleOf(sheet, "batteryTestTick", "batteryStatus"), QStringLiteral("notSarvik"));
    // Without this, shownSheet() below could return the sheet of Foreign. The main window stays
    // open, so the next sheet can be opened through the opener directly.
    closeSheets();

    client::AcuOpeners::openACUDatasheet(plain, QStringLiteral("Plain"), {});
    sheet = shownSheet();
    QVERIFY(sheet);
    // No supply at all is told apart from one of another maker: "noBattery" here, "notSarvik"
    // above, with the battery tests hidden in both cases.
    QCOMPARE(styleOf(sheet, "batteryTestTick", "batteryStatus"), QStringLiteral("noBattery"));
    QCOMPARE(label(sheet, "batteryTestTick")->toolTip(), QStringLiteral("No battery"));
    QCOMPARE(text(sheet, "psuSerial"), QStringLiteral("No power supply"));
    QVERIFY(!shown(sheet, "batteryTestWrapper"));
    QCOMPARE(styleOf(sheet, "auxDataTickLabel", "auxStatus"), QStringLiteral("noSettigns"));
    // Plain has no readers, so no door leads to it and the layout stays empty.
    QVERIFY(layoutWidgets(sheet, "doorInfoLayout").isEmpty());
    // No notes, and an address of 0 is no mismatch.
    for (const char* hidden : {"notesHeader", "notesLabel", "ipNotMatchingIcon"})
        QVERIFY2(!shown(sheet, hidden), hidden);
}

// Provides main() with the application object the widgets need. The generated moc file is included
// below because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_ControllerDatasheet)
#include "tst_ControllerDatasheet.moc"
