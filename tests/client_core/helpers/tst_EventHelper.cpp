// What the event views share: event code texts, which alerts a view of
// chosen doors and controllers shows, and the context menu of an event row
// with the privileges behind each entry and what its handlers do.
#include "ContainerMenuServices.h"
#include "TestMetaTypes.h"
#include "helpers/EventHelper.h"

#include "MessageBoxAnswers.h"

#include "../session/FixedAuthContext.h"
#include "../widgets/TestServices.h"

#include "entitymanager/EntityManager.h"
#include "session/ITaskRegistry.h"
#include "session/TaskEntry.h"
#include "session/TaskRegistry.h"

#include "sarvik/backend/MonitorAPIServiceBase.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/dto/EventProjection.h"
#include "sarvik/common/ui/ICamerasPage.h"
#include "sarvik/common/ui/IControllersPage.h"
#include "sarvik/common/ui/IDoorsAndMapsPage.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorCameraRelation.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/MasterlockConfigACU.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeTerminal.h"

#include "qorb/common/AsyncFunction.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTimer>
#include <QTranslator>
#include <QRegularExpression>
#include <QtTest>

using namespace sarvik;
using client::EventContextMenu;
using client::EventHelper;
using common::EventProjection;
using common::Privilege;
using common::SpecialPrivilege;
using OptionalIds = std::optional<QList<int>>;
using OptionalId = std::optional<int>;
using Levels = QMap<QString, int>;

// Test data columns are looked up by meta type, so an optional used in addColumn and QFETCH has to
// be declared, and at global scope.
Q_DECLARE_METATYPE(OptionalIds)
Q_DECLARE_METATYPE(std::optional<bool>)

namespace {

// Records what the menu's handlers ask of the monitor service; door
// commands answer as the test says.
class RecordingMonitor : public backend::MonitorAPIServiceBase
{
public:
    using MonitorAPIServiceBase::MonitorAPIServiceBase;

    // The call is noted at once, before the task has a result, with "-" for a missing direction:
    // door 1 without one gives "open 1 -".
    std::shared_ptr<qorb::common::AsyncFunction<bool>> remoteOpen(int doorId, common::CallerContext,
                                                                  std::optional<int> direction) override
    {
        calls << QStringLiteral("open %1 %2").arg(doorId).arg(direction ? QString::number(*direction) : "-");
        // The answer is copied into the task, so a later change of openAnswer does not reach a
        // command already given. Set it before the menu is opened.
        return _taskService->createFunction<bool>([answer = openAnswer](auto task) {
            // Thrown inside the task, so the failure shows up as the task's outcome and not as an
            // exception in the menu's handler. The operator's message box is expected to repeat
            // this text.
            if (!answer)
                throw common::APIException(common::APIException::ResourceNotAvailable,
                                           QStringLiteral("The controller does not answer."));
            task->setResult(*answer);
        });
    }
    // Notes the whole list as one call, so users 1 and 2 give "reset 1,2". A handler that sent one
    // call per user would leave two entries and fail the comparison.
    std::shared_ptr<qorb::common::AsyncTask> resetLocation(QList<int> userIds, common::CallerContext) override
    {
        QStringList ids;
        for (int id : userIds)
            ids << QString::number(id);
        calls << QStringLiteral("reset ") + ids.join(',');
        return _taskService->createNoOpTask();
    }

    // In the order the calls came in. Tests compare the complete list, so an extra call fails them
    // too.
    QStringList calls;
    std::optional<bool> openAnswer = true; // empty: the command fails
};

// One row of an event table, built in the test's own entity manager.
struct Row
{
    std::shared_ptr<client::EntityManager> manager = std::make_shared<client::EntityManager>();
    // One counter for all kinds of entity. The first door of a new Row is therefore 1 and its
    // status 2, and tests that expect "Door 1" rely on making the door first.
    int nextId = 1;
    QList<std::shared_ptr<db::Door>> doors;
    QList<std::shared_ptr<db::User>> users;
    QList<std::shared_ptr<db::WorktimeTerminal>> terminals;
    std::map<int, QString> controllers;
    // The dash stands for no value: a row left with both defaults gets no copy entries in its
    // menu.
    QString cardNumber = QStringLiteral("-");
    QString location = QStringLiteral("-");

    Row() { manager->setAsOwnerOfEntities(true); }

