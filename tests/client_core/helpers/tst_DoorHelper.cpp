// The door helper over a small real entity manager: pictures and masks by
// kind and live status, the profile in force, the tool tip, the kinds
// offered, and the context-menu, datasheet, rename and map actions.
#include "../models/columns/ColumnFixture.h"
#include "../session/FakeAlertsManager.h"
#include "../../support/ContainerWindowServices.h"
#include "../ui/TestComponents.h"

#include "ui/PageContainerWidget.h"
#include "helpers/DoorKindHelper.h"
#include "helpers/doorhelper.h"
#include "openers/DoorOpeners.h"
#include "injection/InjectorHelper.h"
#include "ui/UIFactory.h"

#include "sauce/InjectorBuilder.h"
#include "sauce/Scopes.h"
#include "sauce/internal/NullLockFactory.h"

#include "sarvik/common/ACUHelper.h"
#include "sarvik/common/EntitySignalProxy.h"
#include "sarvik/common/ui/IDoorDatasheet.h"
#include "sarvik/common/ui/IDoorsAndMapsPage.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessTimeline.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorProfileDoorRelation.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/DoorTimeline.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"
#include "sarvik/db/TimelineGroup.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <tuple>

using namespace sarvik;
using client::InjectorHelper;
using client::UIFactory;
using columntest::ColumnFixture;
namespace doorhelper = client::doorhelper;
namespace DoorKindHelper = client::DoorKindHelper;
using DoorPtr = std::shared_ptr<db::Door>;
using Operation = db::DoorTimelineOperation;

namespace {

// Alarms are open on the doors the test names, and always on door 999, so
// that a rule asking about another door is caught.
class AlertsOnDoors : public FakeAlertsManager
{
public:
    bool hasAlertsOnDoor(int doorId) override { return doors.contains(doorId); }
    // A test adds the ids of its own alerted doors; init() puts the set back to 999 alone.
    QSet<int> doors{999};
};

// Stands in for the doors and maps page when it is the one already shown; the ids it is asked to
// show are collected in order.
class DoorsAndMapsPage : public fixtures::TestPage, public common::IDoorsAndMapsPage
{
public:
    bool showDoorOnMap(int doorId) override
    {
        shown << doorId;
        return true;
    }
    bool isEntityOnMap(db::EntityType, int) override { return false; }
    void unsavedChanges(bool) override {}
    QList<int> shown;
};

// Records page switches; shows the page the test sets.
class MapWindow : public fixtures::FakeMainWindow
{
public:
    std::shared_ptr<common::IPageBase> currentPage() override { return page; }
    void changePage(std::type_index pageType, const PageArguments& arguments,
                    const std::optional<db::SavedPage>& savedPage, bool registerHistory,
                    const std::optional<db::SavedPage_TabData>& newTab) override
    {
        // For the two optional arguments it keeps just whether a value was given, which is as much
        // as showOnMap() compares.
        switches << std::make_tuple(pageType, arguments, savedPage.has_value(), registerHistory, newTab.has_value());
    }
    std::shared_ptr<common::IPageBase> page;
    QList<std::tuple<std::type_index, PageArguments, bool, bool, bool>> switches;
};

using DatasheetArguments = std::tuple<QMap<QString, QVariant>, bool, QWidget*>;

// A minimal widget for the binding in datasheet() to return. The idle base fills in the dockable
// interface, so just the door id is kept here.
class DoorDatasheet : public QWidget,
                      public fixtures::IdleDockable<common::ITypedDockableWidgetBase<common::IDoorDatasheet>>
{
public:
    void setDoorId(int id, bool) override { doorId = id; }
    int getDoorId() const override { return doorId; }

private:
    int doorId = 0;
};

// Shared by the whole run. Its address goes into the injector once, so init() resets the contents
// and does not replace the object.
std::shared_ptr<AlertsOnDoors> alerts = std::make_shared<AlertsOnDoors>();
std::shared_ptr<MapWindow> mainWindow;

// Lets the injector hand out an object the test already owns. The instance is static for each type
// T, so it has to be set before the injector first asks for it.
template <typename T>
struct Given : sauce::Provider<T>
{
    static inline std::shared_ptr<T> instance;
    std::shared_ptr<T> get() override { return instance; }
};

int code(Operation operation)
{
    return common::ACUHelper::doorOperationToMode(operation);
}

// The kind is a plain int cast to the enum, so that rows can also make doors of kinds outside it,
// such as 8 and 9. Entities from the fixture are known to its manager, which the profile and tool
// tip tests depend on.
DoorPtr makeDoor(ColumnFixture& f, const QString& name, int kind = 0)
{
    auto door = f.make<db::Door>();
    door->setName(name);
    door->setKind(db::DoorKind(kind));
    return door;
}

// The mode is a controller code and not an operation, so callers convert with code() first; the
// unknown-mode tool tip passes a raw 7. Communication status 1, the default, is the connected one.
std::shared_ptr<db::DoorStatus> statusOf(ColumnFixture& f, const DoorPtr& door, bool relay, bool sensor, int mode,
                                         int communication = 1)
{
    auto status = f.make<db::DoorStatus>();
    status->setCommunicationStatus(db::DoorStatusCommunicationStatus(communication));
    status->setRelayStatus(relay);
    status->setSensorStatus(sensor);
    status->setCurrentMode(mode);
    door->setCurrentStatus(status);
    return status;
}

// A door has no direct link to a controller here: the name is reached through an In reader
// attached to the door, and from that reader to its ACU.
void addController(ColumnFixture& f, const DoorPtr& door, const QString& name)
{
    auto acu = f.make<db::ACU>();
    acu->setName(name);
    auto reader = f.make<db::Reader>();
    reader->setAcu(acu, std::make_shared<db::ReaderACURelation>(1));
    door->addReader(reader, std::make_shared<db::DoorReaderRelation>(db::DoorReaderRelationDirection::In));
}

// Makes the profile known to the manager without assigning it to a door. The fallback rows need
// exactly that: a profile that can be found but is not in force.
std::shared_ptr<db::DoorProfile> makeProfile(ColumnFixture& f, const QString& name, int number, bool builtIn = false)
{
    auto profile = f.make<db::DoorProfile>();
    profile->setName(name);
    profile->setNumber(number);
    profile->setIsBuiltIn(builtIn);
    return profile;
}

// An assignment from `from` seconds from now, until `to` seconds from now
// (no end when to is 0).
void assign(const DoorPtr& door, const std::shared_ptr<db::DoorProfile>& profile, int from, int to = 0)
{
    // The clock is read once, so both ends are measured from the same moment. Callers stay at
    // least 30 seconds away from now, which leaves room for a slow run.
    const QDateTime now = QDateTime::currentDateTime();
    door->addDoorProfile(
        profile,
        std::make_shared<db::DoorProfileDoorRelation>(now.addSecs(from), to == 0 ? QDateTime() : now.addSecs(to)));
}

// A profile whose one timeline group holds door timelines of the operations.
std::shared_ptr<db::DoorProfile> profileWith(ColumnFixture& f, const QList<int>& operations)
{
    auto profile = makeProfile(f, QStringLiteral("Scheduled"), 7);
    auto group = f.make<db::TimelineGroup>();
    profile->addTimelineGroup(group);
    // One timeline for each operation, in the given order; an empty list gives a group without
    // timelines.
    for (int operation : operations) {
        auto timeline = f.make<db::DoorTimeline>();
        timeline->setOperation(Operation(operation));
        group->addTimeline(timeline);
    }
    return profile;
}

const QString pre = QStringLiteral("<p style='white-space:pre'>");

// A door of the kind with a status; sensor 1 is the door's own flag, 2 the
// built-in one. No status when `communication` is -1.
struct LiveCase
{
    // Rows fill this structure by position, so the order of the fields is part of their meaning.
    // Kinds are 0 door, 1 bistable, 2 gate, 3 tripod and 4 barrier.
    int kind = 0;
    int sensorFlag = 1;
    int communication = 1;
    bool sensorOpen = false;
    bool relayOpen = false;
    // Turned into the Closed mode in the status; an unlocked door gets Controlled.
    bool locked = false;
    bool alerted = false;
};

using BuildDoor = std::function<DoorPtr(ColumnFixture&)>;

} // namespace

