// The pinned door tiles over the in-process backend as the program wires it:
// filters choose the tiles, commands chosen in a tile's menu reach the
// simulated controller and the tile follows the door's new status, and the
// menus offer exactly what the backend allows. Runs on SQLite and PostgreSQL.
#include "MessageBoxAnswers.h"
#include "PinnedDoorsFixture.h"
#include "ScreenPicture.h"

#include "injection/InjectorHelper.h"
#include "monitoring/PinnedDoorsModel.h"
#include "monitoring/PinnedDoorsWidget.h"
#include "session/IAlertsManager.h"

#include "qorb/common/AsyncTask.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/ACUHelper.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/MasterlockConfigGlobal.h"
#include "sarvik/db/MasterlockConfigGlobalZonesRelation.h"
#include "sarvik/db/ZoneDoorRelation.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <optional>

using namespace sarvik;
using namespace pinneddoors;
using client::InjectorHelper;
using client::PinnedDoorsModel;
using client::PinnedDoorsWidget;

namespace {

// Fetched from the injector at each call and dereferenced without a check, so it may be used only
// while a backend is running; init() skips the tests otherwise.
backend::DeviceSimulator& simulator()
{
    return *InjectorHelper::getInstance()->get<backend::BackendRuntime>()->simulator();
}

} // namespace

// The backend is started once for the whole run, while init() prepares the state before each test
// function and again before each data row. QObject has to stay the first base, as moc demands it.
class tst_PinnedDoorsWidget : public QObject, public PinnedDoorsFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { start(); }
    void cleanupTestCase() { stop(); }
    void init();

    void filtersChooseTheTiles();
    void aRenamedDoorKeepsItsSelectedTile();
    void keepOpenReachesTheControllerAndTheTileFollows();
    void commandsAreOfferedExactlyAsTheBackendAllows_data();
    void commandsAreOfferedExactlyAsTheBackendAllows();
    void aForgedCommandIsRefused();
    void aCommandTheBackendRefusesIsTold();
    void providerEntriesFollowTheBuiltInOnes();
    void aGlobalMasterlockOfTheDoorsZoneIsOffered();
    void anAlertAtADoorOffTheStripKeepsTheTiles();

private:
    std::shared_ptr<db::DoorStatus> storedStatus(int statusId);
};

// QSKIP returns from here, so begin() never touches a backend that did not start, and the test
// counts as skipped, not as failed.
void tst_PinnedDoorsWidget::init()
{
    if (!screens.isStarted())
        QSKIP("No backend.");
    begin();
}

// Reads the store and not the tile's model, so a test can tell whether a status arrived in the
// backend apart from what the widget shows. The cast is unchecked and callers dereference the
// result at once, so the id must be that of an existing door status.
std::shared_ptr<db::DoorStatus> tst_PinnedDoorsWidget::storedStatus(int statusId)
{
    return std::static_pointer_cast<db::DoorStatus>(
        screens.store().getById(db::EntityType::DoorStatus, statusId, common::EntityQueryMethod::All));
}

// Terminals only when asked for, after the doors; a filter empties the strip
// until its reload is in.
void tst_PinnedDoorsWidget::filtersChooseTheTiles()
{
    Strip strip(std::nullopt);
    QVERIFY(strip.load());
    const QList<int> doors{lobby.door, vault.door, dock.door, yard.door, shed.door};
    QCOMPARE(strip.tiles(), doors);
    // Terminals share one list of tile ids with the doors; the offset is what tells a terminal's
    // tile from a door's.
    const int terminalTile = terminalId + PinnedDoorsModel::TerminalIdOffset;
    // Created after load(), so the first load is not counted. Each wait() below needs a new
    // emission after it is called, which pairs one filter change with one reload.
    QSignalSpy reloaded(strip.widget, &PinnedDoorsWidget::dataReloaded);

    strip.widget->setTerminalIdFilter(QList<int>{terminalId});
    // Checked before wait() lets the event loop run, so the old tiles must be gone as soon as the
    // filter is set, not when the new ones arrive.
    QCOMPARE(strip.model()->rowCount(), 0);
    QVERIFY(reloaded.wait(Patience));
    QCOMPARE(strip.tiles(), doors + QList<int>{terminalTile});

    // An empty list is a filter that no door passes, unlike no filter at all, which gave the five
    // doors above. Only the terminal's tile remains.
    strip.widget->setDoorIdFilter(QList<int>{});
    QVERIFY(reloaded.wait(Patience));
    QCOMPARE(strip.tiles(), QList<int>{terminalTile});
    strip.widget->setDoorIdFilter(QList<int>{lobby.door});
    QVERIFY(reloaded.wait(Patience));
    QCOMPARE(strip.tiles(), QList<int>({lobby.door, terminalTile}));

    // One door tile selected names its door; a terminal tile or two tiles none.
    auto* selection = strip.widget->selectionModel();
    // The Select flag adds to what is already selected, so the selection is cleared first;
    // otherwise select({1}) would still hold row 0 from the call before.
    const auto select = [&](const QList<int>& rows) {
        selection->clearSelection();
        for (const int row : rows)
            selection->select(strip.model()->index(row, 0), QItemSelectionModel::Select);
        return strip.widget->getSelectedDoorId();
    };
    // After the last filter row 0 is the lobby and row 1 the terminal, so {0} gives the lobby's
    // id, while {1} and {0, 1} give 0, the value for no single door.
    QCOMPARE(select({0}), lobby.door);
    QCOMPARE(select({1}), 0);
    QCOMPARE(select({0, 1}), 0);
    // The widget refuses a model from outside, even the very one it already shows.
    QVERIFY_EXCEPTION_THROWN(strip.widget->setModel(strip.model()), std::runtime_error);
    QVERIFY(strip.idle());
}

