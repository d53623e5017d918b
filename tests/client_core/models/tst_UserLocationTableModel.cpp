/*
 * Checks the table of persons and their last known places: which rows the filters hide, what the
 * cells show and sort by, and how a new list replaces the old one. Small helpers build Row values
 * from a person, a place and a group, and the tests hand them either straight to
 * isUserLocationFiltered or to collectUsers, after which the cells are read back. The filter tests
 * need no collected rows, as a row is judged on its own against the filters set on the model. The
 * later tests cover signals, nested collects, a sorting proxy and the paging limits.
 */
#include "entitymanager/EntityManager.h"
#include "models/CustomRoles.h"
#include "monitoring/UserLocationTableModel.h"
#include "widgets/DecoratedTableDelegate.h"
#include "widgets/SizeableTableView.h"

#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/ObservationProfile.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/User.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QtTest>

using namespace sarvik;
using client::EntityManager;
using client::UserLocationTableModel;
using Row = UserLocationTableModel::Row;
using Rows = QList<Row>;

Q_DECLARE_METATYPE(Row)
Q_DECLARE_METATYPE(Rows)

namespace {

// The tests address columns by their index in this list, for instance 3 for Reader, 4 for Zone and
// 6 for Updated.
const QStringList headers{"Name", "Department", "Access group", "Reader", "Zone", "Location", "Updated"};

// Sets only the id and the name. Other tests rely on the rest staying unset, such as the expected
// "-" for the department and "Never" for the update time.
Row person(int userId, const QString& name)
{
    Row row;
    row.userId = userId;
    row.displayName = name;
    return row;
}

// Works on a copy, so a base row can be reused for several cases. nullopt means no value at all,
// which the filters treat differently from reader 0.
Row at(Row row, std::optional<int> reader, std::optional<int> zone, std::optional<int> role = std::nullopt)
{
    row.readerId = reader;
    row.zoneId = zone;
    row.readerRole = role;
    return row;
}

// Leaving out the department clears it, so inGroup(inside, 1) is a person with group 1 and no
// department.
Row inGroup(Row row, std::optional<int> group, std::optional<int> department = std::nullopt)
{
    row.accessGroupId = group;
    row.departmentId = department;
    return row;
}

// The number of users matters only for the headcount of unknown persons, so the tests that look at
// rows alone pass 0. The created users are not kept here; the manager holds them.
std::shared_ptr<EntityManager> managerWithUsers(int count)
{
    auto manager = std::make_shared<EntityManager>();
    manager->setAsOwnerOfEntities(true);
    for (int i = 0; i < count; ++i)
        manager->create(db::EntityType::User);
    return manager;
}

// Which filter a case sets before it asks about a row.
using Setup = std::function<void(UserLocationTableModel&)>;

} // namespace

// Needed to pass a Setup through the test data, and it has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Setup)

class UserLocationTableModelTest : public QObject
{
    Q_OBJECT

private slots:
    void filterRules_data();
    void filterRules();
    void observationProfileFillsReadersAndZones();
    void filterMarksOnlyOnTheirColumns();
    void cellTexts_data();
    void cellTexts();
    void rolesAndIcons();
    void collectReplacesRowsUnlessBlocked();
    void proxyFollowsCollects();
    void pagingAndHeadcount();
};