// Qt Test stores column values as QVariant, so both types have to be declared as metatypes before
// addColumn() uses them. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(LiveCase)
Q_DECLARE_METATYPE(BuildDoor)

class DoorHelperTest : public QObject
{
    Q_OBJECT

private:
    DoorPtr liveDoor(ColumnFixture& f, const LiveCase& c, std::shared_ptr<db::DoorStatus>* status)
    {
        auto door = makeDoor(f, QStringLiteral("Live"), c.kind);
        // At most one of the two sensor flags is set; a sensorFlag of 0 gives a door without a
        // sensor, whatever sensorOpen says about the status.
        door->setHasSensor(c.sensorFlag == 1);
        door->setHasBuiltInSensor(c.sensorFlag == 2);
        // With communication -1 nothing is written through the pointer, so the caller's status
        // stays null and stands for a door that has not reported.
        if (c.communication >= 0)
            *status = statusOf(f, door, c.relayOpen, c.sensorOpen,
                               code(c.locked ? Operation::Closed : Operation::Controlled), c.communication);
        // The id exists once the door is made, so the alert is added here and not in the row. It
        // stays in the shared set until init() resets it.
        if (c.alerted)
            alerts->doors.insert(door->getId());
        return door;
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void pictures_data();
    void pictures();
    void masks_data();
    void masks();
    void singleArgumentFormsReadTheCurrentStatus();
    void kindsAndIcons();

    void currentProfile_data();
    void currentProfile();
    void laterAssignmentInTheListWins();
    void currentAssignmentIsACopy();
    void needsProfileManagers_data();
    void needsProfileManagers();

    void tooltips_data();
    void tooltips();
    void tooltipReadsTheManagersCopy();

    void contextMenuActions();
    void datasheet();
    void rename_data();
    void rename();
    void showOnMap();
};

void DoorHelperTest::initTestCase()
{
    // Both instances are set before the injector is built, because its providers read the static
    // pointers. Any injector left from earlier is dropped first, so that the builder passed here
    // is the one used.
    mainWindow = std::make_shared<MapWindow>();
    Given<client::core::IAlertsManager>::instance = alerts;
    Given<client::core::IMainWindow>::instance = mainWindow;
    InjectorHelper::resetInstance();
    InjectorHelper::getInstance([] {
        sauce::InjectorBuilder builder;
        builder.apply([](sauce::Binder& binder) {
            binder.bind<client::core::IAlertsManager>()
                .in<sauce::SingletonScope>()
                .toProvider<Given<client::core::IAlertsManager>()>();
            binder.bind<client::core::IMainWindow>()
                .in<sauce::SingletonScope>()
                .toProvider<Given<client::core::IMainWindow>()>();
            // Bound to itself as a single shared object, so everything that asks this injector for
            // the task service gets the same one.
            binder.bind<qorb::common::AsyncTaskService>()
                .in<sauce::SingletonScope>()
                .to<qorb::common::AsyncTaskService()>();
        });
        return builder.build(std::make_unique<sauce::internal::NullLockFactory>());
    });
    // Fails the run at once if the injector hands out other objects. Otherwise the tests could set
    // alerts or read page switches on one object while the helper used another.
    QCOMPARE(InjectorHelper::getInstance()->get<client::core::IAlertsManager>(), alerts);
    QCOMPARE(InjectorHelper::getInstance()->get<client::core::IMainWindow>(), mainWindow);
    fixtures::useContainerWindowServices();
}

void DoorHelperTest::cleanupTestCase()
{
    // The window is shared by the injector, the provider and the static pointer, so all three let
    // go of it here. Left to static destruction, it would outlive the application object.
    fixtures::dropWindowServices();
    InjectorHelper::resetInstance();
    Given<client::core::IMainWindow>::instance.reset();
    mainWindow.reset();
}

void DoorHelperTest::init()
{
    // Runs before every data row. Without it the alert added by one row would still apply to the
    // next, as a new fixture can give its door the same id.
    alerts->doors = {999};
    mainWindow->page.reset();
    mainWindow->switches.clear();
    // Leaves no factory for any dockable widget, which the first check in datasheet() depends on.
    UIFactory::dockableWidgetBindings.clear();
}

// The rows pin an order of precedence. A missing or unconnected status gives the error picture;
// then alerts win, then an open relay, then the lock, and last the plain closed relay. Kinds
// differ in wording: a locked closed door is door_closed-relay-locked, a locked closed gate
// gate_closed-locked.
void DoorHelperTest::pictures_data()
{
    QTest::addColumn<LiveCase>("live");
    QTest::addColumn<QString>("picture");
    // kind, sensor flag, communication, sensor open, relay open, locked, alerted
    QTest::newRow("door open, relay closed, locked")
        << LiveCase{0, 1, 1, true, false, true} << "door_open-relay-locked";
    QTest::newRow("gate open, relay closed, locked") << LiveCase{2, 1, 1, true, false, true} << "gate_open-locked";
    QTest::newRow("relay open wins over locked") << LiveCase{0, 1, 1, true, true, true} << "door_open-relay-open";
    QTest::newRow("built-in sensor counts") << LiveCase{0, 2, 1, true, true} << "door_open-relay-open";
    QTest::newRow("barrier open, relay closed") << LiveCase{4, 1, 1, true, false} << "barrier_open-relay-closed";
    // The status says open, but the door has neither sensor flag, so the reading is not believed
    // and the closed picture is used.
    QTest::newRow("no sensor: shown closed") << LiveCase{0, 0, 1, true, false} << "door_closed-relay-closed";
    // The same door with an alert: the sensor flags are not consulted on this path, so the raw
    // reading shows it open.
    QTest::newRow("no sensor, alerted: the sensor as it comes")
        << LiveCase{0, 0, 1, true, false, false, true} << "door_open-alert";
    // The relay is open as well, but an alert picture tells nothing about the relay.
    QTest::newRow("barrier closed, alerted") << LiveCase{4, 1, 1, false, true, false, true} << "barrier_closed-alert";
    QTest::newRow("gate closed, locked") << LiveCase{2, 1, 1, false, false, true} << "gate_closed-locked";
    QTest::newRow("bistable is a door, relay open") << LiveCase{1, 1, 1, false, true} << "door_closed-relay-open";
    QTest::newRow("door closed, relay locked") << LiveCase{0, 0, 1, false, false, true} << "door_closed-relay-locked";
    QTest::newRow("gate without sensor, relay open") << LiveCase{2, 0, 1, true, true} << "gate_closed-relay-open";
    // Sensor, relay and alert all say something, yet communication status 5 hides them: what an
    // unconnected door last reported is not shown.
    QTest::newRow("disconnected with alerts") << LiveCase{0, 1, 5, true, true, false, true} << "door_error";
    QTest::newRow("only status 1 is connected") << LiveCase{4, 1, 2, false, false} << "barrier_error";
    QTest::newRow("tripod disconnected") << LiveCase{3, 1, 0} << "tripod_error";
    // For a tripod the alert also comes before the lock; the next row has the same lock without
    // the alert.
    QTest::newRow("tripod alerted") << LiveCase{3, 1, 1, false, false, true, true} << "tripod-alert";
    QTest::newRow("tripod locked") << LiveCase{3, 1, 1, false, false, true} << "tripod-locked";
    QTest::newRow("tripod ignores sensor and relay") << LiveCase{3, 1, 1, true, true} << "tripod";
    QTest::newRow("door without status") << LiveCase{0, 1, -1} << "door_error";
    QTest::newRow("tripod without status") << LiveCase{3, 1, -1} << "tripod_error";
    // Connected, with sensor and relay open, but a kind without pictures of its own falls back to
    // the error picture of a door.
    QTest::newRow("unknown kind") << LiveCase{9, 1, 1, true, true} << "door_error";
}

void DoorHelperTest::pictures()
{
    QFETCH(LiveCase, live);
    QFETCH(QString, picture);
    ColumnFixture f;
    std::shared_ptr<db::DoorStatus> status;
    const auto door = liveDoor(f, live, &status);
    const QString expected = QStringLiteral(":/images/doors/") + picture + QStringLiteral(".png");
    QCOMPARE(doorhelper::getDoorImageResource(alerts.get(), door, status), expected);
    const QImage image = doorhelper::getDoorImage(alerts.get(), door, status);
    // Two null images compare equal, so a picture missing from the resources would pass the
    // comparison below without this check.
    QVERIFY(!image.isNull());
    QCOMPARE(image, QImage(expected));
}

// Masks follow just the kind and whether a connected door's sensor reads open. Relay, lock and
// alerts have no part in them.
void DoorHelperTest::masks_data()
{
    QTest::addColumn<LiveCase>("live");
    QTest::addColumn<QString>("mask");
    QTest::newRow("closed gate") << LiveCase{2, 1, 1, false} << "gate_closed_mask";
    QTest::newRow("open gate") << LiveCase{2, 1, 1, true} << "gate_open_mask";
    QTest::newRow("open barrier, relay no matter") << LiveCase{4, 1, 1, true, false} << "barrier_open_mask";
    // Differs from the pictures: this door has no sensor flag and its picture would be closed, yet
    // its mask follows the raw reading and is open.
    QTest::newRow("sensor flags do not count") << LiveCase{0, 0, 1, true} << "door_open_mask";
    // The sensor reads open, but without a connection the mask falls back to closed and not to an
    // error form.
    QTest::newRow("disconnected is closed") << LiveCase{0, 1, 5, true} << "door_closed_mask";
    QTest::newRow("bistable closed") << LiveCase{1, 1, 1, false} << "door_closed_mask";
    QTest::newRow("tripod open") << LiveCase{3, 1, 1, true} << "tripod_mask";
    QTest::newRow("tripod closed") << LiveCase{3, 1, 1, false} << "tripod_mask";
    QTest::newRow("no status") << LiveCase{2, 1, -1} << "gate_closed_mask";
    QTest::newRow("unknown kind") << LiveCase{8, 1, 1, true} << "";
}

void DoorHelperTest::masks()
{
    QFETCH(LiveCase, live);
    QFETCH(QString, mask);
    ColumnFixture f;
    std::shared_ptr<db::DoorStatus> status;
    const auto door = liveDoor(f, live, &status);
    // An empty mask name stands for no mask, so no path is built from it; the check on
    // getDoorMask() then expects a null result in just those rows.
    const QString expected = mask.isEmpty() ? QString() : QStringLiteral(":/images/doors/") + mask + ".png";
    QCOMPARE(doorhelper::getDoorImageMask(door, status), expected);
    QCOMPARE(doorhelper::getDoorMask(door, status).isNull(), mask.isEmpty());
}

void DoorHelperTest::singleArgumentFormsReadTheCurrentStatus()
{
    ColumnFixture f;
    const auto gate = makeDoor(f, QStringLiteral("Gate"), 2);
    gate->setHasSensor(true);
    // The status is attached to the door and not passed on, so the forms without a status argument
    // have to fetch it from there. Kind 2 with relay and sensor open gives gate_open-relay-open.
    statusOf(f, gate, true, true, code(Operation::Controlled));
    QCOMPARE(doorhelper::getDoorImageResource(alerts.get(), gate),
             QStringLiteral(":/images/doors/gate_open-relay-open.png"));
    QCOMPARE(doorhelper::getDoorImage(alerts.get(), gate),
             QImage(QStringLiteral(":/images/doors/gate_open-relay-open.png")));

    // Nothing heard from the door yet, or no door at all.
    const auto silent = makeDoor(f, QStringLiteral("Silent"), 4);
    // The door's kind still chooses the picture when there is no status: a barrier gets
    // barrier_error.
    QCOMPARE(doorhelper::getDoorImageResource(alerts.get(), silent),
             QStringLiteral(":/images/doors/barrier_error.png"));
    QVERIFY(!doorhelper::getDoorImage(alerts.get(), silent).isNull());
    // Without a door there is no kind to go by, so the picture is the plain door's error picture,
    // while the mask below is empty.
    QCOMPARE(doorhelper::getDoorImageResource(alerts.get(), nullptr), QStringLiteral(":/images/doors/door_error.png"));
    QCOMPARE(doorhelper::getDoorImageMask(nullptr, nullptr), QString());
    QVERIFY(doorhelper::getDoorMask(nullptr, nullptr).isNull());
}

void DoorHelperTest::kindsAndIcons()
{
    using K = db::DoorKind;
    // Collects the offered kinds as numbers, so that order and contents are compared at once. The
    // flag adds the tripod, 3, in its numeric place; the bistable door, 1, is in neither list.
    const auto offered = [](bool tripod) {
        QList<int> kinds;
        for (K kind : doorhelper::getAvailableKindsForDoor(nullptr, tripod))
            kinds << int(kind);
        return kinds;
    };
    QCOMPARE(offered(false), (QList<int>{0, 2, 4}));
    QCOMPARE(offered(true), (QList<int>{0, 2, 3, 4}));
    // The choosers' list: the library's order less the bistable door.
    QList<int> choosable;
    for (K kind : DoorKindHelper::getAllDoorKindValues())
        choosable << int(kind);
    QCOMPARE(choosable, (QList<int>{0, 2, 3, 4}));

    const QStringList words{"door", "bistable", "gate", "tripod", "barrier"};
    // The position in the word list is the kind's number. The bistable door has an icon word too,
    // although it is not offered for choice: existing doors may still be of that kind.
    for (int kind = 0; kind < words.size(); ++kind) {
        const QString word = doorhelper::getIconForDoorKind(K(kind));
        QCOMPARE(word, words.at(kind));
        // The word is part of a resource name, so a word without a blue icon file would leave a
        // blank icon. The message names the word that failed.
        QVERIFY2(!QImage(QStringLiteral(":/images/common-icons/blue-%1.png").arg(word)).isNull(), qPrintable(word));
    }
    // The first number past the barrier: an unknown kind gives an empty word and not the icon of
    // another kind.
    QCOMPARE(doorhelper::getIconForDoorKind(K(5)), QString());
    // The controller picture other views load.
    QVERIFY(!QImage(QStringLiteral(":/images/doors/acu.png")).isNull());
}

void DoorHelperTest::currentProfile_data()
{
    // Rows hold functions and not doors, because a door has to be made in the fixture of the
    // running row. The assignment times are then also counted from the moment the row runs.
    QTest::addColumn<BuildDoor>("build");
    QTest::addColumn<bool>("fallback");
    QTest::addColumn<QString>("expected");
    const auto with = [](std::function<void(ColumnFixture&, const DoorPtr&)> setUp) {
        // The set-up function is captured by value: the row calls it after this data function has
        // returned.
        return BuildDoor([setUp](ColumnFixture& f) {
            auto door = makeDoor(f, QStringLiteral("D"));
            setUp(f, door);
            return door;
        });
    };
    QTest::newRow("one in force") << with([](ColumnFixture& f, const DoorPtr& d) {
        assign(d, makeProfile(f, "Open-ended", 5), -60);
    }) << false << "Open-ended";
    // From two hours ago until one minute ago. With no fallback asked, the result is no profile,
    // which the empty expected name stands for.
    QTest::newRow("an ended assignment is not in force")
        << with([](ColumnFixture& f, const DoorPtr& d) { assign(d, makeProfile(f, "Ended", 5), -7200, -60); }) << false
        << "";
    QTest::newRow("a future assignment is not yet in force")
        << with([](ColumnFixture& f, const DoorPtr& d) { assign(d, makeProfile(f, "Future", 5), 3600); }) << false
        << "";
    QTest::newRow("an end still ahead counts")
        << with([](ColumnFixture& f, const DoorPtr& d) { assign(d, makeProfile(f, "Bounded", 5), -60, 3600); }) << false
        << "Bounded";
    // The first two profiles are near misses, one built in with another number and one with number
    // 2 that is not built in. Both conditions have to hold together for the third to be chosen.
    QTest::newRow("fallback: built-in number 2") << with([](ColumnFixture& f, const DoorPtr&) {
        makeProfile(f, "Other built-in", 3, true);
        makeProfile(f, "Not built in", 2);
        makeProfile(f, "Controlled", 2, true);
    }) << true << "Controlled";
    // The word "throws" is a marker for the test function and not a profile name.
    QTest::newRow("fallback without the controlled profile")
        << with([](ColumnFixture& f, const DoorPtr&) { makeProfile(f, "Other built-in", 3, true); }) << true
        << "throws";
    // The controlled profile is there to be found, but without the flag the answer is still none.
    QTest::newRow("no fallback asked") << with([](ColumnFixture& f, const DoorPtr&) {
        makeProfile(f, "Controlled", 2, true);
    }) << false << "";
}

void DoorHelperTest::currentProfile()
{
    QFETCH(BuildDoor, build);
    QFETCH(bool, fallback);
    QFETCH(QString, expected);
    ColumnFixture f;
    const auto door = build(f);
    if (expected == QLatin1String("throws")) {
        try {
            doorhelper::getCurrentDoorProfile(f.manager, door, fallback);
            // Reached when the call returns normally, so a missing exception fails the row and
            // does not pass unnoticed.
            QFAIL("no error raised");
        } catch (const std::runtime_error& error) {
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral("Missing controlled profile on the current entity manager"));
        }
        return;
    }
    const auto profile = doorhelper::getCurrentDoorProfile(f.manager, door, fallback);
    // No profile is compared as an empty name, so "none in force" and a named profile share one
    // column.
    QCOMPARE(profile ? profile->getName() : QString(), expected);
}

