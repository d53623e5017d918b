// The door datasheet's privilege pages: the side's zone or reader decides
// the rows; they come counted, ordered by the column asked for and cut to
// the page in the database.
#include "BackendFixture.h"
#include "StoreSeeding.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupPrivilegesRelation.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AccessPrivilegeGrantorRelation.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/PrivilegeQuery.h"
#include "sarvik/db/PrivilegesTimeProfileRelation.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderPrivilegesRelation.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserPrivilegesRelation.h"
#include "sarvik/db/ZoneDoorRelation.h"
#include "sarvik/db/ZonePrivilegesRelation.h"

#include <QtTest>

using namespace sarvik;
using common::DataSet;
using common::RelationWithKeys;
using Ordering = db::PrivilegeQuery::getProjectionForDoorDatasheetOrdering;
using Row = db::PrivilegeQuery::getProjectionForDoorDatasheetRow;

namespace {

// Seven zone grants at three a page make pages of 3, 3 and 1 rows, so the last page is a short
// one. Another size changes the page rows built below and which grants aRowNamesItsEnds finds on
// page 0.
constexpr int pageSize = 3;

using fixtures::fresh;

using fixtures::link;

// Reduces rows to their subject names so that one comparison checks both content and order. A row
// without a subject becomes "-" and keeps its place, so the names after it do not shift.
QStringList subjects(const QList<Row>& rows)
{
    QStringList names;
    for (const Row& row : rows)
        names << row.subject.value_or(QStringLiteral("-"));
    return names;
}

} // namespace

// Each test reads the datasheet through the monitor service against the doors and grants that init
// stores. The grants' names, profiles, grantors and order in init are the source of the expected
// lists, so a change there means working those lists out again.
class tst_BackendDoorPrivileges : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each data row as well, so each ordering and page starts
    // from a newly filled backend.
    void init();
    void cleanup();
    void pagesInEachOrder_data();
    void pagesInEachOrder();
    void aRowNamesItsEnds();
    void theSideDecidesTheOwner();

private:
    backend::StoreEntityService& store() const { return *fixture->runtime().store(); }
    common::IMonitorAPIService& service() const { return *fixture->runtime().get<common::IMonitorAPIService>(); }
    // Asks for one page of one side of the door. Pages count from zero and the pair holds the size
    // first, then the page; in picks the IN side, and false the OUT side.
    common::ProjectionDataResponse<Row> read(int door, bool in, int page, Ordering ordering) const
    {
        return BackendFixture::result(
            service().getDoorDatasheetPrivileges(door, in, QPair<int, int>(pageSize, page), {ordering}));
    }

    std::unique_ptr<BackendFixture> fixture;
    // The ids init took from the stored doors; the tests pass these on, not the entities.
    int door = 0;
    int bareDoor = 0; // without readers
};