    // Creates an entity under the next id and files it with the manager by its type. It does not
    // put it in the lists handed to the menu; door() and user() do that for their own kinds.
    template <typename T>
    std::shared_ptr<T> make()
    {
        auto entity = std::make_shared<T>(true, nullptr, nextId++);
        manager->add(int(entity->getType()), entity);
        return entity;
    }
    // A door of the kind; with a status in the operation (a door-mode code) unless -1.
    std::shared_ptr<db::Door> door(db::DoorKind kind = db::DoorKind::Door, int operation = 0)
    {
        auto door = make<db::Door>();
        door->setName(QStringLiteral("Door %1").arg(door->getId()));
        door->setKind(kind);
        // With -1 the door has no status at all, which is a case of its own: remote open is not
        // offered then. Mode 0, the default, is one in which a plain door can be opened.
        if (operation >= 0) {
            auto status = make<db::DoorStatus>();
            status->setCurrentMode(operation);
            door->setCurrentStatus(status);
        }
        doors << door;
        return door;
    }
    // The zone hangs on the door alone and is not passed to the menu, which has to find it through
    // the door. A protected one makes remote open ask for a second privilege.
    void zone(const std::shared_ptr<db::Door>& door, bool isProtected)
    {
        auto zone = make<db::AccessZone>();
        zone->setIsProtected(isProtected);
        door->addZone(zone);
    }
    // The number belongs to the reader's configuration, the direction to the relation between door
    // and reader. Calling this twice with the same number but opposite directions describes one
    // masterlock reached from both sides; different numbers describe two.
    void masterlock(const std::shared_ptr<db::Door>& door, db::DoorReaderRelationDirection direction, int number)
    {
        auto reader = make<db::Reader>();
        auto config = make<db::MasterlockConfigACU>();
        config->setNumber(number);
        reader->setMasterlockConfig(config);
        auto relation = std::make_shared<db::DoorReaderRelation>();
        relation->setDirection(direction);
        door->addReader(reader, relation);
    }
    // Like a zone, the camera is reached through its door. The direction is fixed, since the tests
    // look only at whether a camera is there.
    void camera(const std::shared_ptr<db::Door>& door)
    {
        auto relation = std::make_shared<db::DoorCameraRelation>();
        relation->setDirection(db::DoorCameraRelationDirection::Inside);
        door->addCamera(make<db::Camera>(), relation);
    }
    // Guests go into the same list as other users, so the menu has to tell them apart by the flag.
    std::shared_ptr<db::User> user(bool guest = false)
    {
        auto user = make<db::User>();
        user->setIsGuest(guest);
        user->setDisplayName(QStringLiteral("User %1").arg(user->getId()));
        users << user;
        return user;
    }
};

using BuildRow = std::function<void(Row&)>;

// The key under which a special privilege's level is stored, so that tests can build a Levels map
// without spelling keys out.
QString special(const SpecialPrivilege& privilege)
{
    return Privilege::to(privilege).getKey();
}

// The same for a page: its privilege is found by the page's interface type.
template <typename Page>
QString page()
{
    return Privilege::of<Page>().getKey();
}

// Every entry's privilege, at the level it asks for.
Levels allNeeded()
{
    // Special privileges are asked for at 2, pages at 1, and the map holds no more than that, so
    // the full menu also shows that these levels are enough. ViewAnyCameras is left out on purpose
    // of the tests: it is a second way to the cameras and has rows of its own.
    return {{special(SpecialPrivilege::RemoteOpen), 2},    {special(SpecialPrivilege::RemoteOpenProtected), 2},
            {special(SpecialPrivilege::ResetLocation), 2}, {special(SpecialPrivilege::ViewCardNumbers), 2},
            {page<common::IUsersAndDepartmentsPage>(), 1}, {page<common::IControllersPage>(), 1},
            {page<common::IDoorsAndMapsPage>(), 1},        {page<common::ICamerasPage>(), 1}};
}

// Works on a copy, so the caller's map stays whole and calls can be nested to take away several.
// The key is kept with the lower level: with level 1, a special privilege drops from 2 to 1 and is
// still present, but no longer full.
Levels without(Levels levels, const QString& key, int level = 0)
{
    levels.insert(key, level);
    return levels;
}

} // namespace

// Has to stand outside the unnamed namespace, as the macro specialises a template of Qt's at
// global scope, and before the first use of BuildRow as a data column.
Q_DECLARE_METATYPE(BuildRow)

class EventHelperTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs this before each data row, not just once per test function, so no row sees the
    // calls, tasks or privileges of the one before.
    void init();
    void shouldShowEvent_data();
    void shouldShowEvent();
    void eventCodeDescription_data();
    void eventCodeDescription();
    void everyNamedCodeIsTranslated_data();
    void everyNamedCodeIsTranslated();
    void menuEntries_data();
    void menuEntries();
    void cardNumberCopied_data();
    void cardNumberCopied();
    void resetLocationAsksFirst_data();
    void resetLocationAsksFirst();
    void remoteOpenOutcomeReachesRegistryAndOperator_data();
    void remoteOpenOutcomeReachesRegistryAndOperator();