// Neither dates nor priorities decide between assignments in force: the
// later in the door's list does.
void DoorHelperTest::laterAssignmentInTheListWins()
{
    ColumnFixture f;
    const auto door = makeDoor(f, QStringLiteral("D"));
    // The assignment that began a minute ago comes first and the one that began a day ago second.
    // A rule preferring the newest start would pick Recent.
    assign(door, makeProfile(f, QStringLiteral("Recent"), 5), -60);
    assign(door, makeProfile(f, QStringLiteral("Old"), 6), -86400);
    const auto listed = door->getDoorProfiles();
    QCOMPARE(listed.size(), 2);
    // Compared with the end of the list as the door returns it, so the test does not assume that
    // this order is the order of adding.
    QCOMPARE(doorhelper::getCurrentDoorProfile(f.manager, door, false), listed.last());
    QCOMPARE(doorhelper::getCurrentDoorProfileAndRelation(door).first, listed.last());
}

void DoorHelperTest::currentAssignmentIsACopy()
{
    ColumnFixture f;
    const auto door = makeDoor(f, QStringLiteral("D"));
    // A door without assignments gives a pair whose profile is null, so callers have to check the
    // first member before using the second.
    QCOMPARE(doorhelper::getCurrentDoorProfileAndRelation(door).first, nullptr);
    const auto profile = makeProfile(f, QStringLiteral("P"), 5);
    assign(door, profile, -60);
    const auto [current, relation] = doorhelper::getCurrentDoorProfileAndRelation(door);
    QCOMPARE(current, profile);
    QVERIFY(relation);
    // Ends the returned relation 30 seconds ago. Were this the door's own relation, the next call
    // would find nothing in force; finding the profile again shows that changing the returned one
    // has no effect on the door.
    relation->setValidTo(QDateTime::currentDateTime().addSecs(-30));
    QCOMPARE(doorhelper::getCurrentDoorProfileAndRelation(door).first, profile);
    QCOMPARE(doorhelper::getCurrentDoorProfileAndRelation(nullptr).first, nullptr);
}

