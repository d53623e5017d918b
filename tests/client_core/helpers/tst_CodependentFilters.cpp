// Selectors of one filter panel narrowing each other: doors, zones and
// readers; users, departments and access groups; visitors and their types.
#include "selectors/CodependentFilters.h"
#include "selectors/UIHelperNG.h"

#include "entitymanager/EntityManager.h"
#include "models/CheckableEntityModel.h"

#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/User.h"

#include <QtTest>

using namespace sarvik;
using client::CodependentFilters;
using client::EntityManager;
using client::UIHelperNG;
using client::core::CheckableEntityModel;

namespace {

// The identifier under which the "not in any" rows are added. Those rows carry no entity, so tests
// find them by this number and not by a name.
constexpr int notInAny = 0;

// A small site: every entity known by a short name.
struct Site
{
    // Lives in the base so that it exists before the models of a derived site, which take it in
    // their member initializers. It is released only after those models are destroyed.
    std::shared_ptr<EntityManager> manager = std::make_shared<EntityManager>();
    // Keyed by raw address. The keys stay valid because the hash of entities below holds a shared
    // pointer to each one.
    QHash<const db::Entity*, QString> names;
    // Names must be unique within a site: a second entity of the same name would replace the first
    // here, and byName could no longer find it.
    QHash<QString, std::shared_ptr<db::Entity>> entities;

    Site() { manager->setAsOwnerOfEntities(true); }

    // The type has to be spelled out at the call, as nothing in the arguments gives it. The cast
    // is unchecked and relies on the manager creating a T for T::type.
    template <typename T>
    std::shared_ptr<T> make(const QString& name)
    {
        auto entity = std::static_pointer_cast<T>(manager->create(T::type));
        names.insert(entity.get(), name);
        entities.insert(name, entity);
        return entity;
    }
    // An unknown name gives a null pointer. indexOf would compare that with rows that have no
    // entity, so names must be spelled exactly as they were given to make.
    std::shared_ptr<db::Entity> byName(const QString& name) const { return entities.value(name); }

    // The entity rows a model shows, at every level, by name, sorted.
    QStringList shown(const CheckableEntityModel& model, const QModelIndex& parent = {}) const
    {
        // Walks the tree depth first and gathers the names from all levels into one flat list.
        // Rows without an entity add nothing, so the "not in any" rows never appear in an expected
        // list.
        QStringList result;
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            if (const auto entity = model.getEntity(index))
                result << names.value(entity.get());
            // Runs for rows without an entity too, so nothing below such a row would be missed.
            result << shown(model, index);
        }
        // Sorting makes the result independent of insertion order and nesting. Expected lists must
        // therefore be written in sorted order, such as Sales, Sales East, Top.
        result.sort();
        return result;
    }
    // Checks as a view does: through the check-state role.
    static void check(CheckableEntityModel& model, const QModelIndex& index)
    {
        // A failing QVERIFY records the failure and leaves only this helper. The calling test goes
        // on, so one bad index can be followed by further failed comparisons.
        QVERIFY(index.isValid());
        QVERIFY(model.setData(index, Qt::Checked, Qt::CheckStateRole));
    }
    // Finds only rows the model shows at that moment. A row already hidden by an earlier check
    // gives an invalid index and fails the test, so the order of checks matters for selectors that
    // follow them at once.
    void check(CheckableEntityModel& model, const QString& name) const { check(model, indexOf(model, byName(name))); }
    // Depth-first search that compares entity pointers and returns the first match, or an invalid
    // index when the entity is not shown.
    QModelIndex indexOf(const CheckableEntityModel& model, const std::shared_ptr<db::Entity>& entity,
                        const QModelIndex& parent = {}) const
    {
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            if (model.getEntity(index) == entity)
                return index;
            // An invalid result means only that this branch lacks the entity, so the search moves
            // on to the next sibling.
            if (const QModelIndex below = indexOf(model, entity, index); below.isValid())
                return below;
        }
        return {};
    }
};