// The door's OUT side lies in a zone of seven privileges, granted a minute
// apart; its IN reader holds one of its own. A removed zone privilege counts
// nowhere.
void tst_BackendDoorPrivileges::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    auto set = std::make_shared<DataSet>();
    auto front = fresh<db::Door>(store(), *set);
    auto bare = fresh<db::Door>(store(), *set);
    auto inReader = fresh<db::Reader>(store(), *set);
    auto outReader = fresh<db::Reader>(store(), *set);
    auto zone = fresh<db::AccessZone>(store(), *set);
    auto nights = fresh<db::TimeProfile>(store(), *set);
    nights->setName(QStringLiteral("Nights"));
    auto office = fresh<db::TimeProfile>(store(), *set);
    office->setName(QStringLiteral("Office hours"));
    auto zed = fresh<db::Administrator>(store(), *set);
    zed->setUsername(QStringLiteral("zed"));
    zed->setFullName(QStringLiteral("Zed Admin"));
    zed->setPasswordHash(QStringLiteral("0123456789abcdef0123456789abcdef"));
    // The first operators are made without a full name.
    auto amy = fresh<db::Administrator>(store(), *set);
    amy->setUsername(QStringLiteral("amy"));
    amy->setPasswordHash(QStringLiteral("0123456789abcdef0123456789abcdef"));
    auto wardens = fresh<db::AccessGroup>(store(), *set);
    wardens->setName(QStringLiteral("Fire wardens"));
    // The front door has a reader on both sides, so what tells the sides apart is the zone link
    // below, which exists for one of them only.
    link<db::DoorReaderRelation>(*set, front->getId(), inReader->getId(), db::DoorReaderRelationDirection::In);
    link<db::DoorReaderRelation>(*set, front->getId(), outReader->getId(), db::DoorReaderRelationDirection::Out);
    link<db::ZoneDoorRelation>(*set, zone->getId(), front->getId(), db::ZoneDoorRelationDirection::Outside);
    // Doors, readers, zone, profiles, operators and group are stored first, because each grant
    // below is saved in a set of its own that refers to them by id.
    store().persistDataSet(set);
    door = front->getId();
    bareDoor = bare->getId();

    struct Grant
    {
        QString user; // empty: the wardens' group
        std::shared_ptr<db::TimeProfile> profile;
        std::shared_ptr<db::Administrator> grantor;
    };
    // The list order is the order of granting, so it is also the expected "granted on" order: dora
    // first, gus last. Upper and lower case are mixed, and profiles and grantors repeat or are
    // absent, to give the orderings ties and gaps to sort.
    const QList<Grant> grants{{"dora", nights, zed},      {"Anna", nullptr, nullptr}, {"", office, amy},
                              {"cecil", nights, nullptr}, {"Bela", nullptr, zed},     {"Emil", office, amy},
                              {"gus", nullptr, nullptr}};
    const auto grant = [&](int owner, bool onZone, const Grant& each) {
        // The clock moves 60000 ms, one minute, before each grant. Without the step, grants could
        // share a time, and the order by granting date would no longer be settled by the date.
        fixture->advance(60000);
        // This set hides the outer one on purpose of scope: it holds a single grant, which is
        // persisted by itself at the minute just reached.
        auto set = std::make_shared<DataSet>();
        auto privilege = fresh<db::AccessPrivilege>(store(), *set);
        if (onZone)
            link<db::ZonePrivilegesRelation>(*set, owner, privilege->getId());
        else
            link<db::ReaderPrivilegesRelation>(*set, owner, privilege->getId());
        // The group is already stored, so it is only linked, while a named grant makes a new user
        // together with its privilege.
        if (each.user.isEmpty()) {
            link<db::AccessGroupPrivilegesRelation>(*set, wardens->getId(), privilege->getId());
        } else {
            auto user = fresh<db::User>(store(), *set);
            user->setDisplayName(each.user);
            link<db::UserPrivilegesRelation>(*set, user->getId(), privilege->getId());
        }
        // The two optional links take their ends in different order: the profile comes before its
        // privilege, but the privilege comes before its grantor.
        if (each.profile)
            link<db::PrivilegesTimeProfileRelation>(*set, each.profile->getId(), privilege->getId());
        if (each.grantor)
            link<db::AccessPrivilegeGrantorRelation>(*set, privilege->getId(), each.grantor->getId());
        store().persistDataSet(set);
        return privilege;
    };
    // These seven make up the total of 7 that the OUT side's tests expect.
    for (const Grant& each : grants)
        grant(zone->getId(), true, each);
    // Ida's grant hangs on the IN reader, so she must appear on that side alone.
    grant(inReader->getId(), false, {"Ida", nights, zed});
    // Stored in the zone like the others and then removed. If the query still counted it, the OUT
    // side's total would be 8.
    const auto removed = grant(zone->getId(), true, {"Removed", nullptr, nullptr});
    store().remove(db::EntityType::AccessPrivilege, removed);
}

void tst_BackendDoorPrivileges::cleanup()
{
    fixture.reset();
}

