// What a pinned door's tile menu offers for the door's kind, live mode,
// profile, interlock area and masterlocks, to an operator with every right.
#include "FixedAuthContext.h"

#include "entitymanager/EntityManager.h"
#include "monitoring/PinnedDoorMenu.h"

#include "sarvik/common/ACUHelper.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/InterlockConfig.h"
#include "sarvik/db/MasterlockConfigACU.h"
#include "sarvik/db/MasterlockConfigGlobal.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ZoneDoorRelation.h"

#include <QtTest>

#include <memory>
#include <optional>

using namespace sarvik;
using client::PinnedDoorMenu;
using Operation = db::DoorTimelineOperation;

namespace {

// A masterlock reached through a reader: its direction, number and whether it is disabled.
struct Lock
{
    // 1 for In and -1 for Out, cast to the relation's direction in DoorFixture.
    int direction;
    // Identifies the masterlock: two readers with the same number belong to one.
    int number;
    bool disabled;
};

// Builds a door with its status, readers and masterlocks in memory alone, so the menu can be asked
// without a store.
struct DoorFixture
{
    // Told below to own the entities, and kept beside the door so that both last as long as the
    // fixture.
    std::shared_ptr<client::EntityManager> manager = std::make_shared<client::EntityManager>();
    std::shared_ptr<db::Door> door;
    // Counts across all types, so no two entities of a fixture share an id.
    int nextId = 1;

    DoorFixture(db::DoorKind kind, std::optional<Operation> mode, bool interlock, int profile, const QList<Lock>& locks)
    {
        manager->setAsOwnerOfEntities(true);
        door = add<db::Door>();
        door->setKind(kind);
        // The door's own profile is 2. A profile argument of 2 therefore means that it is in
        // force, and 5 that another one is.
        door->setLastSetDoorProfile(2);
        // Without a mode the door gets no status at all, and the profile argument is not used.
        if (mode) {
            auto status = add<db::DoorStatus>();
            status->setCurrentMode(common::ACUHelper::doorOperationToMode(*mode));
            status->setCurrentProfile(profile);
            door->setCurrentStatus(status);
        }
        if (interlock)
            door->setInterlockConfig(add<db::InterlockConfig>());
        for (const Lock& lock : locks) {
            auto reader = add<db::Reader>();
            // Each lock gets its own configuration with its own id, even when numbers are equal,
            // so only the number can show that two readers share a masterlock.
            auto config = add<db::MasterlockConfigACU>();
            config->setNumber(lock.number);
            config->setIsDisabled(lock.disabled);
            reader->setMasterlockConfig(config);
            auto relation = std::make_shared<db::DoorReaderRelation>();
            relation->setDirection(db::DoorReaderRelationDirection(lock.direction));
            // The direction belongs to the link between door and reader, not to the reader.
            door->addReader(reader, relation);
        }
    }
    template <typename T>
    std::shared_ptr<T> add()
    {
        // The id is taken and counted up in one step, so entities are numbered in the order in
        // which they are added.
        auto entity = std::make_shared<T>(true, nullptr, nextId++);
        manager->add(int(entity->getType()), entity);
        return entity;
    }
};

// Keeps the order of the menu, so the comparisons check the sequence too.
QStringList texts(const QList<PinnedDoorMenu::Entry>& entries)
{
    QStringList out;
    for (const auto& entry : entries)
        out << entry.text;
    return out;
}

const QString Datasheet = QStringLiteral("Door datasheet");

// A global masterlock: the indexes of the door's zones it holds, and whether
// it locks the doors between its zones.
struct GlobalLock
{
    QList<int> zones;
    bool lockInternal;
};

// "text direction" of the global masterlock entries (direction 1, -1 or "-").
QStringList globalEntries(const QList<PinnedDoorMenu::Entry>& entries)
{
    QStringList out;
    for (const auto& entry : entries) {
        // Global entries carry the lock's name after " - ", as in "Activate masterlock - Lock 1";
        // those of the controller masterlocks have no such part and are left out.
        if (!entry.text.contains(QStringLiteral(" - ")))
            continue;
        // The direction goes last: outwards gives "Activate masterlock - Lock 1 -1", and an entry
        // without a direction ends in "-".
        out << QStringLiteral("%1 %2").arg(
            entry.text, entry.direction ? QString::number(int(*entry.direction)) : QStringLiteral("-"));
    }
    return out;
}

} // namespace