private:
    // Opens the row's menu and picks the entry (none: closes it); the
    // entries shown, or null when no menu opened.
    std::optional<QStringList> runMenu(Row& row, const QString& pick = {});

    // Made once and shared with the injector for the whole run; init() rewrites its privileges in
    // place. The monitor and the registry below are replaced instead.
    std::shared_ptr<FixedAuthContext> auth;
    std::shared_ptr<RecordingMonitor> monitor;
    std::shared_ptr<client::core::TaskRegistry> registry;
};

void EventHelperTest::initTestCase()
{
    auth = std::make_shared<FixedAuthContext>();
    // The Given pointers are filled before the injector is built, so that the bindings have
    // something to hand out. The task service stays the same throughout, and init() passes it to
    // each new monitor and registry.
    fixtures::Given<qorb::common::AsyncTaskService>::instance = std::make_shared<qorb::common::AsyncTaskService>();
    fixtures::Given<client::core::IMainWindow>::instance = std::make_shared<fixtures::TestMainWindow>();
    fixtures::Given<client::core::IAuthContext>::instance = auth;
    client::InjectorHelper::resetInstance();
    client::InjectorHelper::getInstance([] {
        sauce::InjectorBuilder builder;
        builder.apply([](sauce::Binder& binder) {
            fixtures::bindGiven<qorb::common::AsyncTaskService>(binder);
            fixtures::bindGiven<client::core::IMainWindow>(binder);
            fixtures::bindGiven<client::core::IAuthContext>(binder);
            // Each test case has its own registry and service.
            binder.bind<client::core::ITaskRegistry>()
                .in<sauce::NoScope>()
                .toProvider<fixtures::Given<client::core::ITaskRegistry>()>();
            // Bound under the ServiceProxy name, so a request for the service with that tag gets
            // the recording monitor. NoScope keeps the injector from caching it: the provider is
            // asked anew each time and finds the instance init() has just set. With a singleton
            // scope, later rows would still talk to the first row's monitor.
            binder.bind<common::IMonitorAPIService>()
                .named<common::svctag::ServiceProxy>()
                .in<sauce::NoScope>()
                .toProvider<fixtures::Given<common::IMonitorAPIService>()>();
        });
        return builder.build(std::make_unique<sauce::internal::NullLockFactory>());
    });
}

void EventHelperTest::cleanupTestCase()
{
    // The injector goes first, while what it was bound to still exists. Registry and monitor are
    // each held twice, by a static Given pointer and by a member, and both references have to go
    // before either can be freed.
    client::InjectorHelper::resetInstance();
    fixtures::Given<client::core::ITaskRegistry>::instance.reset();
    fixtures::Given<common::IMonitorAPIService>::instance.reset();
    registry.reset();
    monitor.reset();
}

void EventHelperTest::init()
{
    // Starts from an empty set with everything allowed. Tests about privileges switch the flag off
    // and fill in levels; the others need not care.
    auth->privileges = {};
    auth->privileges.hasAllPrivileges_ = true;
    const auto taskService = fixtures::Given<qorb::common::AsyncTaskService>::instance;
    // A new monitor has an empty call list and a new registry no tasks, so tests can compare calls
    // and count() with absolute values.
    monitor = std::make_shared<RecordingMonitor>(taskService);
    fixtures::Given<common::IMonitorAPIService>::instance = monitor;
    registry = std::make_shared<client::core::TaskRegistry>(taskService, nullptr, auth);
    fixtures::Given<client::core::ITaskRegistry>::instance = registry;
}