// Operations 0, 1 and 2 need no managers, and one timeline with another operation is enough to
// need them: 2 with 11 is true because of the 11.
void DoorHelperTest::needsProfileManagers_data()
{
    QTest::addColumn<QList<int>>("operations");
    QTest::addColumn<bool>("inForce");
    QTest::addColumn<bool>("needed");
    QTest::newRow("no timelines") << QList<int>{} << true << false;
    QTest::newRow("controlled, open, closed") << QList<int>{0, 1, 2} << true << false;
    QTest::newRow("enter only") << QList<int>{0, 3} << true << true;
    QTest::newRow("managers only") << QList<int>{5} << true << true;
    QTest::newRow("first card variant") << QList<int>{2, 11} << true << true;
    QTest::newRow("last first card variant") << QList<int>{15} << true << true;
    QTest::newRow("an assignment not in force counts too") << QList<int>{4} << false << true;
}

void DoorHelperTest::needsProfileManagers()
{
    QFETCH(QList<int>, operations);
    QFETCH(bool, inForce);
    QFETCH(bool, needed);
    ColumnFixture f;
    const auto door = makeDoor(f, QStringLiteral("D"));
    // In force means from a minute ago without an end, as 0 stands for no end. Otherwise the
    // assignment ran from two hours ago until one hour ago.
    assign(door, profileWith(f, operations), inForce ? -60 : -7200, inForce ? 0 : -3600);
    QCOMPARE(doorhelper::needDoorProfileManagers(door), needed);
}

