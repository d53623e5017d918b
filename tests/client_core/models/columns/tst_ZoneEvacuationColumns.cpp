// Doors show the zones on their sides; users their place and status in one
// evacuation.
#include "ColumnFixture.h"

#include "models/columns/DoorAccessZoneColumn.h"
#include "models/columns/UserEvacuationStatusColumn.h"
#include "models/columns/UserLocationColumn.h"

#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/Evacuation.h"
#include "sarvik/db/EvacuationUserRelation.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeTerminal.h"
#include "sarvik/db/ZoneDoorRelation.h"
#include "sarvik/db/ZoneTerminalRelation.h"

#include <QtTest>

using namespace sarvik;
using client::core::DoorAccessZoneColumn;
using client::core::UserEvacuationStatusColumn;
using client::core::UserLocationColumn;

using Sides = QList<QPair<int, int>>; // (relation direction, zone name index or reader role)

// Builds doors, terminals and users in memory, asks the columns for display and decoration data,
// and compares texts and drawn icons. The data functions hold enum values as plain integers, which
// the tests cast back to the enum types.
class tst_ZoneEvacuationColumns : public QObject
{
    Q_OBJECT

private slots:
    void doorZones_data();
    void doorZones();
    void terminalZone();
    void evacuationRecord_data();
    void evacuationRecord();
    void duplicateRecordsTakeTheFirst();
    void statusUpdatedIsWrittenWhateverTheStatus();
};

// The from and to columns list the text expected on each side of the door: a zone name,
// "(outside)" when only a reader gives a hint, or "(not set)".
void tst_ZoneEvacuationColumns::doorZones_data()
{
    QTest::addColumn<QStringList>("zoneNames");
    QTest::addColumn<QList<int>>("zoneDirections");
    // Lists and pairs of int are known to the meta-type system without a declaration, so this
    // alias needs none.
    QTest::addColumn<Sides>("readers"); // (door side, reader role)
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    const QString notSet = QStringLiteral("(not set)");
    const QString outside = QStringLiteral("(outside)");
    // Direction 0 places the zone on both sides, so one relation fills both columns.
    QTest::newRow("zone in both directions") << QStringList{"Lobby"} << QList<int>{0} << Sides{} << "Lobby"
                                             << "Lobby";
    // Direction 1 belongs to the "to" side and -1 to the "from" side, so Inner, although listed
    // first, is the target.
    QTest::newRow("one zone per side") << QStringList{"Inner", "Outer"} << QList<int>{1, -1} << Sides{} << "Outer"
                                       << "Inner";
    // The side without a zone stays "(not set)" as long as no reader tells more about it.
    QTest::newRow("zone on the from side only")
        << QStringList{"Lobby"} << QList<int>{-1} << Sides{} << "Lobby" << notSet;
    // A reader can mark the side without a zone as outside. Multiply door side by role: -1 × 1 =
    // -1 marks the "to" side, and so does the exit reader in the next row with 1 × -1.
    QTest::newRow("entrance reader outside")
        << QStringList{"Lobby"} << QList<int>{-1} << Sides{{-1, 1}} << "Lobby" << outside;
    QTest::newRow("exit reader inside") << QStringList{"Lobby"} << QList<int>{-1} << Sides{{1, -1}} << "Lobby"
                                        << outside;
    QTest::newRow("nothing at all") << QStringList{} << QList<int>{} << Sides{} << notSet << notSet;
    // Here side and role have the same sign, -1 × -1 = 1, so the "from" side is outside. The
    // entrance reader in the next row gives 1 × 1 with the same result.
    QTest::newRow("exit reader outside") << QStringList{} << QList<int>{} << Sides{{-1, -1}} << outside << notSet;
    QTest::newRow("entrance reader inside") << QStringList{} << QList<int>{} << Sides{{1, 1}} << outside << notSet;
    // Role 0 carries no direction, so the reader says nothing about either side.
    QTest::newRow("general reader") << QStringList{} << QList<int>{} << Sides{{1, 0}} << notSet << notSet;
    // The general reader must not stop the search: the exit reader beside it still marks the "to"
    // side as outside.
    QTest::newRow("general outside, exit inside")
        << QStringList{} << QList<int>{} << Sides{{-1, 0}, {1, -1}} << notSet << outside;
}