// Zones North, South and Empty; doors Gate (North; readers R1, R2), Hall
// (North and South; R3), Lab (South; no reader), Shed (no zone; R4); reader
// Loose belongs to no door.
struct DoorSite : Site
{
    // All three models share the base's manager, so an entity made once can be reached from any of
    // them.
    CheckableEntityModel doors{manager};
    CheckableEntityModel zones{manager};
    CheckableEntityModel readers{manager};

    DoorSite()
    {
        auto north = make<db::AccessZone>("North");
        auto south = make<db::AccessZone>("South");
        auto empty = make<db::AccessZone>("Empty");
        auto gate = make<db::Door>("Gate");
        auto hall = make<db::Door>("Hall");
        auto lab = make<db::Door>("Lab");
        auto shed = make<db::Door>("Shed");
        north->addDoor(gate);
        north->addDoor(hall);
        // Hall is put in both zones on purpose. It is the door that shows whether a path returns
        // several zones, and whether a door reached twice is still listed once.
        south->addDoor(hall);
        south->addDoor(lab);
        const QList<QPair<QString, std::shared_ptr<db::Door>>> readerDoors{
            {"R1", gate}, {"R2", gate}, {"R3", hall}, {"R4", shed}, {"Loose", nullptr}};
        for (const auto& [name, door] : readerDoors) {
            auto reader = make<db::Reader>(name);
            // Loose keeps no door at all, which differs from having one in no zone, as R4 has
            // through Shed.
            if (door)
                reader->setDoor(door);
            readers.addEntity(reader);
        }
        // Called with the readers already filled and the doors and zones still empty, so the
        // filters have to cope with rows that come before them as well as after.
        UIHelperNG::setupDoorReaderZoneCodepFilters(manager, &doors, &zones, &readers);
        for (const auto& door : {gate, hall, lab, shed})
            doors.addEntity(door);
        for (const auto& zone : {north, south, empty})
            zones.addEntity(zone);
        // Every selector gets its own row under the same identifier. There is no clash, as the
        // identifier is looked up within one model.
        for (auto* model : {&doors, &zones, &readers})
            model->addAuxItem({QStringLiteral("(not in any)")}, notInAny);
    }
    // What the selectors' browsers do when they open.
    void refilter()
    {
        // All three are refiltered because invalidating one leaves the others as they were;
        // doorSelectorsWaitForTheirRefilter relies on that.
        for (auto* model : {&doors, &zones, &readers})
            model->invalidateFilterRecursive();
    }
    CheckableEntityModel& model(const QString& name)
    {
        // Any name other than "doors" or "zones" selects the readers, so a misspelt model name in
        // a test row does not fail here.
        return name == "doors" ? doors : name == "zones" ? zones : readers;
    }
};

// Departments Top > Sales > Sales East, Top > Archive, and Cycle A and
// Cycle B, each the other's parent. Users Ann (Sales; G1), Ben (Sales East),
// Cid (Top; G2), Dan (G1), Eve, Fay (Cycle A; G2); group G3 has nobody.
// Visitors Val (Contractor), Vic (Courier), Vin; type Unused has nobody.
struct PeopleSite : Site
{
    CheckableEntityModel users{manager};
    CheckableEntityModel departments{manager};
    CheckableEntityModel groups{manager};
    CheckableEntityModel visitors{manager};
    CheckableEntityModel visitorTypes{manager};