void DoorHelperTest::tooltips_data()
{
    QTest::addColumn<BuildDoor>("build");
    QTest::addColumn<QString>("expected");
    // Number 5 was the last profile sent to the door, so P is shown as its profile, while the
    // assignment in force is Q. The difference is what adds the "Replaced with" part.
    QTest::newRow("replaced profile, controller, sensor") << BuildDoor([](ColumnFixture& f) {
        auto door = makeDoor(f, "A");
        door->setHasSensor(true);
        addController(f, door, "C");
        makeProfile(f, "P", 5);
        assign(door, makeProfile(f, "Q", 6), -60);
        door->setLastSetDoorProfile(5);
        statusOf(f, door, false, true, code(Operation::Controlled));
        return door;
    })
                                                          << pre
            + "<b>A</b><br/>ACU: C<br/>Profile: P<i> (Replaced with: Q)</i><br/>Relay: closed<br/>"
              "Sensor: open<br/>Current mode: Controlled</p>";
    // Door, controller and profile names all hold markup characters, and each must come out as
    // text. The profile in force is the one last sent, so the italic part stays empty, and without
    // a sensor there is no sensor line.
    QTest::newRow("stored names are escaped") << BuildDoor([](ColumnFixture& f) {
        auto door = makeDoor(f, "<b>x</b>&");
        addController(f, door, "R&D <1>");
        assign(door, makeProfile(f, "Day & <i>night</i>", 5), -60);
        door->setLastSetDoorProfile(5);
        statusOf(f, door, true, false, code(Operation::Closed));
        return door;
    })
                                              << pre
            + "<b>&lt;b&gt;x&lt;/b&gt;&amp;</b><br/>ACU: R&amp;D &lt;1&gt;<br/>"
              "Profile: Day &amp; &lt;i&gt;night&lt;/i&gt;<i></i><br/>Relay: open<br/>Current mode: Closed</p>";
    // The built-in sensor counts for the picture but adds no sensor line here, although the status
    // reads open. With no reader there is no controller line either. The arrow in the mode's name
    // is escaped like stored text.
    QTest::newRow("no readers, built-in sensor only") << BuildDoor([](ColumnFixture& f) {
        auto door = makeDoor(f, "B");
        door->setHasBuiltInSensor(true);
        assign(door, makeProfile(f, "P", 5), -60);
        door->setLastSetDoorProfile(5);
        statusOf(f, door, true, true, code(Operation::ManagerOpen));
        return door;
    }) << pre + "<b>B</b><br/>Profile: P<i></i><br/>Relay: open<br/>Current mode: Manager -&gt; Open</p>";
    // With no assignment, the profile in force comes from the fallback, the built-in number 2. It
    // differs from the sent number 5, so the tool tip names it as the replacement.
    QTest::newRow("falls back to the controlled profile") << BuildDoor([](ColumnFixture& f) {
        auto door = makeDoor(f, "E");
        makeProfile(f, "P", 5);
        makeProfile(f, "Controlled", 2, true);
        door->setLastSetDoorProfile(5);
        statusOf(f, door, false, false, code(Operation::Controlled));
        return door;
    })
                                                          << pre
            + "<b>E</b><br/>Profile: P<i> (Replaced with: Controlled)</i><br/>Relay: closed<br/>"
              "Current mode: Controlled</p>";
    // Only a door never sent a profile runs the controlled one.
    QTest::newRow("a sent profile the manager lacks is not the controlled one") << BuildDoor([](ColumnFixture& f) {
        auto door = makeDoor(f, "J");
        makeProfile(f, "Controlled", 2, true);
        assign(door, makeProfile(f, "Q", 6), -60);
        door->setLastSetDoorProfile(7);
        statusOf(f, door, false, false, code(Operation::Controlled));
        return door;
    }) << pre + "<b>J</b><br/>Profile: ([Controlled])<i></i><br/>Relay: closed<br/>Current mode: Controlled</p>";
    QTest::newRow("no profiles loaded") << BuildDoor([](ColumnFixture& f) {
        auto door = makeDoor(f, "F");
        door->setLastSetDoorProfile(5);
        statusOf(f, door, false, false, code(Operation::Open));
        return door;
    }) << pre + "<b>F</b><br/>Profile: ([Controlled])<i></i><br/>Relay: closed<br/>Current mode: Open</p>";
    // Code 7 has no mode, so its number is shown. Communication status 5 does not hide the relay
    // and mode lines: they depend on there being a status, not on a connection.
    QTest::newRow("a mode this program does not know") << BuildDoor([](ColumnFixture& f) {
        auto door = makeDoor(f, "G");
        statusOf(f, door, false, false, 7, 5);
        return door;
    }) << pre + "<b>G</b><br/>Profile: ([Controlled])<i></i><br/>Relay: closed<br/>Current mode: 7</p>";
    // The door has a sensor, but without a status there is nothing to read, so the relay, sensor
    // and mode lines are all left out.
    QTest::newRow("no status") << BuildDoor([](ColumnFixture& f) {
        auto door = makeDoor(f, "H");
        door->setHasSensor(true);
        return door;
    }) << pre + "<b>H</b><br/>Profile: ([Controlled])<i></i></p>";
}