void tst_PinnedDoorsWidget::aRenamedDoorKeepsItsSelectedTile()
{
    Strip strip(std::nullopt);
    QVERIFY(strip.load());
    strip.widget->selectionModel()->select(strip.model()->indexOfDoor(yard.door), QItemSelectionModel::Select);
    QSignalSpy reloaded(strip.widget, &PinnedDoorsWidget::dataReloaded);

    // The new name goes on a clone, so the object the store handed out stays as it was until the
    // set is persisted.
    auto door = std::static_pointer_cast<db::Door>(
        screens.store().getById(db::EntityType::Door, yard.door, common::EntityQueryMethod::Current)->clone());
    door->setName(QStringLiteral("Back yard"));
    auto set = std::make_shared<common::DataSet>();
    // The tag marks the door as changed; the tests that make new entities use createdTag in its
    // place.
    set->addEntities({door}, common::DataSet::updatedTag + db::Door::typeName);
    screens.store().persistDataSet(set);

    // Nothing here asks the widget to reload. The signal has to follow from the change in the
    // store alone.
    QVERIFY(reloaded.wait(Patience));
    QCOMPARE(strip.model()->indexOfDoor(yard.door).data(Qt::DisplayRole).toString(), QStringLiteral("Back yard"));
    QCOMPARE(strip.widget->getSelectedDoorId(), yard.door);
    QVERIFY(strip.idle());
    // Persists the same set once more with the name Yard. This comes after the last check, so the
    // reload it causes cannot disturb the comparisons above.
    door->setName(QStringLiteral("Yard"));
    screens.store().persistDataSet(set);
}