// The columns of the test data are stored as QVariant, which needs these types declared.
Q_DECLARE_METATYPE(std::optional<Operation>)
Q_DECLARE_METATYPE(QList<Lock>)
Q_DECLARE_METATYPE(QList<GlobalLock>)

class tst_PinnedDoorMenu : public QObject
{
    Q_OBJECT

private slots:
    void entriesFollowTheDoor_data();
    void entriesFollowTheDoor();
    void masterlockEntriesCarryTheirDirection();
    void globalMasterlocksFollowTheDoorsZones_data();
    void globalMasterlocksFollowTheDoorsZones();
};

void tst_PinnedDoorMenu::entriesFollowTheDoor_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<std::optional<Operation>>("mode");
    QTest::addColumn<bool>("interlock");
    QTest::addColumn<int>("profile");
    QTest::addColumn<QList<Lock>>("locks");
    QTest::addColumn<QStringList>("expected");
    const auto door = int(db::DoorKind::Door);
    const auto controlled = std::optional(Operation::Controlled);
    // The base case for the rows below. The profile in force, 2, is the door's own, so "Use door
    // profile" is not offered.
    QTest::newRow("plain door") << door << controlled << false << 2 << QList<Lock>()
                                << QStringList{"Remote open", Datasheet, "Keep open", "Keep closed"};
    // A door already held open offers neither "Remote open" nor "Keep open".
    QTest::newRow("held open") << door << std::optional(Operation::Open) << false << 2 << QList<Lock>()
                               << QStringList{Datasheet, "Keep closed"};
    // Unlike the plain door above, a bistable one keeps its remote commands while held open, and
    // has one for closing as well.
    QTest::newRow("bistable held open") << int(db::DoorKind::Bistable) << std::optional(Operation::Open) << false << 2
                                        << QList<Lock>()
                                        << QStringList{"Remote open", "Remote close", Datasheet, "Keep closed"};
    // Two turning commands take the place of "Remote open", and there is no "Keep open".
    QTest::newRow("tripod") << int(db::DoorKind::Tripod) << controlled << false << 2 << QList<Lock>()
                            << QStringList{"Remote turn inwards", "Remote turn outwards", Datasheet, "Keep closed"};
    // Only "Keep closed" drops out; opening once from afar is still offered.
    QTest::newRow("held closed") << door << std::optional(Operation::Closed) << false << 2 << QList<Lock>()
                                 << QStringList{"Remote open", Datasheet, "Keep open"};
    // Same door as the base case, but within an interlock area it may not be kept open.
    QTest::newRow("interlock area") << door << controlled << true << 2 << QList<Lock>()
                                    << QStringList{"Remote open", Datasheet, "Keep closed"};
    // 5 is in force while the door's own profile is 2, so the way back to it is offered.
    QTest::newRow("another profile in force")
        << door << controlled << false << 5 << QList<Lock>()
        << QStringList{"Remote open", Datasheet, "Keep open", "Keep closed", "Use door profile"};
    // Profile 5 is given here too, but without a status there is none in force to differ from 2,
    // so "Use door profile" stays away.
    QTest::newRow("no status") << door << std::optional<Operation>() << false << 5 << QList<Lock>()
                               << QStringList{"Remote open", Datasheet, "Keep open", "Keep closed"};
    QTest::newRow("one masterlock") << door << controlled << false << 2 << QList<Lock>{{1, 3, false}}
                                    << QStringList{"Remote open",         Datasheet,
                                                   "Keep open",           "Keep closed",
                                                   "Activate masterlock", "Deactivate masterlock"};
    // Number 3 on both sides is one masterlock, so there is one pair of entries, without a
    // direction in the text.
    QTest::newRow("same masterlock both ways")
        << door << controlled << false << 2 << QList<Lock>{{1, 3, false}, {-1, 3, false}}
        << QStringList{"Remote open",          Datasheet, "Keep open", "Keep closed", "Activate masterlock",
                       "Deactivate masterlock"};
    // Numbers 3 and 4 are two masterlocks, so each gets its own pair, named by its direction.
    QTest::newRow("two masterlocks") << door << controlled << false << 2 << QList<Lock>{{1, 3, false}, {-1, 4, false}}
                                     << QStringList{"Remote open",
                                                    Datasheet,
                                                    "Keep open",
                                                    "Keep closed",
                                                    "Activate masterlock inwards",
                                                    "Deactivate masterlock inwards",
                                                    "Activate masterlock outwards",
                                                    "Deactivate masterlock outwards"};
    // A disabled masterlock adds nothing: the list is that of the plain door.
    QTest::newRow("disabled masterlock") << door << controlled << false << 2 << QList<Lock>{{1, 3, true}}
                                         << QStringList{"Remote open", Datasheet, "Keep open", "Keep closed"};
}