    PeopleSite()
    {
        // Unlike in DoorSite, the filters are set up before any row exists, so each entity added
        // below arrives in a model that is already linked.
        UIHelperNG::setupUserGroupDepartmentCodepFilters(manager, &users, &departments, &groups);
        UIHelperNG::setupVisitorVisitorTypeCodepFilters(manager, &visitors, &visitorTypes);

        auto top = make<db::Department>("Top");
        auto sales = make<db::Department>("Sales");
        auto east = make<db::Department>("Sales East");
        auto archive = make<db::Department>("Archive");
        auto cycleA = make<db::Department>("Cycle A");
        auto cycleB = make<db::Department>("Cycle B");
        sales->setParent(top);
        east->setParent(sales);
        archive->setParent(top);
        // The two parents form a loop with no top. A walk up from Cycle A reaches Cycle B and then
        // Cycle A again, so code that follows parents must notice a repeat to end.
        cycleA->setParent(cycleB);
        cycleB->setParent(cycleA);
        // topRow is a plain index, not a persistent one. It stays usable for the later children
        // because they are inserted beneath Top and no row is put in front of it.
        const QModelIndex topRow = departments.addEntity(top);
        // The inner call runs first: it puts Sales under Top and returns the new row, which
        // becomes the parent of Sales East.
        departments.addEntity(east, departments.addEntity(sales, topRow));
        departments.addEntity(archive, topRow);
        // Both loop members are added at the top level, since neither could be nested under the
        // other without its parent row existing first.
        departments.addEntity(cycleA);
        departments.addEntity(cycleB);

        auto g1 = make<db::AccessGroup>("G1");
        auto g2 = make<db::AccessGroup>("G2");
        auto g3 = make<db::AccessGroup>("G3");
        for (const auto& group : {g1, g2, g3})
            groups.addEntity(group);
        // A null pointer in this table means the relation is left unset. Together the rows cover a
        // user with both relations, with either one, and with none.
        const QList<std::tuple<QString, std::shared_ptr<db::Department>, std::shared_ptr<db::AccessGroup>>> staff{
            {"Ann", sales, g1},   {"Ben", east, nullptr},    {"Cid", top, g2},
            {"Dan", nullptr, g1}, {"Eve", nullptr, nullptr}, {"Fay", cycleA, g2}};
        for (const auto& [name, department, group] : staff) {
            auto user = make<db::User>(name);
            if (department)
                user->setDepartment(department);
            if (group)
                user->setAccessGroup(group);
            // Added only once its department and group are set, so the linked models meet the user
            // with its relations complete.
            users.addEntity(user);
        }

        auto contractor = make<db::GuestType>("Contractor");
        auto courier = make<db::GuestType>("Courier");
        auto unused = make<db::GuestType>("Unused");
        for (const auto& type : {contractor, courier, unused})
            visitorTypes.addEntity(type);
        const QList<QPair<QString, std::shared_ptr<db::GuestType>>> guests{
            {"Val", contractor}, {"Vic", courier}, {"Vin", nullptr}};
        for (const auto& [name, type] : guests) {
            // Visitors are db::User entities too. What sets them apart here is the model they are
            // added to and the guest type they may carry.
            auto visitor = make<db::User>(name);
            if (type)
                visitor->setGuestType(type);
            visitors.addEntity(visitor);
        }

        users.addAuxItem({QStringLiteral("(Users not in any)")}, notInAny);
        departments.addAuxItem({QStringLiteral("(Users not in departments)")}, notInAny);
        groups.addAuxItem({QStringLiteral("(Users not in groups)")}, notInAny);
        visitors.addAuxItem({QStringLiteral("(Visitors not in any)")}, notInAny);
        visitorTypes.addAuxItem({QStringLiteral("(Visitors without type)")}, notInAny);
    }
    CheckableEntityModel& model(const QString& name)
    {
        if (name == "users")
            return users;
        if (name == "departments")
            return departments;
        if (name == "groups")
            return groups;
        // Every name not handled above except "visitors" ends at the visitor types, misspelt ones
        // included.
        return name == "visitors" ? visitors : visitorTypes;
    }
};

// "model:name" checks the entity, "model:*" the model's "not in any" row.
template <typename S>
void checkAll(S& site, const QStringList& checks)
{
    // Checks are made in list order. With PeopleSite the other selectors have already narrowed
    // when the next entry is looked up, so a row hidden by one entry cannot be checked by a later
    // one.
    for (const QString& check : checks) {
        const QString model = check.section(':', 0, 0);
        // Takes everything after the first colon, so "departments:Sales East" gives the model
        // "departments" and the name "Sales East", space included.
        const QString name = check.section(':', 1);
        if (name == "*")
            Site::check(site.model(model), site.model(model).indexOfAuxItem(notInAny));
        else
            site.check(site.model(model), name);
    }
}