void tst_BackendDoorPrivileges::pagesInEachOrder_data()
{
    QTest::addColumn<int>("ordering"); // an Ordering
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("expected");
    // Cuts the full expected order into one data row per page. With seven names the loop runs for
    // pages 0, 1 and 2, starting at names 0, 3 and 6; page 3 would start at 9 and ends the loop.
    const auto pages = [](const char* name, Ordering ordering, const QStringList& all) {
        for (int page = 0; page * pageSize < all.size(); ++page)
            QTest::newRow(qPrintable(QStringLiteral("%1, page %2").arg(QString::fromLatin1(name)).arg(page)))
                << int(ordering) << page << QStringList(all.mid(page * pageSize, pageSize));
    };
    // Names case-insensitively, missing ones first; the id breaks ties.
    pages("subject up", Ordering::privilege_subject_Ascending,
          {"Anna", "Bela", "cecil", "dora", "Emil", "Fire wardens", "gus"});
    pages("subject down", Ordering::privilege_subject_Descending,
          {"gus", "Fire wardens", "Emil", "dora", "cecil", "Bela", "Anna"});
    pages("time profile up", Ordering::privilege_timeProfile_name_Ascending,
          {"Anna", "Bela", "gus", "dora", "cecil", "Fire wardens", "Emil"});
    // Not the reverse of the ascending list: the profiles turn round, but within one profile the
    // earlier grant stays first, as in Fire wardens before Emil and dora before cecil.
    pages("time profile down", Ordering::privilege_timeProfile_name_Descending,
          {"Fire wardens", "Emil", "dora", "cecil", "Anna", "Bela", "gus"});
    // An operator without a full name goes by the log-in name.
    pages("grantor up", Ordering::privilege_grantor_fullName_Ascending,
          {"Anna", "cecil", "gus", "Fire wardens", "Emil", "dora", "Bela"});
    // Zed Admin's grants come first, then amy's, then those without a grantor; inside each of the
    // three the order of granting holds.
    pages("grantor down", Ordering::privilege_grantor_fullName_Descending,
          {"dora", "Bela", "Fire wardens", "Emil", "Anna", "cecil", "gus"});
    pages("granted on up", Ordering::privilege_historicValidFrom_Ascending,
          {"dora", "Anna", "Fire wardens", "cecil", "Bela", "Emil", "gus"});
    pages("granted on down", Ordering::privilege_historicValidFrom_Descending,
          {"gus", "Emil", "Bela", "cecil", "Fire wardens", "Anna", "dora"});
    // Page 3 would begin at the tenth of seven rows. It is empty, yet the test still expects the
    // total of 7.
    QTest::newRow("past the end") << int(Ordering::privilege_subject_Ascending) << 3 << QStringList{};
}

void tst_BackendDoorPrivileges::pagesInEachOrder()
{
    QFETCH(int, ordering);
    QFETCH(int, page);
    QFETCH(QStringList, expected);
    const auto response = read(door, false, page, Ordering(ordering));
    QCOMPARE(subjects(response.rows_), expected);
    // The total is that of the whole side, whichever page was read.
    QCOMPARE(response.totalCount_, 7);
}

void tst_BackendDoorPrivileges::aRowNamesItsEnds()
{
    // Ordered by granting date, page 0 holds dora, Anna and the wardens' group, which are the rows
    // indexed below.
    const auto rows = read(door, false, 0, Ordering::privilege_historicValidFrom_Ascending).rows_;
    // QCOMPARE leaves the test when it fails, so a short page stops here before the rows are
    // indexed.
    QCOMPARE(rows.size(), pageSize);
    QCOMPARE(rows[0].subjectKind, std::optional<int>(Row::UserSubject));
    QCOMPARE(rows[0].timeProfile, std::optional<QString>("Nights"));
    QCOMPARE(rows[0].grantor, std::optional<QString>("Zed Admin"));
    // Both dates are checked for a value before they are dereferenced.
    QVERIFY(rows[0].grantedOn && rows[1].grantedOn && *rows[0].grantedOn < *rows[1].grantedOn);
    // Anna's grant has neither profile nor grantor, and both must come back as no value, not as
    // empty text.
    QCOMPARE(rows[1].timeProfile, std::nullopt);
    QCOMPARE(rows[1].grantor, std::nullopt);
    QCOMPARE(rows[2].subjectKind, std::optional<int>(Row::GroupSubject));
    // amy has no full name, so her log-in name stands in the column.
    QCOMPARE(rows[2].grantor, std::optional<QString>("amy"));
}

void tst_BackendDoorPrivileges::theSideDecidesTheOwner()
{
    // IN: no zone on that side, so the reader's own.
    const auto in = read(door, true, 0, Ordering::privilege_subject_Ascending);
    // None of the zone's seven names may show here, although they belong to the same door.
    QCOMPARE(subjects(in.rows_), QStringList{"Ida"});
    QCOMPARE(in.totalCount_, 1);
    // Without a reader on the side there is no table.
    const auto bare = read(bareDoor, true, 0, Ordering::privilege_subject_Ascending);
    QVERIFY(bare.rows_.isEmpty());
    QCOMPARE(bare.totalCount_, 0);
    // Every row at once.
    const auto all = BackendFixture::result(service().getDoorDatasheetPrivileges(door, false, std::nullopt, {}));
    // No page and no ordering given: all seven rows come back and Anna leads, as in the ascending
    // subject order. In the order of granting it would be dora.
    QCOMPARE(all.totalCount_, 7);
    QCOMPARE(subjects(all.rows_).first(), QStringLiteral("Anna"));
}

QTEST_GUILESS_MAIN(tst_BackendDoorPrivileges)
#include "tst_BackendDoorPrivileges.moc"