void tst_PinnedDoorMenu::entriesFollowTheDoor()
{
    QFETCH(int, kind);
    QFETCH(std::optional<Operation>, mode);
    QFETCH(bool, interlock);
    QFETCH(int, profile);
    QFETCH(QList<Lock>, locks);
    QFETCH(QStringList, expected);
    const DoorFixture fixture(db::DoorKind(kind), mode, interlock, profile, locks);
    // Called without global configurations, so only the controller masterlocks can appear.
    QCOMPARE(texts(PinnedDoorMenu::entries(*fixture.door, FixedAuthContext())), expected);
}

void tst_PinnedDoorMenu::masterlockEntriesCarryTheirDirection()
{
    const DoorFixture fixture(db::DoorKind::Door, Operation::Controlled, false, 2, {{1, 3, false}, {-1, 4, false}});
    QList<std::optional<db::DoorReaderRelationDirection>> directions;
    for (const auto& entry : PinnedDoorMenu::entries(*fixture.door, FixedAuthContext())) {
        // Each lock also has an entry for switching off; counting one command gives exactly one
        // direction per lock.
        if (entry.command == PinnedDoorMenu::Command::MasterlockOn)
            directions << entry.direction;
    }
    // Inwards comes before outwards, and each entry carries the value itself, not just the word in
    // its text.
    QCOMPARE(directions,
             (QList<std::optional<db::DoorReaderRelationDirection>>{db::DoorReaderRelationDirection::In,
                                                                    db::DoorReaderRelationDirection::Out}));
}