// Kept open, the door runs the built-in profile until "Use door profile"
// gives it back to the one it was last sent; the tile names both.
void tst_PinnedDoorsWidget::keepOpenReachesTheControllerAndTheTileFollows()
{
    // Stands ready before the first command, so that a failure would be recorded here and show up
    // in the check at the end.
    fixtures::AsyncMessageBoxAnswers boxes;
    Strip strip(std::nullopt);
    QVERIFY(strip.load());
    QCOMPARE(strip.tiles(), QList<int>({lobby.door, vault.door, dock.door, yard.door, shed.door}));
    const QString before = strip.toolTipOf(dock.door);
    // The empty italics matter: "Profile: Controlled" alone would also match the text of a
    // replaced profile, which has its note between the tags.
    QVERIFY2(before.contains(QStringLiteral("Profile: Controlled<i></i>")), qPrintable(before));
    // The simulator's list may already hold commands, so the test counts from here instead of from
    // zero.
    const int commandsBefore = simulator().receivedCommands().size();

    // The returned entries are those of the menu in which "Keep open" was chosen, so they show the
    // state before the command took effect.
    const QStringList offered = strip.openMenu(dock.door, QStringLiteral("Keep open"));
    QVERIFY2(offered.contains(QStringLiteral("Keep open")), qPrintable(offered.join(", ")));
    QVERIFY(!offered.contains(QStringLiteral("Use door profile")));

    QTRY_COMPARE_WITH_TIMEOUT(simulator().receivedCommands().size(), commandsBefore + 1, Patience);
    const auto received = simulator().receivedCommands().last().request;
    QCOMPARE(received.serial, Serial);
    QCOMPARE(received.doorId, dock.door);
    QCOMPARE(received.command, backend::DeviceGateway::DoorCommand::OpenPermanently);
    // The macro evaluates its expression anew on each try, so the status is read from the store
    // until the controller's answer is in. The mode is turned into an operation first, to be
    // compared with what a door profile would hold.
    QTRY_COMPARE_WITH_TIMEOUT(int(common::ACUHelper::doorModeToOperation(storedStatus(dock.status)->getCurrentMode())),
                              int(db::DoorTimelineOperation::Open), Patience);

    // The tile tells the profile that keeps the door, and its menu no longer offers to hold it open.
    QTRY_VERIFY_WITH_TIMEOUT(
        strip.toolTipOf(dock.door).contains(QStringLiteral("Profile: Controlled<i> (Replaced with: Keep open)</i>")),
        Patience);
    // Opened only after the tooltip has changed. Any earlier, the menu could still be built from
    // the old status and offer "Keep open" again.
    const QStringList now = strip.openMenu(dock.door, QStringLiteral("Use door profile"));
    QVERIFY2(!now.contains(QStringLiteral("Keep open")) && now.contains(QStringLiteral("Keep closed"))
                 && now.contains(QStringLiteral("Use door profile")),
             qPrintable(now.join(", ")));

    // The last command so far was OpenPermanently, so waiting for the kind of command is enough
    // here and no new count is needed.
    QTRY_COMPARE_WITH_TIMEOUT(simulator().receivedCommands().last().request.command,
                              backend::DeviceGateway::DoorCommand::UseDoorProfile, Patience);
    QTRY_VERIFY_WITH_TIMEOUT(strip.toolTipOf(dock.door).contains(QStringLiteral("Profile: Controlled<i></i>")),
                             Patience);
    // No entry is named this time, as only the offered list matters.
    const QStringList back = strip.openMenu(dock.door);
    QVERIFY2(back.contains(QStringLiteral("Keep open")) && !back.contains(QStringLiteral("Use door profile")),
             qPrintable(back.join(", ")));
    QVERIFY2(boxes.asked.isEmpty(), qPrintable(boxes.titles().join(", ")));
}

// Remote commands go by the remote-open rights at full access, keeping a door
// open or closed by the door profiles page; the backend answers the same.
void tst_PinnedDoorsWidget::commandsAreOfferedExactlyAsTheBackendAllows_data()
{
    // "remote" is the expected answer for remote opening and closing, "modes" the one for keeping
    // open, keeping closed and using the door profile. The values in each row follow the order of
    // these columns.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("protectedDoor");
    QTest::addColumn<bool>("remote");
    QTest::addColumn<bool>("modes");
    QTest::newRow("every right, plain door") << screens.clerkName << false << true << true;
    // The same clerk gets remote commands at the plain door above but not at the protected one,
    // while the modes stay. The keyholder's row is the reverse, so neither group of commands can
    // be derived from the other.
    QTest::newRow("remote open, protected door") << screens.clerkName << true << false << true;
    QTest::newRow("both remote rights, protected door") << Keyholder << true << true << false;
    QTest::newRow("the protected right restricted, protected door") << HalfKeyholder << true << false << false;
    QTest::newRow("door profiles alone") << Keeper << false << false << true;
    QTest::newRow("every right restricted") << Restricted << false << false << false;
    QTest::newRow("no right, plain door") << Viewer << false << false << false;
}

void tst_PinnedDoorsWidget::commandsAreOfferedExactlyAsTheBackendAllows()
{
    QFETCH(QString, name);
    QFETCH(bool, protectedDoor);
    QFETCH(bool, remote);
    QFETCH(bool, modes);
    // The user is switched before the strip is built, so the widget works with that user's rights
    // from its first load.
    actAs(name);
    const int door = protectedDoor ? vault.door : lobby.door;
    Strip strip(std::nullopt);
    QVERIFY(strip.load());
    const QStringList entries = strip.openMenu(door);
    // Compares presence with expectation, so a row with false fails when the entry is offered, not
    // just when a wanted one is missing.
    QVERIFY2(entries.contains(QStringLiteral("Remote open")) == remote, qPrintable(entries.join(", ")));
    QVERIFY2(entries.contains(QStringLiteral("Keep open")) == modes, qPrintable(entries.join(", ")));
    QVERIFY2(entries.contains(QStringLiteral("Keep closed")) == modes, qPrintable(entries.join(", ")));

    const auto context = screens.openSession(name)->getCallerContext();
    // Runs the task on this thread and reads the result from its state, so a refusal becomes a
    // plain false to compare.
    const auto outcome = [](const std::shared_ptr<qorb::common::AsyncTask>& task) {
        task->runSync(false);
        return task->getState() == qorb::common::AsyncTask::Finished;
    };
    // Asks the backend directly, past the menu, with one command from each group. These two are
    // not among the entries checked above, which widens what each row covers.
    QCOMPARE(outcome(monitor()->remoteClose(door, context)), remote);
    QCOMPARE(outcome(monitor()->useDoorProfile(door, context)), modes);
    QVERIFY(strip.idle());
}