// The menu blocks its caller until it is closed, so the work is done by a timer that fires inside
// the menu's own event loop. When no menu opens, the timer finds no popup and the result stays
// null, which callers can tell from a menu without entries.
std::optional<QStringList> EventHelperTest::runMenu(Row& row, const QString& pick)
{
    std::optional<QStringList> shown;
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Stopped before the pick, because a handler may open a message box with an event loop of
        // its own, in which the timer would go on firing.
        poll.stop();
        shown = QStringList();
        QAction* chosen = nullptr;
        // All texts are collected before anything is picked, as the menu may be gone afterwards.
        // If two entries had the same text, the last would be taken.
        for (QAction* action : menu->actions()) {
            *shown << action->text();
            if (action->text() == pick)
                chosen = action;
        }
        // Without this the menu would stay open and the test would hang. A pick that is not in the
        // menu ends here as well, and the entries are still returned, so callers have to check the
        // effect of the pick too.
        if (!chosen) {
            menu->close();
            return;
        }
        // The key press acts on the active action, so that has to be set first. The entry is then
        // triggered the way an operator at the keyboard would do it.
        menu->setActiveAction(chosen);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    poll.start();
    // Returns once the menu is closed, by which time the timer has filled in the entries. The
    // lambda's references to locals hold, since the timer is destroyed with them.
    EventContextMenu::showContextMenu(fixtures::containerMenuServices(), row.doors, row.users, row.terminals,
                                      row.controllers, QPoint(10, 10), row.cardNumber, false, row.location);
    return shown;
}

// The rows spell out the rule. If either list is unset, everything is shown, even a null event.
// With both set, an event that has a door is judged by the door list alone; one without a door is
// judged by its controller.
void EventHelperTest::shouldShowEvent_data()
{
    QTest::addColumn<OptionalIds>("doors");
    QTest::addColumn<OptionalIds>("controllers");
    QTest::addColumn<bool>("present"); // false: a null event
    QTest::addColumn<OptionalId>("door");
    QTest::addColumn<OptionalId>("controller");
    QTest::addColumn<bool>("shown");

    // An unset list means no filter, an empty one a filter that lets nothing through. The two must
    // not be mixed up: the null event is shown with the first and hidden with the second.
    const OptionalIds none;
    const OptionalIds empty = QList<int>{};
    QTest::newRow("no door list, null event") << none << empty << false << OptionalId() << OptionalId() << true;
    QTest::newRow("no controller list") << empty << none << true << OptionalId(3) << OptionalId(1) << true;
    QTest::newRow("both lists, null event") << empty << empty << false << OptionalId() << OptionalId() << false;
    QTest::newRow("listed door") << OptionalIds({3}) << empty << true << OptionalId(3) << OptionalId(1) << true;
    // Door 3 is not in {4}, and that settles it: controller 1 being listed does not bring the
    // event back.
    QTest::newRow("door not listed, its controller is")
        << OptionalIds({4}) << OptionalIds({1}) << true << OptionalId(3) << OptionalId(1) << false;
    QTest::newRow("no door, listed controller")
        << empty << OptionalIds({1}) << true << OptionalId() << OptionalId(1) << true;
    // Controller 1 is looked for in {2} and not found. That 1 is in the door list must not matter,
    // though the numbers are equal.
    QTest::newRow("no door, controller not listed")
        << OptionalIds({1}) << OptionalIds({2}) << true << OptionalId() << OptionalId(1) << false;
    // A missing controller is looked up as 0, so it is shown because 0 is in the list.
    QTest::newRow("neither door nor controller, 0 listed")
        << empty << OptionalIds({0}) << true << OptionalId() << OptionalId() << true;
}

void EventHelperTest::shouldShowEvent()
{
    QFETCH(OptionalIds, doors);
    QFETCH(OptionalIds, controllers);
    QFETCH(bool, present);
    QFETCH(OptionalId, door);
    QFETCH(OptionalId, controller);
    QFETCH(bool, shown);

    // Stays null for rows that are not present; their door and controller columns are then unused.
    std::shared_ptr<EventProjection> event;
    if (present) {
        event = std::make_shared<EventProjection>();
        event->doorId = door;
        event->controllerId = controller;
    }
    QCOMPARE(EventHelper::shouldShowEvent(doors, controllers, event), shown);
}

// The first three rows cover the kinds of English text: the undefined code with its number, a code
// with a name of its own, and a group name followed by the number. The translated rows pair the
// same codes with a language.
void EventHelperTest::eventCodeDescription_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("language"); // empty: English
    QTest::addColumn<QString>("text");
    QTest::newRow("undefined, whatever the model says") << 0 << QString() << "Undefined event: 0";
    QTest::newRow("a named code") << 708 << QString() << "Vehicle inspection failed";
    QTest::newRow("a grouped code no device sends") << 480 << QString() << "Open/close event 480";
    QTest::newRow("the door sensor opening") << 432 << QString() << "Door opened";
    QTest::newRow("the door sensor closing") << 433 << QString() << "Door closed";
    QTest::newRow("the door sensor opening, in Hungarian") << 432 << "hu"
                                                           << "Az ajtó kinyílt";
    QTest::newRow("the door sensor closing, in Polish") << 433 << "pl"
                                                        << "Zamknięcie drzwi";
    QTest::newRow("a grant picked for a bag check, in Hungarian")
        << 44 << "hu"
        << "Belépés engedélyezve, csomagellenőrzésre kiválasztva";
    QTest::newRow("the threatcode") << 380 << QString() << "Threatcode: door opened";
    QTest::newRow("the threatcode, in Hungarian") << 380 << "hu"
                                                  << "Fenyegetettségi kód: az ajtó kinyílt";
    QTest::newRow("the supercode") << 52 << QString() << "Supercode: door opened";
    QTest::newRow("the supercode refused, in Polish") << 53 << "pl"
                                                      << "Superkod odrzucony: drzwi nie są w trybie normalnym";
}