// The full contents of each model, in the sorted order that shown returns. They serve as the
// expectation for "nothing checked", for a selector nothing narrows, and for the state after
// clearing.
const QStringList allDoors{"Gate", "Hall", "Lab", "Shed"};
const QStringList allZones{"Empty", "North", "South"};
const QStringList allReaders{"Loose", "R1", "R2", "R3", "R4"};
const QStringList allUsers{"Ann", "Ben", "Cid", "Dan", "Eve", "Fay"};
const QStringList allDepartments{"Archive", "Cycle A", "Cycle B", "Sales", "Sales East", "Top"};
const QStringList allGroups{"G1", "G2", "G3"};
const QStringList allVisitors{"Val", "Vic", "Vin"};
const QStringList allVisitorTypes{"Contractor", "Courier", "Unused"};

} // namespace

// Each test builds its own site, so checks and filters never carry over from one row or test to
// the next.
class CodependentFiltersTest : public QObject
{
    Q_OBJECT

private slots:
    void doorsZonesAndReaders_data();
    void doorsZonesAndReaders();
    void doorSelectorsWaitForTheirRefilter();
    void usersDepartmentsAndGroups_data();
    void usersDepartmentsAndGroups();
    void visitorsAndTheirTypes_data();
    void visitorsAndTheirTypes();
    void auxRowsStayShown();
    void aLinkFollowsChecksMadeBeforeIt();
    void stepsLeftOutReachNothing();
};

void CodependentFiltersTest::doorsZonesAndReaders_data()
{
    // "checks" is the input for checkAll; the other columns are what each selector must show
    // afterwards. A selector is not narrowed by its own checks, so it stays complete when only its
    // own rows are checked.
    QTest::addColumn<QStringList>("checks");
    QTest::addColumn<QStringList>("doors");
    QTest::addColumn<QStringList>("zones");
    QTest::addColumn<QStringList>("readers");
    QTest::newRow("nothing checked") << QStringList() << allDoors << allZones << allReaders;
    // Gate gives North with R1 and R2, Lab gives South and no reader. The results are joined, so
    // Lab's lack of readers does not empty the list.
    QTest::newRow("two doors: the union of their zones and readers")
        << QStringList{"doors:Gate", "doors:Lab"} << allDoors << (QStringList{"North", "South"})
        << (QStringList{"R1", "R2"});
    // South holds Hall and Lab, and of these only Hall has a reader, R3.
    QTest::newRow("a zone: its doors and their readers")
        << QStringList{"zones:South"} << (QStringList{"Hall", "Lab"}) << allZones << (QStringList{"R3"});
    QTest::newRow("a reader: its door and the door's zones")
        << QStringList{"readers:R3"} << (QStringList{"Hall"}) << (QStringList{"North", "South"}) << allReaders;
    // North allows Gate and Hall, R3 allows Hall, so Hall remains. Zones are narrowed by the
    // reader alone and readers by the zone alone: R1 and R2 stay although their door Gate is now
    // hidden.
    QTest::newRow("a zone and a reader: doors in both")
        << QStringList{"zones:North", "readers:R3"} << (QStringList{"Hall"}) << (QStringList{"North", "South"})
        << (QStringList{"R1", "R2", "R3"});
    // A check that reaches nothing empties the other selectors. This must not be confused with no
    // check at all, which leaves them complete.
    QTest::newRow("a reader without door")
        << QStringList{"readers:Loose"} << QStringList() << QStringList() << allReaders;
    // The row stands for the lack of a relation: Empty is the zone without doors, Loose the reader
    // without one.
    QTest::newRow("doors not in any: zones without doors, readers without door")
        << QStringList{"doors:*"} << allDoors << (QStringList{"Empty"}) << (QStringList{"Loose"});
    QTest::newRow("zones not in any: doors in no zone and their readers")
        << QStringList{"zones:*"} << (QStringList{"Shed"}) << allZones << (QStringList{"R4"});
    // Only Lab has no reader, and its one zone is South.
    QTest::newRow("readers not in any: doors without reader and their zones")
        << QStringList{"readers:*"} << (QStringList{"Lab"}) << (QStringList{"South"}) << allReaders;
    // The special row brings Shed with R4, North brings Gate and Hall with R1, R2 and R3. Within
    // one selector the checks add up; they do not intersect.
    QTest::newRow("not in any and an entity: the union")
        << QStringList{"zones:*", "zones:North"} << (QStringList{"Gate", "Hall", "Shed"}) << allZones
        << (QStringList{"R1", "R2", "R3", "R4"});
}