// What the menu withholds the backend refuses all the same.
void tst_PinnedDoorsWidget::aForgedCommandIsRefused()
{
    // Both callers hold some rights, just not the needed ones: the keyholder has no modes, and the
    // clerk has no remote opening at a protected door.
    const int commandsBefore = simulator().receivedCommands().size();
    const auto refused = [](const std::shared_ptr<qorb::common::AsyncTask>& task) {
        task->runSync(false);
        return task->getState() == qorb::common::AsyncTask::Failed;
    };
    QVERIFY(refused(monitor()->openPermanently(lobby.door, screens.openSession(Keyholder)->getCallerContext())));
    QVERIFY(refused(
        monitor()->remoteOpen(vault.door, screens.openSession(screens.clerkName)->getCallerContext(), std::nullopt)));
    // No waiting is needed, as both tasks have already ended; an unchanged count shows that
    // neither command got as far as the controller.
    QCOMPARE(simulator().receivedCommands().size(), commandsBefore);
}

void tst_PinnedDoorsWidget::aCommandTheBackendRefusesIsTold()
{
    fixtures::AsyncMessageBoxAnswers boxes;
    Strip strip(std::nullopt);
    QVERIFY(strip.load());
    takeScreenPicture(&strip.window, QStringLiteral("pinned-doors"));
    // The entry is offered although the command will fail, so the failure can be learned only from
    // the message box, which comes later and is waited for.
    QVERIFY(strip.openMenu(shed.door, QStringLiteral("Keep closed")).contains(QStringLiteral("Keep closed")));
    QTRY_COMPARE_WITH_TIMEOUT(boxes.asked.size(), 1, Patience);
    QCOMPARE(boxes.asked[0].title, QStringLiteral("Remote command failed"));
    // Only the start of the text is fixed: command, door and failure. What follows is left open.
    QVERIFY2(boxes.asked[0].text.startsWith(QStringLiteral("Keep closed: Shed failed.")),
             qPrintable(boxes.asked[0].text));
    QVERIFY(strip.idle());
}

void tst_PinnedDoorsWidget::providerEntriesFollowTheBuiltInOnes()
{
    Strip strip(std::nullopt);
    QVERIFY(strip.load());
    QList<int> called;
    // A provider is given the door and returns pairs of label and command; the command receives
    // the door again when its entry is chosen.
    strip.widget->registerContextMenuProvider([&called](std::shared_ptr<db::Door>) {
        return QList<QPair<QString, PinnedDoorsWidget::DoorCommand>>{
            {QStringLiteral("Lock down"), [&called](std::shared_ptr<db::Door> each) { called << each->getId(); }}};
    });
    // An entry with an empty command is still listed. Being registered second, it must also come
    // second.
    strip.widget->registerContextMenuProvider([](std::shared_ptr<db::Door>) {
        return QList<QPair<QString, PinnedDoorsWidget::DoorCommand>>{{QStringLiteral("Page guard"), {}}};
    });
    const QStringList offered = strip.openMenu(lobby.door, QStringLiteral("Lock down"));
    // More than two entries means that built-in ones are there too, and the last two must be the
    // providers' own, in order of registration.
    QVERIFY2(offered.size() > 2 && offered.mid(offered.size() - 2) == QStringList({"Lock down", "Page guard"}),
             qPrintable(offered.join(", ")));
    QCOMPARE(called, QList<int>{lobby.door});
}