void EventHelperTest::eventCodeDescription()
{
    QFETCH(int, code);
    QFETCH(QString, language);
    QFETCH(QString, text);
    QTranslator translator;
    if (!language.isEmpty()) {
        // A translation that cannot be loaded fails the row here. Otherwise the English text would
        // come back and the failure would look like a missing entry.
        QVERIFY(translator.load(QStringLiteral(":/translations/porvane_%1.qm").arg(language)));
        QCoreApplication::installTranslator(&translator);
    }
    // Read while the translator is installed, and the translator is taken out before the
    // comparison, which returns from the test when it fails. For an English row nothing was
    // installed and the removal has no effect.
    const QString description = EventHelper::getEventCodeDescription(static_cast<db::EventCode>(code));
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(description, text);
}

// A code with a name of its own (not "<group> event <n>") reads in every
// language; the codes a controller raises as alerts also where the alerts
// show them.
void EventHelperTest::everyNamedCodeIsTranslated_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("Hungarian") << "hu";
    QTest::newRow("Polish") << "pl";
}

void EventHelperTest::everyNamedCodeIsTranslated()
{
    QFETCH(QString, language);
    // Matches a number after "event", with or without a group before it: "Open/close event 480" is
    // skipped, "Door opened" is not.
    static const QRegularExpression numbered(QStringLiteral("^(.* )?[Ee]vent \\d+$"));
    // Shown with texts of their own, with the number they carry.
    const QList<int> ownTexts{0, 20, 290};
    QTranslator translator;
    // Loaded but not installed: the translator is asked directly, because it answers a missing
    // entry with an empty string, where the application's translation would fall back to the
    // English text and hide the gap.
    QVERIFY(translator.load(QStringLiteral(":/translations/porvane_%1.qm").arg(language)));
    // Gathers the gaps instead of stopping at the first, so one failing run names them all.
    QStringList untranslated;
    for (const db::EventCode code : db::getAllEventCodeValues()) {
        const QString name = db::getDescription(code);
        if (ownTexts.contains(int(code)) || numbered.match(name).hasMatch())
            continue;
        if (translator.translate("Enum: EventCode", name.toUtf8().constData()).isEmpty())
            untranslated << name;
    }
    // Forced and held open, tamper, the threatcode, and the anti-passback
    // warnings and refusals of an area that alerts on them.
    for (const int alarm : {300, 301, 310, 380, 42, 43, 230, 231}) {
        // The same English name is looked up a second time under another context. An entry under
        // "Enum: EventCode" does not count for "Alerts", so these codes need both.
        const QString name = db::getDescription(db::EventCode(alarm));
        if (translator.translate("Alerts", name.toUtf8().constData()).isEmpty())
            untranslated << QStringLiteral("Alerts: ") + name;
    }
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QStringLiteral("; "))));
}