void CodependentFiltersTest::doorsZonesAndReaders()
{
    QFETCH(QStringList, checks);
    QFETCH(QStringList, doors);
    QFETCH(QStringList, zones);
    QFETCH(QStringList, readers);
    DoorSite site;
    checkAll(site, checks);
    // Needed between the checks and the comparisons, as the door selectors do not follow checks by
    // themselves.
    site.refilter();
    QCOMPARE(site.shown(site.doors), doors);
    QCOMPARE(site.shown(site.zones), zones);
    QCOMPARE(site.shown(site.readers), readers);

    // Unchecking widens them again.
    for (auto* model : {&site.doors, &site.zones, &site.readers})
        model->clearChecked();
    // Clearing the checks does not widen the lists either until the filters are run again.
    site.refilter();
    QCOMPARE(site.shown(site.doors), allDoors);
    QCOMPARE(site.shown(site.zones), allZones);
    QCOMPARE(site.shown(site.readers), allReaders);
}

void CodependentFiltersTest::doorSelectorsWaitForTheirRefilter()
{
    DoorSite site;
    // Lab suits this test because it has no reader: a refiltered reader list would be empty, so
    // seeing all readers proves that it has not been run again.
    site.check(site.doors, "Lab");
    QCOMPARE(site.shown(site.zones), allZones);
    QCOMPARE(site.shown(site.readers), allReaders);
    site.zones.invalidateFilterRecursive();
    QCOMPARE(site.shown(site.zones), QStringList{"South"});
    QCOMPARE(site.shown(site.readers), allReaders);
}