void DoorHelperTest::tooltips()
{
    QFETCH(BuildDoor, build);
    QFETCH(QString, expected);
    ColumnFixture f;
    // The door is built in the fixture whose manager is passed, so the helper can find it and its
    // profiles there.
    QCOMPARE(doorhelper::getDoorTooltip(f.manager, build(f)), expected);
}

void DoorHelperTest::tooltipReadsTheManagersCopy()
{
    ColumnFixture f;
    const auto held = makeDoor(f, QStringLiteral("Held name"));
    // A clone keeps the id, so after renaming it there are two doors with one identity. The tool
    // tip has to look the id up in the manager and show the name held there.
    auto given = std::static_pointer_cast<db::Door>(held->clone());
    given->setName(QStringLiteral("Stale name"));
    QVERIFY(doorhelper::getDoorTooltip(f.manager, given).contains(QStringLiteral("<b>Held name</b>")));

    // A door the manager does not hold is shown as given.
    auto outside = std::make_shared<db::Door>(true, nullptr, 4242);
    outside->setName(QStringLiteral("Outside"));
    // No status, readers or assignments, so just the name and the profile line remain.
    QCOMPARE(doorhelper::getDoorTooltip(f.manager, outside),
             pre + "<b>Outside</b><br/>Profile: ([Controlled])<i></i></p>");
    QCOMPARE(doorhelper::getDoorTooltip(f.manager, nullptr), QString());
}