// Each row gives a function that fills the event row, the privilege levels and the expected
// entries. The function runs later, inside the test, so the entities belong to that test's Row.
// Entries are compared as a complete list, which fixes their order and rules out extras.
void EventHelperTest::menuEntries_data()
{
    QTest::addColumn<BuildRow>("build");
    QTest::addColumn<Levels>("levels");
    QTest::addColumn<QStringList>("entries"); // empty: no menu opens

    const QString open = QStringLiteral("Remote open");
    const QString close = QStringLiteral("Remote close");
    const QString doorSheet = QStringLiteral("Door datasheet");
    const Levels all = allNeeded();
    const auto plainDoor = [](Row& row) { row.door(); };

    // The one row with every part filled in; it sets the order of the entries from top to bottom.
    QTest::newRow("everything on one door, user, controller and card") << BuildRow([](Row& row) {
        auto door = row.door();
        door->setMap(row.make<db::Map>());
        row.camera(door);
        row.user();
        row.controllers = {{7, QStringLiteral("Main")}};
        row.cardNumber = QStringLiteral("12345 (Mifare)");
        row.location = QStringLiteral("Hall");
    }) << all
                                                                       << QStringList{open,
                                                                                      "Reset location",
                                                                                      "User datasheet",
                                                                                      doorSheet,
                                                                                      "Controller datasheet",
                                                                                      "View cameras",
                                                                                      "Show on map",
                                                                                      "Copy card number to clipboard",
                                                                                      "Copy location to clipboard"};
    // With no level at all, door, user and card bring nothing, but the location text can still be
    // copied.
    QTest::newRow("no privilege leaves the location copy") << BuildRow([](Row& row) {
        row.door();
        row.user();
        row.cardNumber = QStringLiteral("12345");
        row.location = QStringLiteral("Hall");
    }) << Levels() << QStringList{"Copy location to clipboard"};
    // Level 1 counts as not having remote open. The datasheet stays, so the menu itself still
    // opens.
    QTest::newRow("remote open needs the full level")
        << BuildRow(plainDoor) << without(all, special(SpecialPrivilege::RemoteOpen), 1) << QStringList{doorSheet};
    // A protected zone asks for both privileges: remote open is still at 2 here, and the entry is
    // gone all the same.
    QTest::newRow("protected zone without its privilege")
        << BuildRow([](Row& row) { row.zone(row.door(), true); })
        << without(all, special(SpecialPrivilege::RemoteOpenProtected)) << QStringList{doorSheet};
    QTest::newRow("protected zone with its privilege")
        << BuildRow([](Row& row) { row.zone(row.door(), true); }) << all << QStringList{open, doorSheet};
    QTest::newRow("unprotected zone needs remote open only")
        << BuildRow([](Row& row) { row.zone(row.door(), false); })
        << without(all, special(SpecialPrivilege::RemoteOpenProtected)) << QStringList{open, doorSheet};
    // In mode 1 a plain door gets no remote open. Many rows below use this to keep that entry out
    // of their lists.
    QTest::newRow("door kept open") << BuildRow([](Row& row) { row.door(db::DoorKind::Door, 1); }) << all
                                    << QStringList{doorSheet};
    QTest::newRow("door without status") << BuildRow([](Row& row) { row.door(db::DoorKind::Door, -1); }) << all
                                         << QStringList{doorSheet};
    // A tripod has an entry for each way it turns, and they take the place of the plain remote
    // open.
    QTest::newRow("tripod turns both ways") << BuildRow([](Row& row) { row.door(db::DoorKind::Tripod, 2); }) << all
                                            << QStringList{"Remote turn inwards", "Remote turn outwards", doorSheet};
    // The same mode 1 that takes remote open from a plain door leaves both commands on a bistable
    // one.
    QTest::newRow("bistable door kept open still opens and closes")
        << BuildRow([](Row& row) { row.door(db::DoorKind::Bistable, 1); }) << all
        << QStringList{open, close, doorSheet};
    // Remote commands and the map go with a single door: the first door has a map, yet it is not
    // offered. The two doors share one datasheet entry.
    QTest::newRow("two doors: datasheets only") << BuildRow([](Row& row) {
        row.door()->setMap(row.make<db::Map>());
        row.door(db::DoorKind::Bistable);
    }) << all << QStringList{doorSheet};
    // Either page is enough for the datasheet. This row takes the controllers page away, and the
    // next one both, which leaves nothing and so no menu.
    QTest::newRow("door datasheet through the doors page alone")
        << BuildRow([](Row& row) { row.door(db::DoorKind::Door, 1); }) << without(all, page<common::IControllersPage>())
        << QStringList{doorSheet};
    QTest::newRow("door datasheet needs a page")
        << BuildRow([](Row& row) { row.door(db::DoorKind::Door, 1); })
        << without(without(all, page<common::IControllersPage>()), page<common::IDoorsAndMapsPage>()) << QStringList();
    // The levels hold this one privilege and not the cameras page, so the entry can come from
    // nowhere else. The next row lowers it to 1 and the entry goes.
    QTest::newRow("cameras through the special privilege")
        << BuildRow([](Row& row) { row.camera(row.door(db::DoorKind::Door, 1)); })
        << Levels{{special(SpecialPrivilege::ViewAnyCameras), 2}} << QStringList{"View cameras"};
    QTest::newRow("cameras: the special privilege needs the full level")
        << BuildRow([](Row& row) { row.camera(row.door(db::DoorKind::Door, 1)); })
        << Levels{{special(SpecialPrivilege::ViewAnyCameras), 1}} << QStringList();
    // Number 3 on both sides is one lock, so there is one pair of entries without a direction.
    QTest::newRow("one masterlock number: one pair") << BuildRow([](Row& row) {
        auto door = row.door(db::DoorKind::Door, 1);
        row.masterlock(door, db::DoorReaderRelationDirection::In, 3);
        row.masterlock(door, db::DoorReaderRelationDirection::Out, 3);
    }) << all << QStringList{doorSheet, "Activate masterlock", "Deactivate masterlock"};
    // Numbers 3 inside and 4 outside are two locks, and each direction gets its own pair.
    QTest::newRow("two masterlock numbers: both directions")
        << BuildRow([](Row& row) {
               auto door = row.door(db::DoorKind::Door, 1);
               row.masterlock(door, db::DoorReaderRelationDirection::In, 3);
               row.masterlock(door, db::DoorReaderRelationDirection::Out, 4);
           })
        << all
        << QStringList{doorSheet, "Activate masterlock inwards", "Deactivate masterlock inwards",
                       "Activate masterlock outwards", "Deactivate masterlock outwards"};
    // The masterlock entries hang on the remote open privilege, even though the door's mode rules
    // out remote open itself.
    QTest::newRow("masterlock needs remote control") << BuildRow([](Row& row) {
        row.masterlock(row.door(db::DoorKind::Door, 1), db::DoorReaderRelationDirection::In, 3);
    }) << without(all, special(SpecialPrivilege::RemoteOpen))
                                                     << QStringList{doorSheet};
    // A guest's location can be reset like anyone's; only the datasheet is withheld.
    QTest::newRow("a guest: no user datasheet")
        << BuildRow([](Row& row) { row.user(true); }) << all << QStringList{"Reset location"};
    QTest::newRow("reset location needs the full level")
        << BuildRow([](Row& row) { row.user(); }) << without(all, special(SpecialPrivilege::ResetLocation), 1)
        << QStringList{"User datasheet"};
    // "0" is treated as no card, just like the dash, although all privileges are there.
    QTest::newRow("card number 0 is not copied")
        << BuildRow([](Row& row) { row.cardNumber = QStringLiteral("0"); }) << all << QStringList();
    QTest::newRow("card number needs its privilege")
        << BuildRow([](Row& row) { row.cardNumber = QStringLiteral("4711"); })
        << without(all, special(SpecialPrivilege::ViewCardNumbers), 1) << QStringList();
    QTest::newRow("nothing in the row") << BuildRow([](Row&) {}) << all << QStringList();
}