void CodependentFiltersTest::usersDepartmentsAndGroups_data()
{
    // In these rows a department is followed downwards to find users, but upwards when it is
    // itself the result, so that a matching row keeps its parents visible.
    QTest::addColumn<QStringList>("checks");
    QTest::addColumn<QStringList>("users");
    QTest::addColumn<QStringList>("departments");
    QTest::addColumn<QStringList>("groups");
    QTest::newRow("nothing checked") << QStringList() << allUsers << allDepartments << allGroups;
    // Sales covers Ann directly and Ben through Sales East. Only Ann has a group, so G1 alone is
    // left.
    QTest::newRow("a department with its sub-department: their users and those users' groups")
        << QStringList{"departments:Sales"} << (QStringList{"Ann", "Ben"}) << allDepartments << (QStringList{"G1"});
    QTest::newRow("a department whose users have no group")
        << QStringList{"departments:Sales East"} << (QStringList{"Ben"}) << allDepartments << QStringList();
    QTest::newRow("users not in departments, and their groups")
        << QStringList{"departments:*"} << (QStringList{"Dan", "Eve"}) << allDepartments << (QStringList{"G1"});
    // Dan and Eve come from the special row and Ben from Sales East. Neither Eve nor Ben has a
    // group, so G1 comes from Dan.
    QTest::newRow("users not in departments and a department: the union")
        << QStringList{"departments:*", "departments:Sales East"} << (QStringList{"Ben", "Dan", "Eve"})
        << allDepartments << (QStringList{"G1"});
    // Ben and Eve have no group. Ben leads to Sales East and on to Sales and Top; Eve has no
    // department and adds nothing. Archive is no ancestor and stays hidden.
    QTest::newRow("users not in groups: their departments with every ancestor")
        << QStringList{"groups:*"} << (QStringList{"Ben", "Eve"}) << (QStringList{"Sales", "Sales East", "Top"})
        << allGroups;
    QTest::newRow("a group: its users and their departments up to the top")
        << QStringList{"groups:G1"} << (QStringList{"Ann", "Dan"}) << (QStringList{"Sales", "Top"}) << allGroups;
    // Cid gives Top. Fay gives Cycle A, then its parent Cycle B, whose parent is Cycle A again,
    // where the walk has to end.
    QTest::newRow("a group with a user in a department loop")
        << QStringList{"groups:G2"} << (QStringList{"Cid", "Fay"}) << (QStringList{"Cycle A", "Cycle B", "Top"})
        << allGroups;
    QTest::newRow("a user: the department chain to the top, no group")
        << QStringList{"users:Ben"} << allUsers << (QStringList{"Sales", "Sales East", "Top"}) << QStringList();
    QTest::newRow("a user without department or group")
        << QStringList{"users:Eve"} << allUsers << QStringList() << QStringList();
    QTest::newRow("a user in a department loop: the walk stops")
        << QStringList{"users:Fay"} << allUsers << (QStringList{"Cycle A", "Cycle B"}) << (QStringList{"G2"});
    QTest::newRow("two users: the union") << QStringList{"users:Ann", "users:Cid"} << allUsers
                                          << (QStringList{"Sales", "Top"}) << (QStringList{"G1", "G2"});
    // Archive and Cycle B have no user of their own. Top and Cycle A do have one, Cid and Fay, and
    // appear only as the parents of those two.
    QTest::newRow("users not in any: groups without users, departments without users and their ancestors")
        << QStringList{"users:*"} << allUsers << (QStringList{"Archive", "Cycle A", "Cycle B", "Top"})
        << (QStringList{"G3"});
    // G1 allows Ann and Dan, Sales allows Ann and Ben, so only Ann passes both. Departments still
    // follow G1 alone and groups follow Sales alone.
    QTest::newRow("two selectors at once narrow the third together")
        << QStringList{"groups:G1", "departments:Sales"} << (QStringList{"Ann"}) << (QStringList{"Sales", "Top"})
        << (QStringList{"G1"});
}

void CodependentFiltersTest::usersDepartmentsAndGroups()
{
    QFETCH(QStringList, checks);
    QFETCH(QStringList, users);
    QFETCH(QStringList, departments);
    QFETCH(QStringList, groups);
    PeopleSite site;
    // No re-filtering: these selectors follow every check.
    checkAll(site, checks);
    QCOMPARE(site.shown(site.users), users);
    QCOMPARE(site.shown(site.departments), departments);
    QCOMPARE(site.shown(site.groups), groups);

    for (auto* model : {&site.users, &site.departments, &site.groups})
        model->clearChecked();
    // The lists must widen again with no refilter call, just as they narrowed.
    QCOMPARE(site.shown(site.users), allUsers);
    QCOMPARE(site.shown(site.departments), allDepartments);
    QCOMPARE(site.shown(site.groups), allGroups);
}

void CodependentFiltersTest::visitorsAndTheirTypes_data()
{
    // The same rules as for users, on a link with a single step: each visitor has at most one
    // type, and types have no hierarchy.
    QTest::addColumn<QStringList>("checks");
    QTest::addColumn<QStringList>("visitors");
    QTest::addColumn<QStringList>("types");
    QTest::newRow("nothing checked") << QStringList() << allVisitors << allVisitorTypes;
    QTest::newRow("a type: its visitors")
        << QStringList{"visitorTypes:Contractor"} << (QStringList{"Val"}) << allVisitorTypes;
    QTest::newRow("two types") << QStringList{"visitorTypes:Contractor", "visitorTypes:Courier"}
                               << (QStringList{"Val", "Vic"}) << allVisitorTypes;
    QTest::newRow("a visitor: its type") << QStringList{"visitors:Vic"} << allVisitors << (QStringList{"Courier"});
    QTest::newRow("a visitor without type") << QStringList{"visitors:Vin"} << allVisitors << QStringList();
    QTest::newRow("visitors without type") << QStringList{"visitorTypes:*"} << (QStringList{"Vin"}) << allVisitorTypes;
    // Contractor and Courier each have a visitor, which leaves Unused as the only type nobody has.
    QTest::newRow("visitors not in any: types nobody has")
        << QStringList{"visitors:*"} << allVisitors << (QStringList{"Unused"});
}