void UserLocationTableModelTest::filterRules_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Row>("row");
    // True means the row is hidden.
    QTest::addColumn<bool>("filtered");

    const Row nowhere = person(1, "Ann");
    const Row inside = at(person(1, "Ann"), 4, 9);
    const Row zoneOnly = at(person(1, "Ann"), std::nullopt, 9);
    // The reader role -1 marks an exit reader: the person counts as outside although reader 4 and
    // zone 9 are both set.
    const Row outside = at(person(1, "Ann"), 4, 9, -1);
    const Setup none = [](UserLocationTableModel&) {};

    QTest::newRow("no filter, unknown place") << none << nowhere << false;
    QTest::newRow("no filter, outside") << none << outside << false;
    // The lambda is wrapped in Setup explicitly because the value streamed in must have exactly
    // the type of the column.
    QTest::newRow("user listed") << Setup([](auto& m) { m.setFilterUsers({1, 2}); }) << inside << false;
    QTest::newRow("user not listed") << Setup([](auto& m) { m.setFilterUsers({2}); }) << inside << true;

    // -11 is the entry for persons without a group. With {5, -11} group 5, group 0 and no group
    // pass, and group 7 is hidden.
    const Setup groupOrNone = [](auto& m) { m.setFilterAccessGroup({5, -11}); };
    QTest::newRow("group listed") << groupOrNone << inGroup(inside, 5) << false;
    QTest::newRow("group not listed") << groupOrNone << inGroup(inside, 7) << true;
    QTest::newRow("no group passes with the none entry") << groupOrNone << inGroup(inside, std::nullopt) << false;
    QTest::newRow("group 0 passes with the none entry") << groupOrNone << inGroup(inside, 0) << false;
    QTest::newRow("no group refused without the none entry")
        << Setup([](auto& m) { m.setFilterAccessGroup({5}); }) << inGroup(inside, std::nullopt) << true;
    // -10 does the same for departments. On its own it hides everyone who has a department, here
    // 3.
    const Setup noDepartment = [](auto& m) { m.setFilterDepartment({-10}); };
    QTest::newRow("only persons without a department") << noDepartment << inGroup(inside, 1, 3) << true;
    QTest::newRow("person without a department") << noDepartment << inGroup(inside, 1) << false;

    QTest::newRow("unknown hidden") << Setup([](auto& m) { m.setUnknownFilter(false); }) << nowhere << true;
    // A row is either unknown, inside or outside, and each of the three switches hides only its
    // own kind. A person without a place is therefore untouched by the other two.
    QTest::newRow("unknown is not inside") << Setup([](auto& m) { m.setInsideFilter(false); }) << nowhere << false;
    QTest::newRow("unknown is not outside") << Setup([](auto& m) { m.setOutsideFilter(false); }) << nowhere << false;
    // A zone is enough to count as inside, even with no reader stored.
    QTest::newRow("a zone without reader is inside")
        << Setup([](auto& m) { m.setInsideFilter(false); }) << zoneOnly << true;
    // Reader 0 is a stored value, so the place counts as known and hiding unknown places does not
    // affect it.
    QTest::newRow("reader 0 is a known place")
        << Setup([](auto& m) { m.setUnknownFilter(false); }) << at(person(1, "Ann"), 0, std::nullopt) << false;
    QTest::newRow("exit reader is outside, not inside")
        << Setup([](auto& m) { m.setInsideFilter(false); }) << outside << false;
    QTest::newRow("outside hidden") << Setup([](auto& m) { m.setOutsideFilter(false); }) << outside << true;

    QTest::newRow("reader listed") << Setup([](auto& m) { m.setFilterReders({4}); }) << inside << false;
    QTest::newRow("zone listed") << Setup([](auto& m) { m.setFilterZones({9}); }) << inside << false;
    // Reader 4 is not in {5} and zone 9 is not in {8}, so nothing lets the row through.
    QTest::newRow("neither listed") << Setup([](auto& m) {
        m.setFilterReders({5});
        m.setFilterZones({8});
    }) << inside << true;
    // -1 in the reader list stands for the unknown place. It lets the person pass although the
    // zone list {8} does not match.
    QTest::newRow("unknown passes with reader -1") << Setup([](auto& m) {
        m.setFilterReders({-1});
        m.setFilterZones({8});
    }) << nowhere << false;
    QTest::newRow("unknown refused by a place filter")
        << Setup([](auto& m) { m.setFilterZones({8}); }) << nowhere << true;
}

void UserLocationTableModelTest::filterRules()
{
    QFETCH(Setup, setup);
    QFETCH(Row, row);
    QFETCH(bool, filtered);

    // A fresh model for each case keeps the filter of one case from leaking into the next.
    UserLocationTableModel model(managerWithUsers(0), headers);
    setup(model);
    QCOMPARE(model.isUserLocationFiltered(row), filtered);
}

