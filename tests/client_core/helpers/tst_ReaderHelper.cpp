// Readers' derived names, their opposite reader, their direction against
// the door's zones, zone clearing and the deleted-controller test, read over
// a small real entity manager.
#include "../models/columns/ColumnFixture.h"

#include "helpers/readerhelper.h"

#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"
#include "sarvik/db/ZoneDoorRelation.h"

#include <QtTest>

#include <algorithm>

using namespace sarvik;
using columntest::ColumnFixture;
namespace readerhelper = client::readerhelper;
using ReaderPtr = std::shared_ptr<db::Reader>;
using Directions = QList<int>;

namespace {

std::shared_ptr<db::Door> door(ColumnFixture& f, const QString& name)
{
    auto made = f.make<db::Door>();
    made->setName(name);
    return made;
}

// The direction is kept on the relation between door and reader, not on the reader, so it is
// dropped when no door is given. Role and direction come as plain numbers so that the data rows
// stay short.
ReaderPtr readerOn(ColumnFixture& f, const std::shared_ptr<db::Door>& on, int direction, int role = 0)
{
    auto reader = f.make<db::Reader>();
    reader->setRole(db::ReaderRole(role));
    if (on)
        on->addReader(reader, std::make_shared<db::DoorReaderRelation>(db::DoorReaderRelationDirection(direction)));
    return reader;
}

// Makes a new zone for each entry, so the door ends up with exactly one zone relation per number
// in the list.
void addZones(ColumnFixture& f, const std::shared_ptr<db::Door>& to, const Directions& directions)
{
    for (int direction : directions) {
        auto zone = f.make<db::AccessZone>();
        to->addZone(zone, std::make_shared<db::ZoneDoorRelation>(db::ZoneDoorRelationDirection(direction)));
    }
}

// Sorted, so that a comparison doesn't depend on the order in which the door hands out its zones.
// Expected lists must therefore be in ascending order.
Directions zoneDirections(const db::Door& of)
{
    Directions directions;
    for (const auto& [zone, relation] : of.getZones<1>())
        directions << int(relation->getDirection());
    std::sort(directions.begin(), directions.end());
    return directions;
}

// The end lies a minute back, so the entity has clearly ended by the time a helper compares it
// with the clock.
void end(db::HistoricEntity& entity)
{
    entity.setHistoricValidTo(QDateTime::currentDateTime().addSecs(-60));
}

// A reader on a door, or with no door and number 2 on a controller.
struct NameCase
{
    // Empty means that the reader gets no door, and the direction below then has no effect.
    QString doorName;
    int direction = 1;
    // Empty means that no controller is attached.
    QString acuName;
    int role = 0;
    bool ended = false;
};

} // namespace

// QTest::addColumn and QFETCH carry the struct through QVariant, which needs this declaration. It
// has to stand at global scope and before the first use.
Q_DECLARE_METATYPE(NameCase)

class ReaderHelperTest : public QObject
{
    Q_OBJECT

private slots:
    void derivedNames_data();
    void derivedNames();
    void oppositeReader();
    void outDirection_data();
    void outDirection();
    void clearZone_data();
    void clearZone();
    void controllerDeleted();
    void nullReaderIsHarmless();
};

// The expected names show how the parts are put together: the deleted mark first, then the role
// word in parentheses, then the door or controller, a dash and the reader's part.
void ReaderHelperTest::derivedNames_data()
{
    QTest::addColumn<NameCase>("given");
    QTest::addColumn<QString>("expected");
    QTest::newRow("entrance on a door") << NameCase{"D", 1, {}, 1} << "([Entrance]) D-[In]";
    // Role -1 gives "([Exit])", direction -1 gives "[Out]", and the ended validity puts
    // "[[Deleted]]" in front of both.
    QTest::newRow("ended exit reader") << NameCase{"D", -1, {}, -1, true} << "[[Deleted]] ([Exit]) D-[Out]";
    QTest::newRow("general reader keeps no role word") << NameCase{"Lobby", -1, {}, 0} << "Lobby-[Out]";
    QTest::newRow("a direction without a name shows its number") << NameCase{"D", 0, {}, 0} << "D-[0]";
    // The 2 is the number that derivedNames() gives the controller relation. With no door, it
    // takes the place of the direction.
    QTest::newRow("on a controller") << NameCase{{}, 1, "C", 0} << "C-[Reader]2";
    QTest::newRow("ended, on a controller") << NameCase{{}, 1, "C", 0, true} << "[[Deleted]] C-[Reader]2";
    // Still gives a name: nothing before the dash, and no number after the reader word.
    QTest::newRow("neither door nor controller") << NameCase{} << "-[Reader]";
}

void ReaderHelperTest::derivedNames()
{
    QFETCH(NameCase, given);
    QFETCH(QString, expected);
    ColumnFixture f;
    const auto reader =
        readerOn(f, given.doorName.isEmpty() ? nullptr : door(f, given.doorName), given.direction, given.role);
    if (!given.acuName.isEmpty()) {
        auto acu = f.make<db::ACU>();
        acu->setName(given.acuName);
        reader->setAcu(acu, std::make_shared<db::ReaderACURelation>(2));
    }
    if (given.ended)
        end(*reader);
    QCOMPARE(readerhelper::getDerivedName(reader), expected);
}