void CodependentFiltersTest::visitorsAndTheirTypes()
{
    QFETCH(QStringList, checks);
    QFETCH(QStringList, visitors);
    QFETCH(QStringList, types);
    PeopleSite site;
    checkAll(site, checks);
    QCOMPARE(site.shown(site.visitors), visitors);
    QCOMPARE(site.shown(site.visitorTypes), types);

    site.visitors.clearChecked();
    site.visitorTypes.clearChecked();
    QCOMPARE(site.shown(site.visitors), allVisitors);
    QCOMPARE(site.shown(site.visitorTypes), allVisitorTypes);
}

void CodependentFiltersTest::auxRowsStayShown()
{
    PeopleSite site;
    // Eve has neither department nor group, so both other selectors lose all their entity rows,
    // the hardest case for the special rows.
    site.check(site.users, "Eve");
    QVERIFY(site.shown(site.departments).isEmpty());
    // shown skips rows without an entity, so the special rows need this separate look-up.
    QVERIFY(site.departments.indexOfAuxItem(notInAny).isValid());
    QVERIFY(site.groups.indexOfAuxItem(notInAny).isValid());
}

// Sales holds Ann; Ben is in no department.
struct SmallSite : Site
{
    CheckableEntityModel departments{manager};
    CheckableEntityModel users{manager};

    // Sets up no filter, so each test can choose whether link comes before or after the checks.
    SmallSite()
    {
        auto sales = make<db::Department>("Sales");
        departments.addEntity(sales);
        departments.addAuxItem({QStringLiteral("(Users not in departments)")}, notInAny);
        auto ann = make<db::User>("Ann");
        ann->setDepartment(sales);
        users.addEntity(ann);
        users.addEntity(make<db::User>("Ben"));
    }
    void link(CodependentFilters::RelationStep first)
    {
        // The first step leads from a department to users, and the filtered model holds users as
        // well, so the type appears twice and the remaining steps stay empty.
        const CodependentFilters::CodependentPath path{
            db::Department::type, db::User::type, db::User::type, std::move(first), {}, {}};
        CodependentFilters::addCodependentFilter(manager, &departments, &users, path,
                                                 client::core::EntityModel::Automatic);
    }
};

void CodependentFiltersTest::aLinkFollowsChecksMadeBeforeIt()
{
    SmallSite site;
    site.check(site.departments, "Sales");
    // Nothing is checked after this call, so hiding Ben depends on the new link reading the checks
    // that already exist.
    site.link(CodependentFilters::listStep(&db::Department::getAllUsers<0>));
    QCOMPARE(site.shown(site.users), QStringList{"Ann"});
}

void CodependentFiltersTest::stepsLeftOutReachNothing()
{
    SmallSite site;
    // An empty step stands for a relation that leads nowhere. The link still exists, so checking
    // Sales hides every user instead of leaving the list alone.
    site.link({});
    site.check(site.departments, "Sales");
    QVERIFY(site.shown(site.users).isEmpty());
    // Reaching nothing, the link leaves every user unassigned.
    Site::check(site.departments, site.departments.indexOfAuxItem(notInAny));
    // Sales is still checked and adds nobody. Both users come from the special row, Ann too,
    // because the link cannot see her department.
    QCOMPARE(site.shown(site.users), (QStringList{"Ann", "Ben"}));
    site.departments.clearChecked();
    // The same list for another reason: with nothing checked the link no longer narrows.
    QCOMPARE(site.shown(site.users), (QStringList{"Ann", "Ben"}));
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here after it.
QTEST_MAIN(CodependentFiltersTest)
#include "tst_CodependentFilters.moc"