void UserLocationTableModelTest::observationProfileFillsReadersAndZones()
{
    auto manager = managerWithUsers(0);
    auto profile =
        std::static_pointer_cast<db::ObservationProfile>(manager->create(db::EntityType::ObservationProfile));
    auto zone1 = std::static_pointer_cast<db::AccessZone>(manager->create(db::EntityType::AccessZone));
    auto zone2 = std::static_pointer_cast<db::AccessZone>(manager->create(db::EntityType::AccessZone));
    profile->addZone(zone1);
    profile->addZone(zone2);

    UserLocationTableModel model(manager, headers);
    // This reader filter is there to be replaced. If 77 survived the profile, the check with
    // reader 77 and zone 5 below would let the row through.
    model.setFilterReders({77});
    model.setObservationProfileFilter(profile);

    // Zones only: persons at an unknown place pass, a reader alone does not.
    QVERIFY(!model.isUserLocationFiltered(person(1, "Ann")));
    // Reader 3 is listed nowhere; the second zone of the profile alone lets the row pass.
    QVERIFY(!model.isUserLocationFiltered(at(person(1, "Ann"), 3, zone2->getId())));
    QVERIFY(model.isUserLocationFiltered(at(person(1, "Ann"), 77, 5)));

    // A profile with no places lets everyone through.
    auto empty = std::static_pointer_cast<db::ObservationProfile>(manager->create(db::EntityType::ObservationProfile));
    // Also has to drop the two zones taken from the first profile, or zone 5 would still be
    // refused.
    model.setObservationProfileFilter(empty);
    QVERIFY(!model.isUserLocationFiltered(at(person(1, "Ann"), 77, 5)));
}

void UserLocationTableModelTest::filterMarksOnlyOnTheirColumns()
{
    UserLocationTableModel model(managerWithUsers(0), headers);
    model.setEnableFilterIcons(true);
    // Collects the columns whose header has a decoration at the time of the call, so it can be
    // asked again after a filter changes.
    const auto marked = [&model] {
        QList<int> columns;
        for (int c = 0; c < headers.size(); ++c) {
            if (model.headerData(c, Qt::Horizontal, Qt::DecorationRole).isValid())
                columns << c;
        }
        return columns;
    };
    model.setFilterUsers({1});
    model.setFilterDepartment({2});
    model.setFilterAccessGroup({3});
    model.setFilterZones({4});
    model.setFilterReders({5});
    // Five filters are set but only the name, department and group columns are marked. The zone
    // and reader filters leave their columns 4 and 3 bare.
    QCOMPARE(marked(), (QList<int>{0, 1, 2}));
    // An empty list means no filter, so the mark on column 0 goes away.
    model.setFilterUsers({});
    QCOMPARE(marked(), (QList<int>{1, 2}));
}