void tst_PinnedDoorMenu::globalMasterlocksFollowTheDoorsZones_data()
{
    QTest::addColumn<QList<int>>("zoneDirections"); // the door's side of each of its zones
    QTest::addColumn<QList<GlobalLock>>("locks"); // named "Lock 1", "Lock 2"...
    QTest::addColumn<QStringList>("expected");
    const int inside = int(db::ZoneDoorRelationDirection::Inside);
    const int outside = int(db::ZoneDoorRelationDirection::Outside);
    const int both = int(db::ZoneDoorRelationDirection::Both);
    // The lock's {0} is an index into the door's zones, here the first and only one. Being inside
    // it gives the direction 1.
    QTest::newRow("inside the zone") << QList<int>{inside} << QList<GlobalLock>{{{0}, false}}
                                     << QStringList{"Activate masterlock - Lock 1 1",
                                                    "Deactivate masterlock - Lock 1 1"};
    // The lock also takes internal doors, but this one lies on a single side of the zone, so it
    // keeps its direction, -1.
    QTest::newRow("outside the zone") << QList<int>{outside} << QList<GlobalLock>{{{0}, true}}
                                      << QStringList{"Activate masterlock - Lock 1 -1",
                                                     "Deactivate masterlock - Lock 1 -1"};
    // With the lock's zone on both sides the door is internal to it, and a lock that leaves
    // internal doors alone offers nothing.
    QTest::newRow("both ways, internal doors left alone")
        << QList<int>{both} << QList<GlobalLock>{{{0}, false}} << QStringList();
    // The same internal door is now included, but no single direction fits it, so the entries
    // carry none.
    QTest::newRow("both ways, internal doors locked")
        << QList<int>{both} << QList<GlobalLock>{{{0}, true}}
        << QStringList{"Activate masterlock - Lock 1 -", "Deactivate masterlock - Lock 1 -"};
    // The door is inside one zone and outside the other, and the lock holds both. It lies between
    // them and counts as internal, as with "both ways" above.
    QTest::newRow("between two zones, internal doors locked")
        << QList<int>{inside, outside} << QList<GlobalLock>{{{0, 1}, true}}
        << QStringList{"Activate masterlock - Lock 1 -", "Deactivate masterlock - Lock 1 -"};
    QTest::newRow("between two zones, internal doors left alone")
        << QList<int>{inside, outside} << QList<GlobalLock>{{{0, 1}, false}} << QStringList();
    // The lock has no zone in common with the door, so it adds nothing even though it locks
    // internal doors.
    QTest::newRow("a lock of another zone") << QList<int>{inside} << QList<GlobalLock>{{{}, true}} << QStringList();
    // Each lock gives its two entries together, in the order of the configurations.
    QTest::newRow("two locks of the zone in their order")
        << QList<int>{inside} << QList<GlobalLock>{{{0}, false}, {{0}, true}}
        << QStringList{"Activate masterlock - Lock 1 1", "Deactivate masterlock - Lock 1 1",
                       "Activate masterlock - Lock 2 1", "Deactivate masterlock - Lock 2 1"};
}

// After the controller masterlocks; the configurations given are the
// enabled ones, as the strip reads them from its store.
void tst_PinnedDoorMenu::globalMasterlocksFollowTheDoorsZones()
{
    QFETCH(QList<int>, zoneDirections);
    QFETCH(QList<GlobalLock>, locks);
    QFETCH(QStringList, expected);
    // Not const, since the zones and locks are added below. The one controller masterlock gives
    // the entries after which the global ones must come.
    DoorFixture fixture(db::DoorKind::Door, Operation::Controlled, false, 2, {{1, 3, false}});
    QList<std::shared_ptr<db::AccessZone>> zones;
    for (const int direction : zoneDirections) {
        auto zone = fixture.add<db::AccessZone>();
        auto relation = std::make_shared<db::ZoneDoorRelation>();
        relation->setDirection(db::ZoneDoorRelationDirection(direction));
        fixture.door->addZone(zone, relation);
        // Kept in the order of the directions, because the locks refer to the zones by index.
        zones << zone;
    }
    PinnedDoorMenu::GlobalMasterlocks configs;
    for (const GlobalLock& lock : locks) {
        auto config = fixture.add<db::MasterlockConfigGlobal>();
        // The size is read before this configuration is added, so the first is named "Lock 1".
        config->setName(QStringLiteral("Lock %1").arg(configs.size() + 1));
        config->setLockInternal(lock.lockInternal);
        // An index must be below the number of zone directions in the row.
        for (const int zone : lock.zones)
            config->addZone(zones.at(zone));
        configs << config;
    }

    const auto entries = PinnedDoorMenu::entries(*fixture.door, FixedAuthContext(), configs);
    QCOMPARE(globalEntries(entries), expected);
    const QStringList all = texts(entries);
    // Nothing but the global entries may follow the controller's pair. The search matches whole
    // texts, so it does not stop at "Deactivate masterlock - Lock 1". With one lock, six entries
    // come first, the match is at index 5, and mid(6) holds the two expected.
    QCOMPARE(all.mid(all.indexOf(QStringLiteral("Deactivate masterlock")) + 1).size(), expected.size());
}

QTEST_MAIN(tst_PinnedDoorMenu)
#include "tst_PinnedDoorMenu.moc"