void DoorHelperTest::contextMenuActions()
{
    QMenu menu;
    const auto actions = doorhelper::createContextMenuActions(menu);
    // The exact order of the menu. Positions matter further down, where the actions are compared
    // with the enum values.
    const QStringList texts{"Remote close",
                            "Remote open",
                            "Remote turn inwards",
                            "Remote turn outwards",
                            "Show on map",
                            "Door datasheet",
                            "Rename door",
                            "Activate masterlock",
                            "Deactivate masterlock",
                            "Activate masterlock inwards",
                            "Activate masterlock outwards",
                            "Deactivate masterlock inwards",
                            "Deactivate masterlock outwards",
                            "Remote block In reader",
                            "Remote block Out reader",
                            "Remote unblock In reader",
                            "Remote unblock Out reader",
                            "Release random checking on In reader",
                            "Release random checking on Out reader",
                            "Close permanently",
                            "Open permanently",
                            "Use door profile",
                            "Dismiss alerts"};
    QStringList shown;
    for (QAction* action : menu.actions())
        shown << action->text();
    QCOMPARE(shown, texts);
    QCOMPARE(actions.size(), 23);
    using A = doorhelper::ContextMenuAction;
    // These two are looked up by name, because their places in the menu are what counts: close
    // stands first and open second.
    QCOMPARE(actions.value(A::RemoteOpen).first, menu.actions().at(1));
    QCOMPARE(actions.value(A::RemoteClose).first, menu.actions().at(0));
    // From 2 on, an action's enum value is also its position in the menu: 2 is "Remote turn
    // inwards" and 22 is "Dismiss alerts". An entry inserted in the middle of one and not the
    // other breaks this.
    for (int value = 2; value <= 22; ++value) {
        const auto entry = actions.value(A(value));
        QCOMPARE(entry.first, menu.actions().at(value));
        QVERIFY(entry.second);
        QVERIFY(entry.first->icon().isNull());
        QVERIFY(entry.first->shortcut().isEmpty());
    }
}