void EventHelperTest::menuEntries()
{
    QFETCH(BuildRow, build);
    QFETCH(Levels, levels);
    QFETCH(QStringList, entries);

    // init() has allowed everything, and with that flag on the levels would not be put to the
    // test.
    auth->privileges.hasAllPrivileges_ = false;
    auth->privileges.levels_ = levels;
    Row row;
    build(row);
    const auto shown = runMenu(row);
    // An empty list stands for no menu at all, not for a menu without entries. The message checks
    // the optional first, since it is unset in the case that passes.
    if (entries.isEmpty()) {
        QVERIFY2(!shown, qPrintable(shown ? shown->join(", ") : QString()));
        return;
    }
    QVERIFY(shown);
    QCOMPARE(*shown, entries);
}

// The first run of digits is copied, and a dot between digits does not end it: "12.345 (hex)"
// gives "12.345", while "123-456" stops at the dash. Text without digits is copied whole.
void EventHelperTest::cardNumberCopied_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("copied");
    QTest::newRow("digits before words") << "12345 Smith"
                                         << "12345";
    QTest::newRow("the first run only") << "123-456"
                                        << "123";
    QTest::newRow("one dot between digits") << "12.345 (hex)"
                                            << "12.345";
    QTest::newRow("a single digit unchanged") << "7"
                                              << "7";
    QTest::newRow("no digits unchanged") << "lost card"
                                         << "lost card";
}

void EventHelperTest::cardNumberCopied()
{
    QFETCH(QString, text);
    QFETCH(QString, copied);
    // Emptied first, so a copy that did nothing cannot pass on text left by an earlier row.
    QGuiApplication::clipboard()->clear();
    Row row;
    row.cardNumber = text;
    QVERIFY(runMenu(row, QStringLiteral("Copy card number to clipboard")));
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
}

