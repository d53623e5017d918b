// The access map's grid from a data set: users outside groups (guests left
// out) and groups as rows, zones and readers as columns, and one cell per
// subject and location holding the lowest privilege's time profile.
#include "sarvik/common/DataSet.h"
#include "sarvik/common/accessmap/AccessMapBuilder.h"
#include "sarvik/common/accessmap/AccessTable.h"
#include "sarvik/common/dto/AccessMapResult.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupPrivilegesRelation.h"
#include "sarvik/db/AccessGroupUserRelation.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/PrivilegesTimeProfileRelation.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderPrivilegesRelation.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserPrivilegesRelation.h"
#include "sarvik/db/ZonePrivilegesRelation.h"

#include <QtTest>

using namespace sarvik;
using common::AccessTable;
using common::DataSet;
using common::RelationWithKeys;
using db::EntityType;

namespace {

// Ids of the time profiles, used as the last number of a privilege text and as the third field of
// an expected cell.
constexpr int Never = 1, Day = 2, Night = 3;
// Users Ann, bob, Gus (a guest), Cid (in the group); the group Crew; the zone
// Hall; the reader Gate.
const QHash<QString, QPair<int, int>> ends{
    {"Ann", {int(EntityType::User), 10}},         {"bob", {int(EntityType::User), 11}},
    {"Gus", {int(EntityType::User), 12}},         {"Cid", {int(EntityType::User), 13}},
    {"Crew", {int(EntityType::AccessGroup), 20}}, {"Hall", {int(EntityType::AccessZone), 30}},
    {"Gate", {int(EntityType::Reader), 40}},
};

// Builds a new data set on each call: the fixed profiles, users, group, zone and reader, plus one
// privilege for each text given.
std::shared_ptr<DataSet> store(const QStringList& privileges)
{
    auto data = std::make_shared<DataSet>();
    const auto profile = [&](int id, const QString& name, int number, bool builtIn) {
        auto made = std::make_shared<db::TimeProfile>(true, nullptr, id);
        made->setName(name);
        made->setNumber(number);
        made->setIsBuiltIn(builtIn);
        made->setColor(id * 100);
        data->addEntities({made});
    };
    // Never has id 1 but number 0 and is the one built-in profile; headers() expects the builder
    // to report the id, not the number.
    profile(Never, QStringLiteral("Never"), 0, true);
    profile(Day, QStringLiteral("Day"), 2, false);
    profile(Night, QStringLiteral("Night"), 3, false);
    for (const QString& name : QStringList{"Ann", "bob", "Gus", "Cid"}) {
        auto user = std::make_shared<db::User>(true, nullptr, ends[name].second);
        user->setDisplayName(name);
        // Only Gus is a guest, which is why headers() expects no row for him.
        user->setIsGuest(name == QLatin1String("Gus"));
        data->addEntities({user});
    }
    auto group = std::make_shared<db::AccessGroup>(true, nullptr, 20);
    group->setName(QStringLiteral("Crew"));
    auto zone = std::make_shared<db::AccessZone>(true, nullptr, 30);
    zone->setName(QStringLiteral("Hall"));
    auto reader = std::make_shared<db::Reader>(true, nullptr, 40);
    reader->setKind(db::ReaderKind::CardReader);
    // The reader's column header is expected to show this derived name.
    reader->setDerivedName(QStringLiteral("Gate"));
    data->addEntities({group, zone, reader});
    // The user's id comes first, then the group's: Cid (13) belongs to Crew (20) and so gets no
    // row of his own.
    data->addRelations({RelationWithKeys(std::make_shared<db::AccessGroupUserRelation>(), 13, 20)});
    // "<id> <subject> <location> <profile id, 0 for none>"
    for (const QString& text : privileges) {
        // "100 Ann Hall 2" splits into privilege 100, subject Ann, location Hall and profile 2.
        // All four parts are needed, as they are read by index without a check.
        const QStringList part = text.split(QLatin1Char(' '));
        const int id = part[0].toInt();
        data->addEntities({std::make_shared<db::AccessPrivilege>(true, nullptr, id)});
        // The hash is const, so a name it does not hold gives {0, 0} instead of an error. A
        // misspelt subject would then be linked as a group with id 0.
        const auto subject = ends[part[1]];
        const auto location = ends[part[2]];
        // The first branch is converted explicitly because the two relation pointer types have no
        // common type for the conditional operator.
        std::shared_ptr<db::Relation> bySubject = subject.first == int(EntityType::User)
            ? std::shared_ptr<db::Relation>(std::make_shared<db::UserPrivilegesRelation>())
            : std::make_shared<db::AccessGroupPrivilegesRelation>();
        std::shared_ptr<db::Relation> byLocation = location.first == int(EntityType::Reader)
            ? std::shared_ptr<db::Relation>(std::make_shared<db::ReaderPrivilegesRelation>())
            : std::make_shared<db::ZonePrivilegesRelation>();
        // The privilege is what joins subject and location: "100 Ann Hall 2" stores the key pairs
        // (10, 100) and (30, 100), with the privilege second in both.
        data->addRelations(
            {RelationWithKeys(bySubject, subject.second, id), RelationWithKeys(byLocation, location.second, id)});
        // Profile 0 adds no relation at all, whereas an unknown id such as 9 adds one whose
        // profile key matches no entity. The test data covers both.
        if (part[3].toInt() != 0)
            data->addRelations(
                {RelationWithKeys(std::make_shared<db::PrivilegesTimeProfileRelation>(), part[3].toInt(), id)});
    }
    return data;
}

// Lists the header names in index order, so a comparison checks the order as well as the content.
QStringList names(const AccessTable& table, bool rows)
{
    QStringList out;
    for (int i = 0; i < (rows ? table.getRowNumber() : table.getColumnNumber()); ++i)
        out << (rows ? table.getRowHeader(i) : table.getColumnHeader(i)).name;
    return out;
}

} // namespace