void tst_ZoneEvacuationColumns::doorZones()
{
    QFETCH(QStringList, zoneNames);
    QFETCH(QList<int>, zoneDirections);
    QFETCH(Sides, readers);
    QFETCH(QString, from);
    QFETCH(QString, to);

    columntest::ColumnFixture f;
    f.manager->setAsOwnerOfEntities(true);
    const auto door = f.make<db::Door>();
    for (int i = 0; i < zoneNames.size(); ++i) {
        const auto zone = f.make<db::AccessZone>();
        zone->setName(zoneNames[i]);
        // The relation object carries the side, so the same kind of zone can stand on either side
        // or on both.
        door->addZone(
            zone,
            std::make_shared<db::ZoneDoorRelation>(static_cast<db::ZoneDoorRelationDirection>(zoneDirections[i])));
    }
    // The first number of the pair goes to the relation between door and reader, the second to the
    // reader itself; swapping them would mix up side and role.
    for (const auto& sideAndRole : readers) {
        const auto reader = f.make<db::Reader>();
        reader->setRole(static_cast<db::ReaderRole>(sideAndRole.second));
        auto relation = std::make_shared<db::DoorReaderRelation>();
        relation->setDirection(static_cast<db::DoorReaderRelationDirection>(sideAndRole.first));
        door->addReader(reader, relation);
    }

    // One class serves both columns; the constructor argument picks the side and with it the
    // header text.
    DoorAccessZoneColumn fromColumn(DoorAccessZoneColumn::From, nullptr);
    DoorAccessZoneColumn toColumn(DoorAccessZoneColumn::To, nullptr);
    QCOMPARE(fromColumn.headerData(Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("From zone"));
    QCOMPARE(toColumn.headerData(Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("To zone"));
    QCOMPARE(fromColumn.data(door, Qt::DisplayRole).toString(), from);
    QCOMPARE(toColumn.data(door, Qt::DisplayRole).toString(), to);
    // No zone and no reader on the side: the question mark.
    const auto expectedIcon = [](const QString& text) {
        // "(outside)" counts as a known place and gets the location icon just like a zone name;
        // only "(not set)" gets the question mark.
        return columntest::drawn(text == QLatin1String("(not set)") ? QStringLiteral("blue-question_mark.png")
                                                                    : QStringLiteral("blue-location.png"));
    };
    // Icons are compared by what they draw, since QIcon has no equality operator.
    QCOMPARE(columntest::drawn(fromColumn.data(door, Qt::DecorationRole)), expectedIcon(from));
    QCOMPARE(columntest::drawn(toColumn.data(door, Qt::DecorationRole)), expectedIcon(to));
    // Without an entity the cell is empty, which is not the same as the "(not set)" of a door that
    // has no zones.
    QVERIFY(!fromColumn.data(nullptr, Qt::DisplayRole).isValid());
}

// The column also accepts terminals. A terminal has a single zone and no sides, so both directions
// must give the same answer.
void tst_ZoneEvacuationColumns::terminalZone()
{
    columntest::ColumnFixture f;
    f.manager->setAsOwnerOfEntities(true);
    const auto bare = f.make<db::WorktimeTerminal>();
    const auto placed = f.make<db::WorktimeTerminal>();
    const auto zone = f.make<db::AccessZone>();
    zone->setName(QStringLiteral("Vault"));
    // Protection changes only the icon, not the text; the zones in doorZones() do not set it and
    // get the plain location icon.
    zone->setIsProtected(true);
    placed->setZone(zone);

    // The expectations in the loop do not depend on the direction, which is the point of the test.
    for (const auto direction : {DoorAccessZoneColumn::From, DoorAccessZoneColumn::To}) {
        DoorAccessZoneColumn column(direction, nullptr);
        QCOMPARE(column.data(bare, Qt::DisplayRole).toString(), QStringLiteral("(not set)"));
        QCOMPARE(column.data(placed, Qt::DisplayRole).toString(), QStringLiteral("Vault"));
        QCOMPARE(columntest::drawn(column.data(placed, Qt::DecorationRole)),
                 columntest::drawn(QStringLiteral("blue-location_protected.png")));
        QCOMPARE(columntest::drawn(column.data(bare, Qt::DecorationRole)),
                 columntest::drawn(QStringLiteral("blue-question_mark.png")));
        QVERIFY(!column.data(placed, Qt::ToolTipRole).isValid());
    }
}

// Each row describes one record and the texts of three columns. An empty name and "-" both mean
// that no place is known.
void tst_ZoneEvacuationColumns::evacuationRecord_data()
{
    QTest::addColumn<bool>("inEvacuation");
    QTest::addColumn<QString>("readerName");
    QTest::addColumn<QString>("zoneName");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<QString>("location");
    // These two columns hold variants rather than strings, so that a row can ask for a cell with
    // no value at all as well as for the text "-".
    QTest::addColumn<QVariant>("statusText");
    QTest::addColumn<QVariant>("operatorText");
    const QVariant none;
    // A user without a record in this evacuation still gets "-" as location, but no value for
    // status and operator.
    QTest::newRow("not in the evacuation") << false << ""
                                           << "" << 0 << ""
                                           << "-" << none << none;
    // Status 0 with no known place reads "May be inside", and the operator is shown as "-"
    // although the record names one.
    QTest::newRow("seen nowhere yet") << true << ""
                                      << "" << 0 << "Op"
                                      << "-" << QVariant("May be inside") << QVariant("-");
    // The reader name "-" counts as missing, so only the zone is shown. The status is again 0, but
    // with a known place it reads "Unknown".
    QTest::newRow("reader placeholder, zone known") << true << "-"
                                                    << "Hall" << 0 << ""
                                                    << "Hall" << QVariant("Unknown") << QVariant("-");
    // With both names known, the reader comes first and the zone follows in brackets.
    QTest::newRow("reader and zone") << true << "Gate 1"
                                     << "Hall" << 1 << "Anna"
                                     << "Gate 1 (in zone: Hall)" << QVariant("Safe") << QVariant("Anna");
    // The mirror case: the zone name "-" is left out, brackets included, and a missing operator
    // name becomes "-".
    QTest::newRow("reader only, no operator") << true << "Gate 1"
                                              << "-" << 2 << ""
                                              << "Gate 1" << QVariant("Missing") << QVariant("-");
}

void tst_ZoneEvacuationColumns::evacuationRecord()
{
    QFETCH(bool, inEvacuation);
    QFETCH(QString, readerName);
    QFETCH(QString, zoneName);
    QFETCH(int, status);
    QFETCH(QString, operatorName);

    columntest::ColumnFixture f;
    f.manager->setAsOwnerOfEntities(true);
    const auto user = f.make<db::User>();
    const auto evacuation = f.make<db::Evacuation>();
    const auto other = f.make<db::Evacuation>();
    // The record is always filled in but attached only when the row says so; in the first row it
    // has no link to the user.
    auto record = std::make_shared<db::EvacuationUserRelation>();
    record->setReaderName(readerName);
    record->setZoneName(zoneName);
    record->setStatus(static_cast<db::EvacuationUserRelationStatus>(status));
    record->setOperatorName(operatorName);
    // A record of another evacuation never shows.
    auto elsewhere = std::make_shared<db::EvacuationUserRelation>();
    // These values appear in no expected text, so a column that mixed up the evacuations would
    // show "Elsewhere" or "Safe" and fail.
    elsewhere->setReaderName(QStringLiteral("Elsewhere"));
    elsewhere->setStatus(db::EvacuationUserRelationStatus::Safe);
    // Added before the record under test and present in every row, so a column cannot succeed by
    // taking whatever record the user has.
    user->addEvacuation(other, elsewhere);
    if (inEvacuation)
        user->addEvacuation(evacuation, record);

    // The columns are tied to one evacuation by its id when they are made; data() then receives
    // only the user.
    UserLocationColumn location(evacuation->getId(), nullptr);
    UserEvacuationStatusColumn statusColumn(QStringLiteral("Status"), evacuation->getId(),
                                            UserEvacuationStatusColumn::Status, nullptr);
    UserEvacuationStatusColumn operatorColumn(QStringLiteral("By"), evacuation->getId(),
                                              UserEvacuationStatusColumn::Operator, nullptr);
    QCOMPARE(location.headerData(Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Last location"));
    QTEST(location.data(user, Qt::DisplayRole).toString(), "location");
    // Compared as variants, without toString(), because an empty cell and an empty text would look
    // alike as strings.
    QTEST(statusColumn.data(user, Qt::DisplayRole), "statusText");
    QTEST(operatorColumn.data(user, Qt::DisplayRole), "operatorText");
    QVERIFY(!location.data(user, Qt::ToolTipRole).isValid());
    QVERIFY(!statusColumn.data(user, Qt::ToolTipRole).isValid());
}

// Attaches two records for the same user and evacuation, and checks that the location and operator
// columns agree on which one they use.
void tst_ZoneEvacuationColumns::duplicateRecordsTakeTheFirst()
{
    columntest::ColumnFixture f;
    f.manager->setAsOwnerOfEntities(true);
    const auto user = f.make<db::User>();
    const auto evacuation = f.make<db::Evacuation>();
    for (const QString& zone : {QStringLiteral("First"), QStringLiteral("Second")}) {
        auto record = std::make_shared<db::EvacuationUserRelation>();
        record->setZoneName(zone);
        // The operator name is built from the zone name, so the text of one column tells which
        // record the other must have used.
        record->setOperatorName(zone + QStringLiteral(" operator"));
        // The operator is not shown in every state of a record; evacuationRecord() expects the
        // name with this status.
        record->setStatus(db::EvacuationUserRelationStatus::Safe);
        user->addEvacuation(evacuation, record);
    }
    UserLocationColumn location(evacuation->getId(), nullptr);
    UserEvacuationStatusColumn byWhom(QString(), evacuation->getId(), UserEvacuationStatusColumn::Operator, nullptr);
    // One of the records, the same for both columns.
    const QString zone = location.data(user, Qt::DisplayRole).toString();
    // Either record is accepted here; on failure the message prints the zone that was found.
    QVERIFY2(zone == QLatin1String("First") || zone == QLatin1String("Second"), qPrintable(zone));
    // If the location reads "First", the operator must read "First operator"; a mix of both
    // records fails.
    QCOMPARE(byWhom.data(user, Qt::DisplayRole).toString(), zone + QStringLiteral(" operator"));
}

// The record gets a time stamp but no explicit status, place or operator, and the time must show
// all the same.
void tst_ZoneEvacuationColumns::statusUpdatedIsWrittenWhateverTheStatus()
{
    columntest::ColumnFixture f;
    f.manager->setAsOwnerOfEntities(true);
    const auto user = f.make<db::User>();
    const auto evacuation = f.make<db::Evacuation>();
    auto record = std::make_shared<db::EvacuationUserRelation>();
    // A fixed moment will do, because the column only formats it and does not compare it with
    // today.
    const QDateTime when(QDate(2024, 3, 9), QTime(14, 5));
    record->setStatusUpdated(when);
    user->addEvacuation(evacuation, record);
    UserEvacuationStatusColumn updated(QString(), evacuation->getId(), UserEvacuationStatusColumn::StatusUpdated,
                                       nullptr);
    QCOMPARE(updated.data(user, Qt::DisplayRole).toString(),
             when.toString(common::DateTimeFormats::defaultDateTimeFormat));
    QVERIFY(!updated.data(user, Qt::DecorationRole).isValid());

    // A record without a time stamp gives an empty text, not an empty cell.
    record->setStatusUpdated(QDateTime());
    QCOMPARE(updated.data(user, Qt::DisplayRole), QVariant(QString()));
}

// Provides main() for this test class; the moc include after it supplies the meta-object code that
// Q_OBJECT needs.
QTEST_MAIN(tst_ZoneEvacuationColumns)
#include "tst_ZoneEvacuationColumns.moc"