void UserLocationTableModelTest::cellTexts_data()
{
    QTest::addColumn<Row>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sortKey");

    // Plain texts are sorted by a key with this letter in front, while a real update time is its
    // own key. That keeps placeholders such as "Never" apart from the times in the same column.
    const QString omega(QChar(0x03A9));
    Row terminal = person(1, "Ann");
    // The reader name is set but holds a null string, which must count as no text and give way to
    // the terminal name.
    terminal.readerName = QString();
    terminal.terminalName = QStringLiteral("Hall terminal");
    QTest::newRow("terminal when the reader has no text")
        << terminal << 3 << "Hall terminal" << omega + "Hall terminal";
    QTest::newRow("neither reader nor terminal") << person(1, "Ann") << 3 << "-" << omega + "-";
    Row suffixed = person(1, "Ann");
    // An empty string is not a null one: the empty suffix gives "Ann ()", and the null suffix
    // below gives just "Ann".
    suffixed.nameSuffix = QString("");
    QTest::newRow("empty suffix keeps the brackets") << suffixed << 0 << "Ann ()" << omega + "Ann ()";
    suffixed.nameSuffix = QString();
    QTest::newRow("null suffix adds nothing") << suffixed << 0 << "Ann" << omega + "Ann";
    QTest::newRow("no department") << person(1, "Ann") << 1 << "-" << omega + "-";
    QTest::newRow("never updated") << person(1, "Ann") << 6 << "Never" << omega + "Never";
    Row updated = person(1, "Ann");
    updated.updated = QDateTime(QDate(2026, 2, 3), QTime(8, 15));
    // The expected text comes from the same format constant, so the case holds whatever the format
    // looks like.
    const QString when = updated.updated->toString(common::DateTimeFormats::defaultDateTimeFormat);
    QTest::newRow("updated time sorts as itself") << updated << 6 << when << when;
    // No stored place state reads as the unknown one.
    QTest::newRow("missing state is unknown") << person(1, "Ann") << 5 << "Unknown" << omega + "Unknown";
    Row gone = person(1, "Ann");
    // Location state 2 reads as Outside, while a row with no state reads as Unknown.
    gone.effectiveLocation = 2;
    QTest::newRow("outside state") << gone << 5 << "Outside" << omega + "Outside";
}

void UserLocationTableModelTest::cellTexts()
{
    QFETCH(Row, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, sortKey);

    UserLocationTableModel model(managerWithUsers(0), headers);
    model.collectUsers({row});
    // The spy is attached after the collect, so it sees only the two reads below. Each read emits
    // rowAccessed once, whatever the role.
    QSignalSpy accessed(&model, &UserLocationTableModel::rowAccessed);
    QCOMPARE(model.data(model.index(0, column)).toString(), text);
    QCOMPARE(model.data(model.index(0, column), client::SorterRole).toString(), sortKey);
    QCOMPARE(accessed.count(), 2);
}

void UserLocationTableModelTest::rolesAndIcons()
{
    Row row = at(person(4, "Ann"), 3, 9, 2);
    row.terminalId = 0;
    row.doorId = 12;
    row.isWatched = true;
    row.zoneIsProtected = true;
    row.accessGroupName = QStringLiteral("Staff");
    UserLocationTableModel model(managerWithUsers(0), headers);
    // Ann has to be row 0 and Bob row 1 for the checks below, so they also rely on the model
    // keeping the order of the list.
    model.collectUsers({row, at(person(5, "Bob"), 3, 9, -1)});

    QCOMPARE(model.data(model.index(0, 0), client::UserCardUserIdRole).toInt(), 4);
    QCOMPARE(model.data(model.index(0, 2), client::UserCardAccessGroupRole).toString(), QStringLiteral("Staff"));
    QVERIFY(!model.data(model.index(0, 0), client::UserCardDepartmentRole).isValid());
    QCOMPARE(model.data(model.index(0, 3), UserLocationTableModel::DoorIDRole).toInt(), 12);
    // Role 2 is no reader role: no icon; a terminal id of 0 is no terminal.
    QVERIFY(!model.data(model.index(0, 3), Qt::DecorationRole).isValid());
    // Bob's role -1 does have an icon, which shows that the missing one above is due to the role
    // and not to the column.
    QVERIFY(model.data(model.index(1, 3), Qt::DecorationRole).isValid());
    // Only the Updated column reports that it can't be sorted.
    for (int column = 0; column < headers.size(); ++column)
        QCOMPARE(model.data(model.index(0, column), client::core::SizeableTableView::SortableRole).toBool(),
                 column != 6);
    const int icons = client::DecoratedTableDelegate::RightIconsRole;
    // The watched flag adds one icon beside the name and the protected flag one beside the zone.
    // Bob has neither flag, so his list is empty.
    QCOMPARE(model.data(model.index(0, 0), icons).toList().size(), 1);
    QCOMPARE(model.data(model.index(0, 4), icons).toList().size(), 1);
    QCOMPARE(model.data(model.index(1, 0), icons).toList().size(), 0);
    // Row 2 is past the end and gives nothing. Below, writing is refused because the table is
    // read-only.
    QVERIFY(!model.data(model.index(2, 0)).isValid());
    QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("x")));
}