void EventHelperTest::resetLocationAsksFirst_data()
{
    QTest::addColumn<int>("users");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("reset");

    // Wording and title change with the number of users, so both forms are written out in full.
    const QString one = QStringLiteral(
        "You have selected 1 user. Are you sure you want to reset the last known location of this user?");
    const QString two = QStringLiteral(
        "You have selected 2 users. Are you sure you want to reset the last known location of these users?");
    QTest::newRow("one user, OK") << 1 << int(QMessageBox::Ok) << "Reset user's location?" << one << true;
    QTest::newRow("two users, OK") << 2 << int(QMessageBox::Ok) << "Reset users' location?" << two << true;
    QTest::newRow("two users, Cancel") << 2 << int(QMessageBox::Cancel) << "Reset users' location?" << two << false;
}

void EventHelperTest::resetLocationAsksFirst()
{
    QFETCH(int, users);
    QFETCH(int, answer);
    QFETCH(QString, title);
    QFETCH(QString, question);
    QFETCH(bool, reset);

    Row row;
    // Collected in the order the users are made, 1 and then 2, which is the order the monitor is
    // expected to receive.
    QStringList ids;
    for (int i = 0; i < users; ++i)
        ids << QString::number(row.user()->getId());
    // Has to exist before the menu opens: the question comes up while the entry's handler runs,
    // and without a prepared answer the box would wait for an operator.
    fixtures::MessageBoxAnswers answers(static_cast<QMessageBox::StandardButton>(answer));
    QVERIFY(runMenu(row, QStringLiteral("Reset location")));

    // Checked before asked[0] is read. A failed comparison leaves the test, so an empty list is
    // not indexed.
    QCOMPARE(answers.asked.size(), 1);
    QCOMPARE(answers.asked[0].title, title);
    QCOMPARE(answers.asked[0].text, question);
    QCOMPARE(answers.asked[0].icon, QMessageBox::Warning);
    // Cancel must leave no trace, neither a call nor a task. OK makes one call for all the users
    // together and thus one task, not one per user.
    QCOMPARE(monitor->calls, reset ? QStringList{QStringLiteral("reset ") + ids.join(',')} : QStringList());
    QCOMPARE(registry->count(), reset ? 1 : 0);
}

void EventHelperTest::remoteOpenOutcomeReachesRegistryAndOperator_data()
{
    // Three outcomes: true is done, an unset answer makes the command throw, and false is a
    // command that ran but was refused.
    QTest::addColumn<std::optional<bool>>("answer");
    QTest::addColumn<QString>("shown"); // empty: no box
    QTest::newRow("done") << std::optional<bool>(true) << QString();
    // The box text is the task's name, "failed:" and the reason. For a command that throws, the
    // reason is the exception's own text; a false answer has no text, so the menu supplies one.
    QTest::newRow("failed") << std::optional<bool>() << "Remote open: Door 1 failed: The controller does not answer.";
    QTest::newRow("answered false") << std::optional<bool>(false)
                                    << "Remote open: Door 1 failed: The controller refused the command.";
}

void EventHelperTest::remoteOpenOutcomeReachesRegistryAndOperator()
{
    QFETCH(std::optional<bool>, answer);
    QFETCH(QString, shown);

    // Set before the menu is run, since remoteOpen() copies the answer at the moment it is called.
    monitor->openAnswer = answer;
    fixtures::AsyncMessageBoxAnswers boxes;
    Row row;
    // The first entity of a fresh Row, hence id 1 in both the recorded call and the task name
    // below.
    row.door();
    QVERIFY(runMenu(row, QStringLiteral("Remote open")));
    // The dash shows that a plain door is opened without a direction.
    QCOMPARE(monitor->calls, QStringList{"open 1 -"});
    QCOMPARE(registry->count(), 1);
    // The count above guarantees that there is a first entry to take.
    const auto entry = registry->getTasks().first();
    QCOMPARE(entry->getTaskName(), QStringLiteral("Remote open: Door 1"));
    // The task need not have ended when the menu returns, so this keeps the event loop turning
    // until it has. The success flag means something only after that.
    QTRY_VERIFY(entry->getTask()->isEnded());
    QCOMPARE(entry->isSuccessful(), shown.isEmpty());
    if (shown.isEmpty()) {
        // That nothing appears cannot be polled for, so a late box gets 20 ms to show up before
        // the list is checked.
        QTest::qWait(20);
        QVERIFY(boxes.asked.isEmpty());
        return;
    }
    // The box may follow the end of the task by a turn of the event loop, so its arrival is waited
    // for before its texts are read.
    QTRY_COMPARE(boxes.asked.size(), 1);
    QCOMPARE(boxes.asked[0].title, QStringLiteral("Remote command failed"));
    QCOMPARE(boxes.asked[0].text, shown);
}

QTEST_MAIN(EventHelperTest)
#include "tst_EventHelper.moc"