void ReaderHelperTest::oppositeReader()
{
    ColumnFixture f;
    const auto single = door(f, "Single");
    const auto alone = readerOn(f, single, 1);
    QCOMPARE(readerhelper::getOppositeReader(alone), nullptr);

    // With three readers the answer isn't simply "the other one". The first (1) gets the second,
    // the earlier of the two that go the other way (-1). The third (-1) gets the first, not the
    // second, which shares its direction.
    const auto triple = door(f, "Triple");
    const auto first = readerOn(f, triple, 1);
    const auto second = readerOn(f, triple, -1);
    const auto third = readerOn(f, triple, -1);
    QCOMPARE(readerhelper::getOppositeReader(first), second);
    QCOMPARE(readerhelper::getOppositeReader(third), first);
    QCOMPARE(readerhelper::getOppositeReader(readerOn(f, nullptr, 1)), nullptr);
}

// In these rows a reader leads out when no zone of its door has the reader's own direction or 0,
// which stands for both sides. An in reader (1) with zones {-1} leads out; adding a zone of 0
// makes it false. With no zones, or no door, nothing can match and the answer is true.
void ReaderHelperTest::outDirection_data()
{
    QTest::addColumn<bool>("hasDoor");
    QTest::addColumn<int>("direction");
    QTest::addColumn<Directions>("zones");
    QTest::addColumn<bool>("out");
    QTest::newRow("no door") << false << 1 << Directions{} << true;
    QTest::newRow("door in no zone") << true << 1 << Directions{} << true;
    QTest::newRow("in reader, zone outside only") << true << 1 << Directions{-1} << true;
    QTest::newRow("in reader, and a zone of both") << true << 1 << Directions{-1, 0} << false;
    QTest::newRow("in reader, zone inside") << true << 1 << Directions{1} << false;
    QTest::newRow("out reader, zone outside") << true << -1 << Directions{-1} << false;
    QTest::newRow("out reader, zone inside") << true << -1 << Directions{1} << true;
    // Direction 0 matches neither 1 nor -1, so the reader leads out although the door has a zone
    // on each side.
    QTest::newRow("no direction, sided zones") << true << 0 << Directions{1, -1} << true;
    QTest::newRow("no direction, zone of both") << true << 0 << Directions{0} << false;
}

void ReaderHelperTest::outDirection()
{
    QFETCH(bool, hasDoor);
    QFETCH(int, direction);
    QFETCH(Directions, zones);
    QFETCH(bool, out);
    ColumnFixture f;
    const auto on = hasDoor ? door(f, "D") : nullptr;
    if (on)
        addZones(f, on, zones);
    QCOMPARE(readerhelper::isOutDirectionReader(readerOn(f, on, direction)), out);
}

// The door starts with zones 1, 0 and -1. A reader with a side clears the zones of that side and
// those of both, so an in reader leaves only -1. A reader without a direction clears nothing, not
// even the zone whose direction is 0 like its own. The remaining lists are sorted, as
// zoneDirections() returns them.
void ReaderHelperTest::clearZone_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<Directions>("remaining");
    QTest::newRow("in reader") << 1 << Directions{-1};
    QTest::newRow("out reader") << -1 << Directions{1};
    QTest::newRow("no direction") << 0 << Directions{-1, 0, 1};
}

void ReaderHelperTest::clearZone()
{
    QFETCH(int, direction);
    QFETCH(Directions, remaining);
    ColumnFixture f;
    const auto on = door(f, "D");
    addZones(f, on, {1, 0, -1});
    readerhelper::clearReaderZone(readerOn(f, on, direction));
    QCOMPARE(zoneDirections(*on), remaining);
}

void ReaderHelperTest::controllerDeleted()
{
    ColumnFixture f;
    const auto withoutController = readerOn(f, nullptr, 1);
    // Having no controller at all counts the same as having a deleted one.
    QVERIFY(readerhelper::readersAcuDeleted(withoutController));

    const auto reader = readerOn(f, nullptr, 1);
    auto acu = f.make<db::ACU>();
    reader->setAcu(acu, std::make_shared<db::ReaderACURelation>(1));
    QVERIFY(!readerhelper::readersAcuDeleted(reader));
    // The controller stays attached to the reader; only its validity ends, and that alone turns
    // the answer around.
    end(*acu);
    QVERIFY(readerhelper::readersAcuDeleted(reader));
}

void ReaderHelperTest::nullReaderIsHarmless()
{
    ColumnFixture f;
    const auto on = door(f, "D");
    addZones(f, on, {1, 0});
    // Neither this call nor the next has a door to work on, so the zones of the unrelated door
    // must come through unchanged.
    readerhelper::clearReaderZone(nullptr);
    readerhelper::clearReaderZone(readerOn(f, nullptr, 1));
    QCOMPARE(zoneDirections(*on), Directions({0, 1}));
    QCOMPARE(readerhelper::getDerivedName(nullptr), QString());
    QCOMPARE(readerhelper::getOppositeReader(nullptr), nullptr);
    // A null reader gets the answer of a reader without a door here, and that of a reader without
    // a controller below: true in both cases.
    QVERIFY(readerhelper::isOutDirectionReader(nullptr));
    QVERIFY(readerhelper::readersAcuDeleted(nullptr));
}

QTEST_GUILESS_MAIN(ReaderHelperTest)
#include "tst_ReaderHelper.moc"
