// The ready entity filters over a small site: users, companies, guest
// types, departments, doors and terminals in zones, calendar entries.
#include "models/CheckableEntityModel.h"
#include "models/EntityModel.h"
#include "models/PrivilegeTableModel.h"
#include "models/filters/AccessGroupUserFilter.h"
#include "models/filters/AccessZoneDoorFilter.h"
#include "models/filters/CalendarEntityDateFilter.h"
#include "models/filters/CompanyIsActiveUserEntityFilter.h"
#include "models/filters/DepartmentFilter.h"
#include "models/filters/DepartmentUserFilter.h"
#include "models/filters/EntitySelectorFilter.h"
#include "models/filters/GuestTypeIsActiveUserEntityFilter.h"
#include "models/filters/PrivilegeReaderFilter.h"
#include "models/filters/UserIsActiveEntityFilter.h"
#include "models/filters/UserIsAnonymousEntityFilter.h"
#include "models/filters/UserIsDeletedEntityFilter.h"
#include "models/filters/VisitorCompanyIsEmptyFilter.h"
#include "models/filters/VisitorCompanyIsSearchedFilter.h"

#include "entitymanager/EntityManager.h"

#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/CalendarDayOffEntry.h"
#include "sarvik/db/CalendarException.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/User.h"
#include "sarvik/db/VisitorCompany.h"
#include "sarvik/db/WorktimeTerminal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

using namespace sarvik;
using namespace sarvik::client::core;
using client::EntityManager;
using EntityPtr = std::shared_ptr<db::Entity>;

namespace {

// Every entity by a short name; relations are made through the entities.
struct Site
{
    std::shared_ptr<EntityManager> manager = std::make_shared<EntityManager>();
    // Holds a shared pointer to each entity, so a test may ignore what make() or user() returns
    // and fetch the entity later by name.
    QMap<QString, EntityPtr> byName;

    Site() { manager->setAsOwnerOfEntities(true); }

    // The name is only the key in byName and is not set on the entity; tests that need a real name
    // set it themselves. The static cast relies on the manager creating a T for T::type. Using a
    // name twice makes a second entity and replaces the first in the map.
    template <typename T>
    std::shared_ptr<T> make(const QString& name)
    {
        auto entity = std::static_pointer_cast<T>(manager->create(T::type));
        byName[name] = entity;
        return entity;
    }
    // Unlike make(), this also stores the name in the entity, because shownNames() reads users
    // back by their display name.
    std::shared_ptr<db::User> user(const QString& name, bool active = true, bool anonymous = false)
    {
        auto entity = make<db::User>(name);
        entity->setDisplayName(name);
        entity->setIsActive(active);
        entity->setIsAnonymous(anonymous);
        return entity;
    }
    // Gives null for an unknown name as well as for an entity of another type, so a wrong T shows
    // up as a null pointer at the caller.
    template <typename T = db::Entity>
    std::shared_ptr<T> get(const QString& name) const
    {
        return std::dynamic_pointer_cast<T>(byName.value(name));
    }
    // The names of the entities that pass, in name order.
    QStringList passing(EntityModelFilter& filter, const QStringList& names) const
    {
        // Puts each entity to the filter directly, with no model in between. The result follows
        // the order of the names passed in, so expected lists have to be written in that same
        // order. A misspelt name would hand the filter a null entity.
        QStringList result;
        for (const QString& name : names) {
            if (filter.filterAcceptsEntity(byName.value(name)))
                result << name;
        }
        return result;
    }
};

// The names of the rows a model shows at its top level.
QStringList shownNames(const EntityModel& model)
{
    // Sorted at the end, so comparisons do not depend on the row order of the model. Entities
    // other than users and departments are left out, which means a test cannot notice them here.
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row) {
        const auto entity = model.getEntity(model.index(row, 0));
        if (auto user = std::dynamic_pointer_cast<db::User>(entity))
            names << user->getDisplayName();
        else if (auto department = std::dynamic_pointer_cast<db::Department>(entity))
            names << department->getName();
    }
    names.sort();
    return names;
}

} // namespace

class EntityFiltersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void comboBoxFilters_data();
    void comboBoxFilters();
    void comboBoxItems();
    void deletedUsersFollowTheBox();
    void selectorFilterPassesCheckedEntities();
    void selectorFilterMapsCheckedEntities();
    void departmentFilters();
    void accessGroupUsers();
    void doorsAndTerminalsByZone_data();
    void doorsAndTerminalsByZone();
    void calendarDates();
    void privilegeReaders();
    void emptyCompanies();
    void searchedCompanies_data();
    void searchedCompanies();
};

// Choices: 0 not filtered, 1 and 2 the two restrictions, 7 an unknown value.
void EntityFiltersTest::comboBoxFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QStringList>("passing");

    const QStringList everything{"active",  "anon",      "inactive",   "mixedCo", "activeCo",
                                 "emptyCo", "mixedType", "activeType", "dept"};
    QTest::newRow("active: not filtered") << "active" << 0 << everything;
    // A value the filter does not know restricts nothing, just like 0.
    QTest::newRow("active: unknown choice") << "active" << 7 << everything;
    // Only users are judged by this filter. Companies, guest types and the department pass under
    // both restrictions, whatever users they hold.
    QTest::newRow("active only") << "active" << 1 << QStringList{"active",  "anon",      "mixedCo",    "activeCo",
                                                                 "emptyCo", "mixedType", "activeType", "dept"};
    QTest::newRow("inactive only") << "active" << 2 << QStringList{"inactive",  "mixedCo",    "activeCo", "emptyCo",
                                                                   "mixedType", "activeType", "dept"};
    QTest::newRow("anonymous only") << "anonymous" << 1 << QStringList{"anon",      "mixedCo",    "activeCo", "emptyCo",
                                                                       "mixedType", "activeType", "dept"};
    QTest::newRow("identified only") << "anonymous" << 2
                                     << QStringList{"active",  "inactive",  "mixedCo",    "activeCo",
                                                    "emptyCo", "mixedType", "activeType", "dept"};
    // A company passes when none of its users breaks the restriction. With choice 1, mixedCo falls
    // out for its one inactive user; with choice 2 it falls out for its active one, and activeCo
    // goes too. emptyCo has no user that could break either and passes both times.
    QTest::newRow("companies of active users")
        << "company" << 1
        << QStringList{"active", "anon", "inactive", "activeCo", "emptyCo", "mixedType", "activeType", "dept"};
    QTest::newRow("companies of inactive users")
        << "company" << 2 << QStringList{"active", "anon", "inactive", "emptyCo", "mixedType", "activeType", "dept"};
    QTest::newRow("companies not filtered") << "company" << 0 << everything;
    // Guest types follow the same rule through their guests: mixedType holds an inactive guest and
    // is dropped, while the companies are not looked at.
    QTest::newRow("guest types of active users")
        << "guestType" << 1
        << QStringList{"active", "anon", "inactive", "mixedCo", "activeCo", "emptyCo", "activeType", "dept"};
}

void EntityFiltersTest::comboBoxFilters()
{
    QFETCH(QString, filter);
    QFETCH(int, choice);

    Site site;
    auto active = site.user("active");
    // This user is both active and anonymous, so activeCo and activeType, which hold nobody else,
    // count as having active users only.
    auto anonymous = site.user("anon", true, true);
    auto inactive = site.user("inactive", false);
    site.make<db::VisitorCompany>("mixedCo")->addUser(active);
    // Fetched with get(), since a second make() would create another company instead of adding to
    // the first.
    site.get<db::VisitorCompany>("mixedCo")->addUser(inactive);
    site.make<db::VisitorCompany>("activeCo")->addUser(anonymous);
    site.make<db::VisitorCompany>("emptyCo");
    site.make<db::GuestType>("mixedType")->addGuest(inactive);
    site.get<db::GuestType>("mixedType")->addGuest(active);
    site.make<db::GuestType>("activeType")->addGuest(anonymous);
    site.make<db::Department>("dept");

    QComboBox box;
    // The first item added to an empty box becomes current. Its index is always 0 here while the
    // outcome changes with the choice, so the filter has to read the item's data rather than its
    // position.
    box.addItem(QStringLiteral("choice"), choice);
    // Declared after the box it points to, so the filter is destroyed first.
    std::unique_ptr<EntityModelFilter> under;
    if (filter == "active")
        under = std::make_unique<UserIsActiveEntityFilter>(&box);
    else if (filter == "anonymous")
        under = std::make_unique<UserIsAnonymousEntityFilter>(&box);
    else if (filter == "company")
        under = std::make_unique<CompanyIsActiveUserEntityFilter>(&box);
    else
        under = std::make_unique<GuestTypeIsActiveUserEntityFilter>(&box);

    QTEST(site.passing(
              *under,
              {"active", "anon", "inactive", "mixedCo", "activeCo", "emptyCo", "mixedType", "activeType", "dept"}),
          "passing");
    // Holds for choice 0 as well: these filters do not report themselves as empty even when they
    // let everything through.
    QVERIFY(!under->isFilterEmpty());
}