void UserLocationTableModelTest::collectReplacesRowsUnlessBlocked()
{
    UserLocationTableModel model(managerWithUsers(0), headers);
    model.collectUsers({person(1, "Ann"), person(2, "Bob")});
    // The spies start after the first collect, so every signal they count comes from the steps
    // below.
    QSignalSpy spinner(&model, &UserLocationTableModel::toggleSpinner);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);

    model.blockCollect(true);
    model.collectUsers({person(3, "Cid")});
    QCOMPARE(model.rowCount(), 2);
    // Counts can't be negative, so a sum of 0 means that none of the three signals was sent.
    QCOMPARE(spinner.count() + reset.count() + layout.count(), 0);

    // A collect started from a slot while one runs drops its list.
    model.blockCollect(false);
    // The slot runs directly inside collectUsers, at the moment the spinner is switched on. If the
    // nested call were not dropped, it would switch the spinner on again and call itself without
    // end.
    connect(&model, &UserLocationTableModel::toggleSpinner, &model, [&model](bool on) {
        if (on)
            model.collectUsers({person(9, "Nested")});
    });
    model.collectUsers({person(3, "Cid")});
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("Cid"));
    // One on and one off, both from the outer collect. The blocked collect and the nested one add
    // nothing.
    QCOMPARE(spinner.count(), 2);
    QCOMPARE(spinner.at(0).at(0).toBool(), true);
    QCOMPARE(spinner.at(1).at(0).toBool(), false);
}

void UserLocationTableModelTest::proxyFollowsCollects()
{
    UserLocationTableModel model(managerWithUsers(0), headers);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    // Sets the sort column once; the proxy then has to keep its order by itself from the signals
    // of the source model.
    proxy.sort(0);
    // Watching the proxy reveals wrong or missing change signals of the source, because the proxy
    // builds its own row mapping from them.
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The sizes run 3, 1, 0 and 2, which covers shrinking, emptying and filling again from empty.
    const QList<Rows> steps{{person(1, "Cid"), person(2, "Ann"), person(3, "Bob")},
                            {person(4, "Dan")},
                            {},
                            {person(5, "Eve"), person(6, "Abe")}};
    for (const Rows& rows : steps) {
        model.collectUsers(rows);
        QStringList shown, expected;
        for (int row = 0; row < proxy.rowCount(); ++row)
            shown << proxy.index(row, 0).data().toString();
        // person() always sets the name, so the optional can be dereferenced.
        for (const Row& row : rows)
            expected << *row.displayName;
        expected.sort();
        QCOMPARE(shown, expected);
    }
    model.clearModel();
    QCOMPARE(proxy.rowCount(), 0);
}

void UserLocationTableModelTest::pagingAndHeadcount()
{
    UserLocationTableModel model(managerWithUsers(3), headers);
    model.setLimitFilter(5, 20);
    // A limit of 5 is raised to the minimum of 10, while the offset stays at 20. The 50 below is
    // kept as it is.
    QCOMPARE(model.getDisplayLimit(), 10);
    QCOMPARE(model.getDisplayOffset(), 20);
    model.setLimitFilter(50, 0);
    QCOMPARE(model.getDisplayLimit(), 50);

    model.collectUsers({person(1, "Ann")});
    // Three users less one row leaves 2 at an unknown place. With four rows the difference would
    // be -1 and is cut off at 0.
    QCOMPARE(model.getUnkownHeadcount(), 2);
    // More rows than users never gives a negative count.
    model.collectUsers({person(1, "Ann"), person(2, "Bob"), person(3, "Cid"), person(4, "Dan")});
    QCOMPARE(model.getUnkownHeadcount(), 0);
}

QTEST_MAIN(UserLocationTableModelTest)
#include "tst_UserLocationTableModel.moc"