// The enabled global masterlock of the zone the door leads into, with the
// door's direction to it; a disabled one is not offered.
void tst_PinnedDoorsWidget::aGlobalMasterlockOfTheDoorsZoneIsOffered()
{
    auto set = std::make_shared<common::DataSet>();
    // Creates an entity and enters it in the shared set as new. The relations below use its id
    // before anything is persisted, so create() has to hand out ids at once.
    const auto add = [&](db::EntityType type) {
        auto entity = screens.store().create(type);
        set->addEntities({entity}, common::DataSet::createdTag + entity->getTypeName());
        return entity;
    };
    auto hall = std::static_pointer_cast<db::AccessZone>(add(db::EntityType::AccessZone));
    hall->setName(QStringLiteral("Hall"));
    auto intoHall = std::make_shared<db::ZoneDoorRelation>();
    // This direction has to travel with the masterlock command, where the last comparison expects
    // it as 1.
    intoHall->setDirection(db::ZoneDoorRelationDirection::Inside);
    set->addRelations({common::RelationWithKeys(intoHall, hall->getId(), yard.door)}, common::DataSet::createdTag);
    // The two locks differ in nothing but name and disabled flag, so the flag alone can explain
    // why "Old lock" is not offered.
    for (const auto& [name, disabled] : {std::pair{"Night lock", false}, std::pair{"Old lock", true}}) {
        auto lock = std::static_pointer_cast<db::MasterlockConfigGlobal>(add(db::EntityType::MasterlockConfigGlobal));
        lock->setName(QString::fromLatin1(name));
        lock->setIsDisabled(disabled);
        set->addRelations({common::RelationWithKeys(std::make_shared<db::MasterlockConfigGlobalZonesRelation>(),
                                                    lock->getId(), hall->getId())},
                          common::DataSet::createdTag);
    }
    // Zone, locks and relations are stored together, and before the strip exists, so its first
    // load already finds them.
    screens.store().persistDataSet(set);

    Strip strip(std::nullopt);
    QVERIFY(strip.load());
    const int commandsBefore = simulator().receivedCommands().size();
    const QStringList offered = strip.openMenu(yard.door, QStringLiteral("Activate masterlock - Night lock"));
    // Comparing the whole filtered list also proves that the disabled lock has no entry and that
    // activating comes before deactivating.
    QVERIFY2(offered.filter(QStringLiteral("masterlock"))
                 == QStringList({"Activate masterlock - Night lock", "Deactivate masterlock - Night lock"}),
             qPrintable(offered.join(", ")));
    QTRY_COMPARE_WITH_TIMEOUT(simulator().receivedCommands().size(), commandsBefore + 1, Patience);
    const auto received = simulator().receivedCommands().last().request;
    QCOMPARE(received.doorId, yard.door);
    QCOMPARE(received.command, backend::DeviceGateway::DoorCommand::MasterlockOn);
    QCOMPARE(received.direction, std::optional<int>(1));
    QVERIFY(strip.idle());
}

// The alerts bring the statuses of their doors, also of doors the strip of a
// profile does not hold.
void tst_PinnedDoorsWidget::anAlertAtADoorOffTheStripKeepsTheTiles()
{
    const auto alerts = InjectorHelper::getInstance()->get<client::core::IAlertsManager>();
    // Has to come before the event is stored, so that the manager is already running when the
    // alert arrives.
    alerts->initialize();
    // This profile holds lobby, dock and yard but not the vault, which is where the alert will be.
    Strip strip(profileId);
    QVERIFY(strip.load());
    QSignalSpy added(alerts->getMeta(), &client::core::details::IAlertsManagerMeta::alertAdded);

    auto event = std::static_pointer_cast<db::Event>(screens.store().create(db::EntityType::Event));
    event->setIsAlert(true);
    event->setDoorId(vault.door);
    event->setTime(screens.store().now());
    event->setReceivedTime(screens.store().now());
    auto set = std::make_shared<common::DataSet>();
    set->addEntities({event}, common::DataSet::createdTag + event->getTypeName());
    screens.store().persistDataSet(set);

    // The tiles are compared only once the alert and the vault's status are known to be in; before
    // that, unchanged tiles would prove nothing.
    QTRY_COMPARE_WITH_TIMEOUT(added.size(), 1, Patience);
    QVERIFY(alerts->getDoorStatuses().contains(vault.door));
    QCOMPARE(strip.tiles(), QList<int>({lobby.door, dock.door, yard.door}));
    // The manager belongs to the injector and outlives this function, so its alerts are cleared
    // here.
    alerts->dismissAllAlerts();
}

// The class is declared in a source file, so the moc output has to be included below it.
QTEST_MAIN(tst_PinnedDoorsWidget)
#include "tst_PinnedDoorsWidget.moc"