void EntityFiltersTest::comboBoxItems()
{
    QComboBox box;
    box.addItem(QStringLiteral("kept"));
    // The three choices are appended and the box is not cleared: "kept" stays at index 0 and stays
    // current, "Inactive only" lands at 3, and index 2 below is the choice for active users.
    UserIsActiveEntityFilter::initComboBox(&box);
    QCOMPARE(box.count(), 4);
    QCOMPARE(box.currentIndex(), 0);
    QCOMPARE(box.itemText(3), QStringLiteral("Inactive only"));
    box.setCurrentIndex(2);
    QCOMPARE(UserIsActiveEntityFilter::getIsActiveFilter(&box), std::optional<bool>(true));

    QComboBox anonymous;
    UserIsAnonymousEntityFilter::initComboBox(&anonymous);
    // This box was empty, so the choices start at 0 and "Identified only" is at 2. It reads back
    // as false because the question asked is whether the user is anonymous.
    QCOMPARE(anonymous.itemText(2), QStringLiteral("Identified only"));
    anonymous.setCurrentIndex(2);
    QCOMPARE(UserIsAnonymousEntityFilter::getIsAnonymousFilter(&anonymous), std::optional<bool>(false));

    QComboBox empty;
    // A box without items and a missing box both give no value, which is distinct from false. A
    // filter built without a box therefore lets even an inactive user through.
    QVERIFY(!UserIsActiveEntityFilter::getIsActiveFilter(&empty));
    QVERIFY(!UserIsActiveEntityFilter::getIsActiveFilter(nullptr));
    UserIsActiveEntityFilter withoutBox(nullptr);
    Site site;
    QVERIFY(withoutBox.filterAcceptsEntity(site.user("anybody", false)));
}