class tst_AccessMapBuilder : public QObject
{
    Q_OBJECT

private slots:
    void headers();
    void cells_data();
    void cells();
};

// Without any privilege the grid still has all its headers: users before the group in the rows,
// the zone before the reader in the columns.
void tst_AccessMapBuilder::headers()
{
    common::AccessMapBuilder builder;
    builder.setResult(std::make_shared<common::AccessMapResult>(common::AccessMapResult{store({})}));
    AccessTable table;
    QVERIFY(builder.genMapTo(table));
    QCOMPARE(names(table, true), (QStringList{"Ann", "bob", "Crew"}));
    QCOMPARE(names(table, false), (QStringList{"Hall", "Gate"}));
    QCOMPARE(builder.getNeverProfileId(), Never);
    // A cell that nothing was stored for reads as the never profile with privilege id -1. The
    // count below is taken after these reads, so it also shows that reading stores nothing.
    QCOMPARE(table.getData(0, 0).timeProfileId, Never);
    QCOMPARE(table.getData(0, 0).privilegeId, -1);
    QCOMPARE(table.storedCellCount(), 0);
}

// cells: "<row> <column> <profile> <privilege>" of every stored cell.
void tst_AccessMapBuilder::cells_data()
{
    QTest::addColumn<QStringList>("privileges");
    QTest::addColumn<QStringList>("cells");

    QTest::newRow("one each") << QStringList{"100 Ann Hall 2", "101 Crew Gate 3"}
                              << QStringList{"Ann Hall 2 100", "Crew Gate 3 101"};
    // The lowest id, 100, stands between the others in the input, so neither taking the first nor
    // taking the last privilege would pass.
    QTest::newRow("a doubled cell shows the lowest privilege")
        << QStringList{"102 bob Gate 3", "100 bob Gate 2", "101 bob Gate 3"} << QStringList{"bob Gate 2 100"};
    // Stored although its profile is Never: the privilege id 100 tells it from an empty cell,
    // which has -1.
    QTest::newRow("the never profile with a privilege")
        << QStringList{"100 Ann Hall 1"} << QStringList{"Ann Hall 1 100"};
    QTest::newRow("no profile, or one unknown") << QStringList{"100 Ann Hall 0", "101 Ann Gate 9"} << QStringList{};
    // Gus is a guest and Cid is in the group, so their privileges have no cell to go to.
    QTest::newRow("subjects without a row") << QStringList{"100 Gus Hall 2", "101 Cid Hall 2"} << QStringList{};
    // Ids far apart take another path than a dense run of them.
    QTest::newRow("sparse ids, a doubled cell shows the lowest")
        << QStringList{"900000 bob Gate 3", "7 bob Gate 2", "450000 Ann Hall 3"}
        << QStringList{"Ann Hall 3 450000", "bob Gate 2 7"};
}

// Walks the whole grid row by row and writes each filled cell as text, so the expected cells must
// be listed by row and then by column.
void tst_AccessMapBuilder::cells()
{
    QFETCH(QStringList, privileges);
    QFETCH(QStringList, cells);

    common::AccessMapBuilder builder;
    builder.setResult(std::make_shared<common::AccessMapResult>(common::AccessMapResult{store(privileges)}));
    AccessTable table;
    QVERIFY(builder.genMapTo(table));
    QStringList seen;
    for (int r = 0; r < table.getRowNumber(); ++r) {
        for (int c = 0; c < table.getColumnNumber(); ++c) {
            const auto cell = table.getData(r, c);
            // The privilege id decides, not the profile, because a stored cell may hold the never
            // profile too.
            if (cell.privilegeId != -1)
                seen << QStringLiteral("%1 %2 %3 %4")
                            .arg(table.getRowHeader(r).name, table.getColumnHeader(c).name)
                            .arg(cell.timeProfileId)
                            .arg(cell.privilegeId);
        }
    }
    QCOMPARE(seen, cells);
    // Catches cells that are stored but read back as empty, which the walk above would skip.
    QCOMPARE(table.storedCellCount(), cells.size());
}

QTEST_GUILESS_MAIN(tst_AccessMapBuilder)
#include "tst_AccessMapBuilder.moc"