void DoorHelperTest::datasheet()
{
    ColumnFixture f;
    const auto door = makeDoor(f, QStringLiteral("Lobby"));
    // init() has cleared the bindings, so there is no factory for the datasheet. That has to raise
    // an error and not open an empty window.
    QVERIFY_EXCEPTION_THROWN(doorhelper::openDoorDatasheet(door, false, {}), std::runtime_error);

    std::optional<DatasheetArguments> received;
    UIFactory::dockableWidgetBindings[typeid(common::IDoorDatasheet)] = [&](UIFactory::WidgetTaskManager*,
                                                                            const qorb::any& args) {
        // The cast needs exactly the tuple type the helper packed, so a change in the types or
        // order of the arguments shows up here.
        received = qorb::any_cast<DatasheetArguments>(args);
        return new DoorDatasheet;
    };
    doorhelper::openDoorDatasheet(door, false, {{"doorId", 1}, {"noLinks", true}});
    QVERIFY(received);
    const auto& [arguments, flag, parent] = *received;
    QCOMPARE(arguments.value("doorId"), QVariant(door->getId()));
    // An extra argument from the caller reaches the factory together with the door's id.
    QCOMPARE(arguments.value("noLinks"), QVariant(true));
    QVERIFY(flag);
    QCOMPARE(parent, nullptr);

    QWidget* window = nullptr;
    // The helper does not return the window, so it is searched for among the top-level widgets by
    // its type.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<client::PageContainerWidget*>(top))
            window = top;
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Lobby - Door datasheet"));
    window->close();
    // A deletion posted on closing waits for an event loop, and none runs at this point.
    // Delivering it by hand keeps the window from lingering into later tests.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void DoorHelperTest::rename_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("name");
    QTest::newRow("new name") << "Back door" << true << "Back door";
    QTest::newRow("empty answer keeps the name") << "" << true << "Front";
    QTest::newRow("cancelled") << "Ignored" << false << "Front";
}

void DoorHelperTest::rename()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, name);
    ColumnFixture f;
    const auto door = makeDoor(f, QStringLiteral("Front"));
    // Listens on the manager's updating signal for doors, attached after the door is made, so that
    // making it is not counted.
    QSignalSpy updated(f.manager->getAllUpdatingSignals().value(db::EntityType::Door).get(),
                       &common::EntitySignalProxy::directSignal);

    QString title, label, initial;
    // Set up before the call because renameDoor() blocks in its modal dialog. The timer fires
    // inside the dialog's own event loop, where the dialog is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        title = dialog->windowTitle();
        label = dialog->labelText();
        auto* edit = dialog->findChild<QLineEdit*>();
        initial = edit->text();
        // The field opens with the current name, so it is emptied before typing. In the row with
        // the empty answer no key is sent and the dialog is accepted with an empty field.
        edit->clear();
        QTest::keyClicks(edit, typed);
        // Either call closes the dialog, which lets renameDoor() return and the checks below run.
        accepted ? dialog->accept() : dialog->reject();
    });
    doorhelper::renameDoor(*mainWindow, door);

    QCOMPARE(title, QStringLiteral("Rename door"));
    QCOMPARE(label, QStringLiteral("Rename door"));
    QCOMPARE(initial, QStringLiteral("Front"));
    QCOMPARE(door->getName(), name);
    // One signal is expected in every row, including the cancelled one and the empty answer, so it
    // does not tell whether the name changed.
    QCOMPARE(updated.count(), 1);
}

void DoorHelperTest::showOnMap()
{
    // Id 0 and a null door both mean that there is nothing to show, so neither may switch the
    // page.
    doorhelper::showOnMap(*mainWindow, 0);
    doorhelper::showOnMap(*mainWindow, std::shared_ptr<db::Door>());
    QVERIFY(mainWindow->switches.isEmpty());

    // Another page is shown: switch to the doors and maps with the door.
    mainWindow->page = std::make_shared<fixtures::TestPage>();
    doorhelper::showOnMap(*mainWindow, 17);
    QCOMPARE(mainWindow->switches.size(), 1);
    const auto& [type, arguments, savedPage, history, tab] = mainWindow->switches.first();
    QCOMPARE(type, std::type_index(typeid(common::IDoorsAndMapsPage)));
    // The door is passed by id and the active map is given as 0. The switch carries no saved page
    // or new tab, but it is entered in the history.
    QCOMPARE(arguments, (QMap<QString, QVariant>{{"activemap", 0}, {"activedoor", 17}}));
    QVERIFY(!savedPage);
    QVERIFY(history);
    QVERIFY(!tab);

    // The page is shown already: it shows the door itself.
    auto page = std::make_shared<DoorsAndMapsPage>();
    mainWindow->page = page;
    ColumnFixture f;
    // The form taking a door passes on its id, which is 1 for the first door of a fresh fixture.
    doorhelper::showOnMap(*mainWindow, makeDoor(f, QStringLiteral("D")));
    QCOMPARE(page->shown, QList<int>{1});
    // Still the one switch from the step before: the call went to the page itself and did not open
    // it again.
    QCOMPARE(mainWindow->switches.size(), 1);
}

// Unlike the tests without a GUI, these need a full application object for the menu, the dialogs
// and the datasheet window.
QTEST_MAIN(DoorHelperTest)
#include "tst_DoorHelper.moc"