void EntityFiltersTest::deletedUsersFollowTheBox()
{
    Site site;
    site.user("current");
    site.user("deleted")->setHistoricValidTo(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    // The reader's validity ended as well, but this filter judges users only, so the reader passes
    // in every case below.
    site.make<db::Reader>("reader")->setHistoricValidTo(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    const QStringList all{"current", "deleted", "reader"};

    // With no box there is nothing to ask for hiding, and the deleted user passes.
    UserIsDeletedEntityFilter filter(nullptr);
    QCOMPARE(site.passing(filter, all), all);

    QCheckBox box;
    QSignalSpy invalidated(&filter, &EntityModelFilter::invalidated);
    // Setting the box changes the outcome at once, since an unchecked box hides deleted users;
    // hence one signal. From then on the filter follows the box, and ticking it gives the second
    // signal.
    filter.setCheckBox(&box);
    QCOMPARE(invalidated.count(), 1);
    QCOMPARE(site.passing(filter, all), (QStringList{"current", "reader"}));
    box.setChecked(true);
    QCOMPARE(invalidated.count(), 2);
    QCOMPARE(site.passing(filter, all), all);
    QVERIFY(!filter.isFilterEmpty());
}

void EntityFiltersTest::selectorFilterPassesCheckedEntities()
{
    Site site;
    CheckableEntityModel source(site.manager);
    // The two models share the same entity objects: what is checked in the source picks the rows
    // that remain in the target.
    EntityModel target(site.manager);
    for (const char* name : {"Ann", "Ben", "Cid"}) {
        auto entity = site.user(name);
        source.addEntity(entity);
        target.addEntity(entity);
    }
    // The filter makes the source model its parent, which deletes it, so there is no delete here.
    // The target is declared after the source and destroyed before it, so the filter is still
    // there as long as the target uses it.
    auto* filter = new EntitySelectorFilter(&source);
    QCOMPARE(filter->parent(), &source);
    target.addEntityFilter(filter);
    // Nothing checked counts as no filter at all, not as a filter that matches nobody; unchecking
    // the last entity below therefore brings all rows back.
    QVERIFY(filter->isFilterEmpty());

    // No refresh is called: the check alone has to reach the target through the filter.
    source.setEntityChecked(site.get("Ben"), true);
    QCOMPARE(shownNames(target), QStringList{"Ben"});
    QVERIFY(!filter->isFilterEmpty());

    source.setEntityChecked(site.get("Ben"), false);
    QVERIFY(filter->isFilterEmpty());
    QCOMPARE(shownNames(target), (QStringList{"Ann", "Ben", "Cid"}));
}

void EntityFiltersTest::selectorFilterMapsCheckedEntities()
{
    Site site;
    auto sales = site.make<db::Department>("Sales");
    CheckableEntityModel source(site.manager);
    source.addEntity(sales);
    // The second argument is the row's id, by which indexOfAuxItem() finds it later. Id 0 stands
    // for users without a department; id 3 has no meaning to the filter.
    source.addAuxItem({QStringLiteral("(Users not in departments)")}, 0);
    source.addAuxItem({QStringLiteral("other")}, 3);
    EntityModel target(site.manager);
    for (const char* name : {"Ann", "Ben", "Cid"})
        target.addEntity(site.user(name));

    // On the stack although the source is its parent: declared after the source, it is destroyed
    // first and leaves the parent's child list, so it is not deleted twice.
    EntitySelectorFilter filter(&source);
    // The checked rows are departments while the target lists users. With this off, the filter
    // passes what the functions return for the checked rows instead of the rows themselves.
    filter.useCheckedEntities = false;
    target.addEntityFilter(&filter);

    // No functions yet: checking yields nothing rather than failing.
    source.setEntityChecked(sales, true);
    source.setChecked(source.indexOfAuxItem(0), true);
    // Something is checked, so the filter is in force even though its result list is empty, and
    // the target shows no rows. Judging emptiness by the result list would show all users here
    // instead.
    QVERIFY(!filter.isFilterEmpty());
    QVERIFY(filter.entities.isEmpty());
    QVERIFY(shownNames(target).isEmpty());

    // Captures by reference, so the site and the department have to outlive the filter's use of
    // this function.
    filter.relatedEntitiesFunction = [&](EntityPtr entity) {
        return entity == sales ? QList<EntityPtr>{site.get("Ann"), site.get("Ben")} : QList<EntityPtr>{};
    };
    filter.unassignedEntitiesFunction = [&] { return QList<EntityPtr>{site.get("Ben"), site.get("Cid")}; };
    // The rows were checked before the functions were given, so the stored result is still empty;
    // this works it out again.
    filter.refresh();
    // Sales gives Ann and Ben, the unassigned row gives Ben and Cid. Ben comes from both but is
    // held once, so the size is 3 and not 4.
    QCOMPARE(filter.entities.size(), 3);
    QCOMPARE(shownNames(target), (QStringList{"Ann", "Ben", "Cid"}));

    // Only the unassigned row is still checked: Ann goes, and Ben stays because that row's
    // function also returns him.
    source.setEntityChecked(sales, false);
    QCOMPARE(shownNames(target), (QStringList{"Ben", "Cid"}));
    QVERIFY(!filter.isFilterEmpty());

    // Other aux rows stand for nothing.
    source.setChecked(source.indexOfAuxItem(0), false);
    source.setChecked(source.indexOfAuxItem(3), true);
    // A checked row of unknown id does not put the filter in force, unlike the checked rows
    // without functions earlier, so all users are shown again.
    QVERIFY(filter.isFilterEmpty());
    QCOMPARE(shownNames(target), (QStringList{"Ann", "Ben", "Cid"}));
}

void EntityFiltersTest::departmentFilters()
{
    Site site;
    auto top = site.make<db::Department>("top");
    auto middle = site.make<db::Department>("middle");
    auto bottom = site.make<db::Department>("bottom");
    auto other = site.make<db::Department>("other");
    // Builds the chain top, middle, bottom, with other standing apart, so that a filter on middle
    // has a level above and a level below it.
    top->addSubDepartment(middle);
    middle->addSubDepartment(bottom);
    site.user("inTop")->setDepartment(top);
    site.user("inOther")->setDepartment(other);
    site.user("nowhere");
    site.make<db::AccessGroup>("group");
    const QStringList all{"top", "middle", "bottom", "other", "inTop", "inOther", "nowhere", "group"};

    DepartmentFilter hide;
    QSignalSpy hideInvalidated(&hide, &EntityModelFilter::invalidated);
    // Adding gives no signal, while clearing does. A caller that adds departments while a model
    // already uses the filter cannot count on the rows being updated by this call alone.
    hide.addFilteredDepartment(middle);
    QCOMPARE(hideInvalidated.count(), 0);
    // Hiding middle takes bottom, its sub-department, with it but leaves top. Users are not judged
    // by this filter.
    QCOMPARE(site.passing(hide, all), (QStringList{"top", "other", "inTop", "inOther", "nowhere", "group"}));
    hide.clearDepartments();
    QCOMPARE(hideInvalidated.count(), 1);
    QCOMPARE(site.passing(hide, all), all);

    DepartmentUserFilter users;
    QSignalSpy invalidated(&users, &EntityModelFilter::invalidated);
    // A new filter has no departments but is in force: it rejects every user, with or without a
    // department, and passes all other entities.
    QCOMPARE(site.passing(users, all), (QStringList{"top", "middle", "bottom", "other", "group"}));
    // Being empty is a separate flag here, not the same as having no departments. Once it is set,
    // all users pass.
    users.setFilterEmpty(true);
    QVERIFY(users.isFilterEmpty());
    QCOMPARE(site.passing(users, all), all);
    // The call works as a toggle. Adding the department also puts the filter back in force, so
    // only inTop remains among the users.
    users.addOrRemoveDepartment(top);
    QVERIFY(!users.isFilterEmpty());
    QVERIFY(users.hasDepartment(top));
    QCOMPARE(site.passing(users, all), (QStringList{"top", "middle", "bottom", "other", "inTop", "group"}));
    users.addOrRemoveDepartment(top);
    QVERIFY(users.getDepartments().isEmpty());
    // Removing the last department does not set the flag again: the filter is back to rejecting
    // users, not to letting all through.
    QVERIFY(!users.isFilterEmpty());
    // One signal each for setting the flag, adding the department and removing it.
    QCOMPARE(invalidated.count(), 3);
}

void EntityFiltersTest::accessGroupUsers()
{
    Site site;
    auto staff = site.make<db::AccessGroup>("staff");
    auto guests = site.make<db::AccessGroup>("guests");
    site.user("member")->setAccessGroup(staff);
    site.user("guest")->setAccessGroup(guests);
    site.user("none");
    const QStringList all{"staff", "member", "guest", "none"};

    AccessGroupUserFilter filter;
    // With no groups set, users are all rejected, including the one without a group. The access
    // group itself is not a user and passes.
    QCOMPARE(site.passing(filter, all), QStringList{"staff"});
    QSignalSpy invalidated(&filter, &EntityModelFilter::invalidated);
    // Setting the groups signals by itself, so a model using the filter needs no extra call.
    filter.setAccessGroups({staff});
    QCOMPARE(invalidated.count(), 1);
    QCOMPARE(site.passing(filter, all), (QStringList{"staff", "member"}));
}

void EntityFiltersTest::doorsAndTerminalsByZone_data()
{
    QTest::addColumn<QStringList>("zones");
    QTest::addColumn<QStringList>("passing");

    // Zones and readers pass in every row of this table; the filter judges doors and terminals
    // only.
    QTest::newRow("no zones: no door or terminal") << QStringList{} << QStringList{"lab", "reader"};
    // An empty name is turned into a null zone by the test body. A null in the list stands for "no
    // zone", which is not the same as an empty list: that one matches no door or terminal.
    QTest::newRow("only the empty entry: those without a zone")
        << QStringList{""} << QStringList{"looseDoor", "looseTerminal", "lab", "reader"};
    QTest::newRow("one zone") << QStringList{"lab"} << QStringList{"labDoor", "labTerminal", "lab", "reader"};
    QTest::newRow("a zone and the empty entry")
        << QStringList{"lab", ""}
        << QStringList{"labDoor", "looseDoor", "labTerminal", "looseTerminal", "lab", "reader"};
}

void EntityFiltersTest::doorsAndTerminalsByZone()
{
    QFETCH(QStringList, zones);

    Site site;
    auto lab = site.make<db::AccessZone>("lab");
    // A door is tied to its zone from the zone's side, a terminal from its own with setZone(). The
    // filter has to follow both.
    lab->addDoor(site.make<db::Door>("labDoor"));
    site.make<db::Door>("looseDoor");
    site.make<db::WorktimeTerminal>("labTerminal")->setZone(lab);
    site.make<db::WorktimeTerminal>("looseTerminal");
    site.make<db::Reader>("reader");

    QList<std::shared_ptr<db::AccessZone>> list;
    // The empty name must not go through get() for a clear meaning: null is the wanted entry here,
    // whereas null from get() would mean a misspelt zone and would quietly test something else.
    for (const QString& name : zones)
        list << (name.isEmpty() ? nullptr : site.get<db::AccessZone>(name));
    AccessZoneDoorFilter filter;
    filter.setAccessZones(list);
    QTEST(site.passing(filter, {"labDoor", "looseDoor", "labTerminal", "looseTerminal", "lab", "reader"}), "passing");
}

void EntityFiltersTest::calendarDates()
{
    Site site;
    // Exceptions and day-off entries are different types, and both have to be judged by their
    // date.
    site.make<db::CalendarException>("holiday")->setDate(QDate(2026, 5, 1));
    site.make<db::CalendarDayOffEntry>("dayOff")->setDate(QDate(2026, 5, 2));
    site.make<db::CalendarDayOffEntry>("later")->setDate(QDate(2026, 5, 3));
    site.user("user");
    const QStringList all{"holiday", "dayOff", "later", "user"};

    CalendarEntityDateFilter filter;
    QVERIFY(filter.isFilterEmpty());
    // Even without any limit the user is rejected: this filter passes calendar entries only, so an
    // empty filter does not mean that everything passes.
    QCOMPARE(site.passing(filter, all), (QStringList{"holiday", "dayOff", "later"}));
    QSignalSpy invalidated(&filter, &EntityModelFilter::invalidated);
    // The last day is included: 2 May passes and 3 May does not.
    filter.setToDate(QDate(2026, 5, 2));
    QVERIFY(!filter.isFilterEmpty());
    QCOMPARE(site.passing(filter, all), (QStringList{"holiday", "dayOff"}));
    // The first day is included too. With both limits on 2 May the range is that single day, and 1
    // May falls out.
    filter.setFromDate(QDate(2026, 5, 2));
    QCOMPARE(site.passing(filter, all), QStringList{"dayOff"});
    QCOMPARE(invalidated.count(), 2);
}

void EntityFiltersTest::privilegeReaders()
{
    Site site;
    auto granted = site.make<db::Reader>("granted");
    site.make<db::Reader>("other");
    auto always = site.make<db::TimeProfile>("always");
    always->setNumber(1);
    site.user("user");
    client::PrivilegeTableModel privileges(site.manager, {client::PrivilegeTableModel::Subject});

    PrivilegeReaderFilter filter(&privileges);
    QSignalSpy invalidated(&filter, &EntityModelFilter::invalidated);
    // No privilege exists yet, so no reader passes; entities that are not readers are let through.
    QCOMPARE(site.passing(filter, {"granted", "other", "user"}), QStringList{"user"});
    // The signal comes from the change in the privilege table, with no call on the filter. Only
    // the reader named in the new privilege starts to pass.
    privileges.addNewPrivilege(site.get("user"), granted, always);
    QCOMPARE(invalidated.count(), 1);
    QCOMPARE(site.passing(filter, {"granted", "other", "user"}), (QStringList{"granted", "user"}));
}

void EntityFiltersTest::emptyCompanies()
{
    Site site;
    const QStringList all{"empty", "busy", "uncounted"};
    // Visitor counts by company id. The company "uncounted" gets no entry on purpose of the case
    // below.
    QMap<int, int> counts;
    counts[site.make<db::VisitorCompany>("empty")->getId()] = 0;
    counts[site.make<db::VisitorCompany>("busy")->getId()] = 3;
    site.make<db::VisitorCompany>("uncounted");

    QCheckBox box;
    VisitorCompanyIsEmptyFilter filter(&box, counts);
    QSignalSpy invalidated(&filter, &EntityModelFilter::invalidated);
    // The counts matter only while the box is ticked; until then the busy company passes too.
    QCOMPARE(site.passing(filter, all), all);
    box.setChecked(true);
    QCOMPARE(invalidated.count(), 1);
    // A company missing from the counts is treated like one with a count of 0, so it is among the
    // empty ones.
    QCOMPARE(site.passing(filter, all), (QStringList{"empty", "uncounted"}));

    // Without a box the filter never restricts anything, whatever the counts say.
    VisitorCompanyIsEmptyFilter withoutBox(nullptr, counts);
    QCOMPARE(site.passing(withoutBox, all), all);
}

void EntityFiltersTest::searchedCompanies_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("passing");

    // The test body creates its companies from an equal list of its own, so a name added here has
    // to be added there as well, in the same place.
    const QStringList names{"Cab Ltd", "ALBA", "Bar", "A.B Corp", "C+ Labs", "(ab)"};
    QTest::newRow("nothing typed") << "" << (names + QStringList{"person"});
    // Case plays no part: "ab" finds ALBA through its A and later B. In "Bar" the only a comes
    // after the b, so it does not match.
    QTest::newRow("letters in order, anything between")
        << "ab" << QStringList{"Cab Ltd", "ALBA", "A.B Corp", "C+ Labs", "(ab)", "person"};
    // Taken as a pattern, the dot would stand for any character and could let others through, such
    // as "Cab Ltd" or "ALBA". Only the name with a real dot between a and b may pass.
    QTest::newRow("a dot is a dot") << "a.b" << QStringList{"A.B Corp", "person"};
    QTest::newRow("a plus is a plus") << "c+" << QStringList{"C+ Labs", "person"};
    // An opening bracket alone is an invalid regular expression, so the typed text has to be
    // escaped before it is used in one.
    QTest::newRow("brackets are characters") << "(a" << QStringList{"(ab)", "person"};
}

void EntityFiltersTest::searchedCompanies()
{
    QFETCH(QString, text);

    Site site;
    const QStringList names{"Cab Ltd", "ALBA", "Bar", "A.B Corp", "C+ Labs", "(ab)"};
    // make() uses the name only as a key, so the company's own name, which the filter searches, is
    // set separately.
    for (const QString& name : names)
        site.make<db::VisitorCompany>(name)->setName(name);
    // Only companies are searched; a person's name plays no part.
    site.user("person");

    QLineEdit edit;
    VisitorCompanyIsSearchedFilter filter(&edit);
    QSignalSpy invalidated(&filter, &EntityModelFilter::invalidated);
    // Typed key by key, so the text changes once per character: "a.b" gives three signals and the
    // empty text none.
    QTest::keyClicks(&edit, text);
    QCOMPARE(invalidated.count(), text.size());
    QTEST(site.passing(filter, names + QStringList{"person"}), "passing");
}

// Combo boxes, check boxes and line edits need a QApplication, which this macro creates when the
// widgets module is in use.
QTEST_MAIN(EntityFiltersTest)
#include "tst_EntityFilters.moc"
