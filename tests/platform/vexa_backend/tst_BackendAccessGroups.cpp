// The access groups page's data: every group with its members, the users with
// their departments, and the changes the page and the access group dialog
// send back, stored exactly as the set says or not at all.
#include "BackendFixture.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/AuthorizatorRegistrar.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/IAccessControlAPIServiceAuthorizator.h"
#include "sarvik/common/ITypedAuthorizationSubject.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupPrivilegesRelation.h"
#include "sarvik/db/AccessGroupUserRelation.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentParentRelation.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"

#include <QtTest>

using namespace sarvik;
using common::CallerContext;
using common::DataSet;
using common::RelationWithKeys;
using db::EntityType;
using db::RelationType;
using UploadCallback = common::Callback<common::UploadRequestResult>;

namespace {

// Checks the access groups page from the service call down to the rows in the store. init() builds
// the same small company for each test and ends by comparing it with stored(), the one-line text
// of groups and members that the later tests compare against too. Changes travel as a DataSet
// whose tags say whether an entity or link is created, updated or deleted; save() sends it through
// the service, and a refused set must leave stored() as it was. The upload tests follow the
// callback's answers, and the level tests ask the authorizator first and the service after it.
const QString ClerkPassword = QStringLiteral("Clerk-Secret-1");

// The user is the first key and the group the second; pairsOf() returns the pairs in that same
// order.
RelationWithKeys membership(int userId, int groupId)
{
    return RelationWithKeys(std::make_shared<db::AccessGroupUserRelation>(), userId, groupId);
}

// The entity has its id from here on, before it is persisted, which is what lets one data set hold
// new entities together with the links between them. The cast relies on create() being given T's
// own type.
template <typename T>
std::shared_ptr<T> fresh(backend::StoreEntityService& store)
{
    return std::static_pointer_cast<T>(store.create(T::type));
}

// Compares links by their keys alone, whatever their order. A type the set does not hold gives an
// empty result.
QSet<QPair<int, int>> pairsOf(const DataSet& data, RelationType type)
{
    QSet<QPair<int, int>> pairs;
    for (const auto& link : data.getRelations().value(type))
        pairs << qMakePair(link.firstId, link.secondId);
    return pairs;
}

// Sorted, because the order of the entities in the data is not part of what is tested; a name that
// occurs twice stays twice. Users have a display name where the other types have a name.
template <typename T>
QStringList namesOf(const QList<std::shared_ptr<T>>& entities)
{
    QStringList names;
    for (const auto& entity : entities) {
        if constexpr (std::is_same_v<T, db::User>)
            names << entity->getDisplayName();
        else
            names << entity->getName();
    }
    names.sort();
    return names;
}

} // namespace

class tst_BackendAccessGroups : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void thePageGetsGroupsMembersAndDepartments();
    void idsNarrowTheGroups();
    void changesAreStoredAsTheSetSays_data();
    void changesAreStoredAsTheSetSays();
    void aDeletedGroupsPrivilegesEnd();
    void anImmediateUploadIsAnsweredTruly_data();
    void anImmediateUploadIsAnsweredTruly();
    void theLevelsOfTheAccessGroupsPage_data();
    void theLevelsOfTheAccessGroupsPage();

private:
    backend::StoreEntityService& store() const { return *fixture->runtime().store(); }
    common::IAccessControlAPIService& service() const
    {
        return *fixture->runtime().get<common::IAccessControlAPIService>();
    }
    // Asks as the fixture's operator. An empty list of ids stands for every group, not for none.
    std::shared_ptr<DataSet> pageData(const QList<int>& ids = {}) const
    {
        return BackendFixture::result(service().getDataForAccessGroupsPage(fixture->operatorContext(), ids));
    }
    // Throws when the service refuses, which is why the tests of refusals wrap it in
    // BackendFixture::refusal().
    void save(const std::shared_ptr<DataSet>& changes, bool upload = false,
              const std::shared_ptr<UploadCallback>& callback = nullptr) const
    {
        BackendFixture::run(
            service().saveDataForAccessGroupsPage(changes, fixture->operatorContext(), upload, callback));
    }
    // "Day[Ann,Bob] Night[]": the stored current groups by name with their current members.
    QString stored() const;
    // Looked up in the store at each call, so it follows renames and deletions; 0 when no current
    // group has the name.
    int groupId(const QString& name) const;
    // Read from the map that init() fills, so it still finds Del after the user was closed; 0 for
    // an unknown name.
    int userId(const QString& name) const { return users.value(name); }
    // The user's current group, 0 for none.
    int groupOf(int user) const;
    // Applies one step of a table row to the set.
    void addStep(DataSet& changes, const QString& step, QHash<QString, int>& created) const;

    std::unique_ptr<BackendFixture> fixture;
    // Display name to id, for every user init() made, the closed one included.
    QHash<QString, int> users;
    int sales = 0;
    int company = 0;
};

// Builds everything in one data set with links between entities that are not stored yet, then
// closes one user in a second set, because a user has to be stored before it can be deleted.
void tst_BackendAccessGroups::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    users.clear();
    auto set = std::make_shared<DataSet>();
    const auto group = [&](const QString& name) {
        auto made = fresh<db::AccessGroup>(store());
        made->setName(name);
        set->addEntities({made}, DataSet::createdTag + db::AccessGroup::typeName);
        return made->getId();
    };
    const int day = group(QStringLiteral("Day"));
    const int night = group(QStringLiteral("Night"));
    auto companyDepartment = fresh<db::Department>(store());
    companyDepartment->setName(QStringLiteral("Company"));
    auto salesDepartment = fresh<db::Department>(store());
    salesDepartment->setName(QStringLiteral("Sales"));
    set->addEntities({companyDepartment, salesDepartment}, DataSet::createdTag + db::Department::typeName);
    set->addRelations({RelationWithKeys(std::make_shared<db::DepartmentParentRelation>(), salesDepartment->getId(),
                                        companyDepartment->getId())},
                      DataSet::createdTag);
    QHash<QString, std::shared_ptr<db::User>> made;
    for (const QString& name : QStringList{"Ann", "Bob", "Cid", "Gus", "Del"}) {
        auto user = fresh<db::User>(store());
        user->setDisplayName(name);
        // Gus is the only guest, there to show that the page's data does not leave guests out.
        user->setIsGuest(name == QLatin1String("Gus"));
        // Not empty, so that the empty hash in the page's data proves it was removed on the way
        // and was not merely never set.
        user->setPasswordHash(QStringLiteral("5f933566e6a228758725650790720349"));
        set->addEntities({user}, DataSet::createdTag + db::User::typeName);
        made.insert(name, user);
    }
    // Ann and Del in Day, Cid in Night, Bob in none; Ann works in Sales.
    set->addRelations({membership(made["Ann"]->getId(), day), membership(made["Del"]->getId(), day),
                       membership(made["Cid"]->getId(), night),
                       RelationWithKeys(std::make_shared<db::DepartmentUserRelation>(), made["Ann"]->getId(),
                                        salesDepartment->getId())},
                      DataSet::createdTag);
    store().persistDataSet(set);
    for (auto it = made.begin(); it != made.end(); ++it)
        users.insert(it.key(), it.value()->getId());
    sales = salesDepartment->getId();
    company = companyDepartment->getId();
    // Del has left: a closed user keeps its history, not its place on the page.
    auto leaving = std::make_shared<DataSet>();
    leaving->addEntities({made["Del"]}, DataSet::deletedTag + db::User::typeName);
    store().persistDataSet(leaving);
    // Confirms the starting point that the expected texts of the tables are written against: Del
    // is gone from Day, and Bob and Gus belong to no group.
    QCOMPARE(stored(), QStringLiteral("Day[Ann] Night[Cid]"));
}

void tst_BackendAccessGroups::cleanup()
{
    fixture.reset();
}

// Walks the groups and asks for each known user's group, so a link counts only if both its user
// and its group are current. Names are the keys of a multimap: the output is sorted, and two
// groups with the same name would both show up instead of hiding one another. With no group left
// the text is empty.
QString tst_BackendAccessGroups::stored() const
{
    QStringList out;
    auto groups = store().getAll(EntityType::AccessGroup, common::EntityQueryMethod::Current);
    QMultiMap<QString, int> byName;
    for (const auto& group : groups)
        byName.insert(std::static_pointer_cast<db::AccessGroup>(group)->getName(), group->getId());
    for (auto it = byName.begin(); it != byName.end(); ++it) {
        QStringList members;
        for (auto user = users.begin(); user != users.end(); ++user) {
            // Del is still in the users map; without this check a link left to a closed user would
            // be listed.
            const bool current =
                bool(store().getById(EntityType::User, user.value(), common::EntityQueryMethod::Current));
            if (current && groupOf(user.value()) == it.value())
                members << user.key();
        }
        // The users come from a hash, which has no fixed order.
        members.sort();
        out << it.key() + QLatin1Char('[') + members.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return out.join(QLatin1Char(' '));
}

int tst_BackendAccessGroups::groupId(const QString& name) const
{
    for (const auto& group : store().getAll(EntityType::AccessGroup, common::EntityQueryMethod::Current)) {
        if (std::static_pointer_cast<db::AccessGroup>(group)->getName() == name)
            return group->getId();
    }
    return 0;
}

// Takes the first current link, which is enough under the rule that a user belongs to one group at
// most.
int tst_BackendAccessGroups::groupOf(int user) const
{
    const auto groups = store()
                            .getRelationsOf(db::HandleType::AccessGroupUserRelation_AccessGroupHandle, {user},
                                            common::RelationQueryMethod::Current, common::EntityQueryMethod::Current)
                            .value(user);
    return groups.isEmpty() ? 0 : groups.first().first->getId();
}

// The page's data is what the store holds now: closed users and ended links
// stay out, guests come along (the page leaves them out itself), and no
// password hash leaves the backend.
void tst_BackendAccessGroups::thePageGetsGroupsMembersAndDepartments()
{
    const auto data = pageData();
    QCOMPARE(namesOf(data->getEntitiesOfType<db::AccessGroup>()), (QStringList{"Day", "Night"}));
    // Del is missing because the user is closed; Bob and Gus are listed although they have no
    // group.
    QCOMPARE(namesOf(data->getEntitiesOfType<db::User>()), (QStringList{"Ann", "Bob", "Cid", "Gus"}));
    QCOMPARE(namesOf(data->getEntitiesOfType<db::Department>()), (QStringList{"Company", "Sales"}));
    // Only the two live memberships: Del's link to Day must not come along.
    QCOMPARE(pairsOf(*data, RelationType::AccessGroupUserRelation),
             (QSet<QPair<int, int>>{{userId("Ann"), groupId("Day")}, {userId("Cid"), groupId("Night")}}));
    QCOMPARE(pairsOf(*data, RelationType::DepartmentUserRelation), (QSet<QPair<int, int>>{{userId("Ann"), sales}}));
    QCOMPARE(pairsOf(*data, RelationType::DepartmentParentRelation), (QSet<QPair<int, int>>{{sales, company}}));
    // init() gave every one of these users a hash.
    for (const auto& user : data->getEntitiesOfType<db::User>())
        QVERIFY(user->getPasswordHash().isEmpty());
}

void tst_BackendAccessGroups::idsNarrowTheGroups()
{
    // The ids limit the groups and the membership links, not the users: the dialog for one group
    // still gets all four to choose from, while Ann's link to Day stays out with its group.
    const auto data = pageData({groupId("Night")});
    QCOMPARE(namesOf(data->getEntitiesOfType<db::AccessGroup>()), QStringList{"Night"});
    QCOMPARE(namesOf(data->getEntitiesOfType<db::User>()), (QStringList{"Ann", "Bob", "Cid", "Gus"}));
    QCOMPARE(pairsOf(*data, RelationType::AccessGroupUserRelation),
             (QSet<QPair<int, int>>{{userId("Cid"), groupId("Night")}}));
}

// Each row is one data set, built as the page's and the dialog's entity
// managers build it: "create N [user...]" (a new group and its members),
// "rename OLD NEW", "delete N" (its links go with it), "add USER N" (a new
// link), "move USER N" (a link moved from the user's group), "remove USER",
// and what the page never sends: "user USER" (a changed user), "department
// USER" (a department link), "gone N" (a rename of a group deleted since).
void tst_BackendAccessGroups::changesAreStoredAsTheSetSays_data()
{
    // Steps are separated by semicolons and all go into one set. An empty failure means that the
    // set is accepted; after is what stored() returns then.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("after");
    // The state init() leaves. The rows that fail expect exactly this, even where an earlier step
    // of the same set is valid by itself, which shows that a set is stored whole or not at all.
    const QString before = QStringLiteral("Day[Ann] Night[Cid]");
    const QString invalidName = QStringLiteral("Invalid access group name.");
    const QString taken = QStringLiteral("The name has already been taken");
    const QString oneGroup = QStringLiteral("Each user can belong to only one group.");
    const QString onlyGroups = QStringLiteral("Only access groups and their members can be saved here.");

    QTest::newRow("create") << "create Crew" << QString() << "Crew[] Day[Ann] Night[Cid]";
    // The new group's id is used by two later links in the same set, one created with it for Bob
    // and one moved from Day for Ann.
    QTest::newRow("create with members") << "create Crew Bob;move Ann Crew" << QString()
                                         << "Crew[Ann,Bob] Day[] Night[Cid]";
    QTest::newRow("rename") << "rename Day Early" << QString() << "Early[Ann] Night[Cid]";
    // Two blanks after Day: the first separates the words and the second begins the new name,
    // which ends in a blank as well. It is stored as " Early " and sorts before Night.
    QTest::newRow("a name with blanks is stored as typed")
        << "rename Day  Early " << QString() << " Early [Ann] Night[Cid]";
    QTest::newRow("add") << "add Bob Day" << QString() << "Day[Ann,Bob] Night[Cid]";
    QTest::newRow("move") << "move Ann Night" << QString() << "Day[] Night[Ann,Cid]";
    QTest::newRow("remove") << "remove Ann;remove Cid" << QString() << "Day[] Night[]";
    QTest::newRow("delete with members") << "delete Day" << QString() << "Night[Cid]";
    // Names are judged by the state after the whole set: Day is deleted, so Night may take its
    // name and keeps its member Cid.
    QTest::newRow("a name freed in the same set") << "delete Day;rename Night Day" << QString() << "Day[Cid]";
    // "day" and "Day" are different names. Capitals sort first, so the new group comes last in the
    // text.
    QTest::newRow("names differ in case") << "create day" << QString() << "Day[Ann] Night[Cid] day[]";

    // Creating Crew would be accepted alone, but it must not be stored when the rename beside it
    // fails.
    QTest::newRow("a taken name") << "create Crew;rename Day Night" << taken << before;
    QTest::newRow("a new name taken") << "create Night" << taken << before;
    // The new name is " Night ". Blanks at the ends are kept when a name is stored, as the row
    // above shows, yet they do not make it differ from the existing Night.
    QTest::newRow("a name taken but for blanks") << "rename Day  Night " << taken << before;
    QTest::newRow("two new groups named alike") << "create Crew;create Crew" << taken << before;
    // "Cr" has two characters and is refused, while "day" with three is accepted above. Bob's
    // valid link is dropped along with it.
    QTest::newRow("too short a name") << "add Bob Day;create Cr" << invalidName << before;
    // The blank at the end of the step leaves an empty third word, which becomes the new name.
    QTest::newRow("an empty name") << "rename Day " << invalidName << before;
    // A created link on top of the one Ann already has to Day; "move" reaches Night because it
    // names the link that it replaces.
    QTest::newRow("a user put into a second group") << "add Ann Night" << oneGroup << before;
    // Bob has no group in the store, so the conflict exists only between the two links of the set.
    QTest::newRow("a user added twice") << "add Bob Day;add Bob Night" << oneGroup << before;
    QTest::newRow("a closed user") << "add Del Night" << QStringLiteral("The user no longer exists.") << before;
    // Day is still current in the store when the set arrives; the deletion in the same set has to
    // be taken into account.
    QTest::newRow("a deleted group gets no member")
        << "delete Day;add Bob Day" << QStringLiteral("The access group no longer exists.") << before;
    QTest::newRow("a renamed group that is gone")
        << "add Bob Day;gone Zed" << QStringLiteral("The access group no longer exists.") << before;
    QTest::newRow("a user's own fields") << "add Bob Day;user Bob" << onlyGroups << before;
    QTest::newRow("a department link") << "add Bob Day;department Bob" << onlyGroups << before;
}

// Only fills the set and stores no change, so every step sees the store as it was before the first
// one. Groups made by earlier steps are known through created alone, which is why the same hash
// has to be passed for all steps of a row.
void tst_BackendAccessGroups::addStep(DataSet& changes, const QString& step, QHash<QString, int>& created) const
{
    // Empty parts are kept, which the rows with extra blanks depend on.
    const QStringList words = step.split(QLatin1Char(' '));
    const QString& verb = words.at(0);
    const QString name = words.value(1);
    // Names from earlier steps come first, then the stored groups. In "create Crew Bob;move Ann
    // Crew" the store has no Crew yet, and the id comes from created.
    const auto group = [&](const QString& named) { return created.value(named, groupId(named)); };
    // A copy is changed, not the entity the store handed out. The name must be that of a current
    // group, since the result is used without a check.
    const auto clone = [&](const QString& named) {
        return std::static_pointer_cast<db::AccessGroup>(
            store().getById(EntityType::AccessGroup, groupId(named), common::EntityQueryMethod::Current)->clone());
    };
    if (verb == QLatin1String("create")) {
        auto made = fresh<db::AccessGroup>(store());
        made->setName(name);
        changes.addEntities({made}, DataSet::createdTag + db::AccessGroup::typeName);
        created.insert(name + QString::number(created.size()), made->getId());
        created.insert(name, made->getId());
        for (const QString& member : words.mid(2))
            changes.addRelations({membership(userId(member), made->getId())},
                                 DataSet::createdTag + db::AccessGroupUserRelation::typeName);
    } else if (verb == QLatin1String("rename")) {
        auto renamed = clone(name);
        // Takes everything after the second blank as it stands instead of one word, so blanks
        // inside and around the new name survive.
        renamed->setName(step.section(QLatin1Char(' '), 2));
        changes.addEntities({renamed}, DataSet::updatedTag + db::AccessGroup::typeName);
    } else if (verb == QLatin1String("gone")) {
        // Built by hand because there is no stored group to clone: an id that no group has, marked
        // persistent so that it passes for a group stored earlier and not for a new one.
        auto renamed = std::make_shared<db::AccessGroup>();
        renamed->setId(99999);
        renamed->setPersistent(true);
        renamed->setName(name);
        changes.addEntities({renamed}, DataSet::updatedTag + db::AccessGroup::typeName);
    } else if (verb == QLatin1String("delete")) {
        const int id = groupId(name);
        // Only the group itself is sent; the links to its members are not listed in the set, and
        // ending them is left to the backend.
        changes.addEntities({clone(name)}, DataSet::deletedTag + db::AccessGroup::typeName);
        created.insert(name, id);
    } else if (verb == QLatin1String("add")) {
        changes.addRelations({membership(userId(name), group(words.value(2)))},
                             DataSet::createdTag + db::AccessGroupUserRelation::typeName);
    } else if (verb == QLatin1String("move")) {
        auto link = membership(userId(name), group(words.value(2)));
        // The old link tells a move from an additional membership. It is read from the store, so
        // the user has to be in a group already.
        link.setOldRelation(membership(userId(name), groupOf(userId(name))));
        changes.addRelations({link}, DataSet::updatedTag + db::AccessGroupUserRelation::typeName);
    } else if (verb == QLatin1String("remove")) {
        changes.addRelations({membership(userId(name), groupOf(userId(name)))},
                             DataSet::deletedTag + db::AccessGroupUserRelation::typeName);
    } else if (verb == QLatin1String("user")) {
        // No field is changed: a user among the updates is enough for the set to be refused.
        auto user = store().getById(EntityType::User, userId(name), common::EntityQueryMethod::Current)->clone();
        changes.addEntities({user}, DataSet::updatedTag + db::User::typeName);
    } else {
        // The last verb is checked by name, so a misspelt step in the table fails here and does
        // not pass for a department link.
        QCOMPARE(verb, QStringLiteral("department"));
        changes.addRelations({RelationWithKeys(std::make_shared<db::DepartmentUserRelation>(), userId(name), sales)},
                             DataSet::createdTag + db::DepartmentUserRelation::typeName);
    }
}

void tst_BackendAccessGroups::changesAreStoredAsTheSetSays()
{
    QFETCH(QString, steps);
    QFETCH(QString, failure);
    QFETCH(QString, after);
    auto changes = std::make_shared<DataSet>();
    QHash<QString, int> created;
    for (const QString& step : steps.split(QLatin1Char(';')))
        addStep(*changes, step, created);
    // refusal() gives the message of the exception, or an empty text when the call goes through,
    // so one comparison serves both kinds of row.
    QCOMPARE(BackendFixture::refusal([&] { save(changes); }), failure);
    QCOMPARE(stored(), after);
}

// A privilege has exactly one subject: it ends with its group.
void tst_BackendAccessGroups::aDeletedGroupsPrivilegesEnd()
{
    // One privilege with Day as its only subject; Night has none.
    auto set = std::make_shared<DataSet>();
    auto privilege = fresh<db::AccessPrivilege>(store());
    set->addEntities({privilege}, DataSet::createdTag + db::AccessPrivilege::typeName);
    set->addRelations(
        {RelationWithKeys(std::make_shared<db::AccessGroupPrivilegesRelation>(), groupId("Day"), privilege->getId())},
        DataSet::createdTag);
    store().persistDataSet(set);
    const int id = privilege->getId();
    QVERIFY(store().getById(EntityType::AccessPrivilege, id, common::EntityQueryMethod::Current));

    const auto deleteGroup = [&](const QString& name) {
        auto changes = std::make_shared<DataSet>();
        changes->addEntities(
            {store().getById(EntityType::AccessGroup, groupId(name), common::EntityQueryMethod::Current)},
            DataSet::deletedTag + db::AccessGroup::typeName);
        save(changes);
    };
    // The counter-check comes first: deleting a group that is not the subject leaves the privilege
    // current.
    deleteGroup(QStringLiteral("Night"));
    QVERIFY(store().getById(EntityType::AccessPrivilege, id, common::EntityQueryMethod::Current));
    deleteGroup(QStringLiteral("Day"));
    QCOMPARE(stored(), QString());
    // The privilege is ended and not erased: it is no longer among the current ones but is still
    // found when all are asked for.
    QVERIFY(!store().getById(EntityType::AccessPrivilege, id, common::EntityQueryMethod::Current));
    QVERIFY(store().getById(EntityType::AccessPrivilege, id, common::EntityQueryMethod::All));
}

// The answers are listed in the order in which the callback must receive them. With no controller
// the single answer is Finished, without a Started before it; with a silent one Started comes
// first and Failed follows.
void tst_BackendAccessGroups::anImmediateUploadIsAnsweredTruly_data()
{
    QTest::addColumn<bool>("upload");
    QTest::addColumn<bool>("withCallback");
    QTest::addColumn<bool>("controller");
    QTest::addColumn<QList<int>>("answers");
    const QList<int> finished{int(common::UploadRequestResult::Finished)};
    const QList<int> failed{int(common::UploadRequestResult::Started), int(common::UploadRequestResult::Failed)};
    QTest::newRow("no upload asked for") << false << true << true << QList<int>();
    QTest::newRow("an upload asked for, no controller") << true << true << false << finished;
    QTest::newRow("an upload asked for, a silent controller") << true << true << true << failed;
    QTest::newRow("an upload asked for without a callback") << true << false << true << QList<int>();
}

// The change is stored and the upload goes through the queue: a controller
// that does not answer fails it, and the callback is told so; with no
// controller at all there is nothing to upload, and the upload is done.
void tst_BackendAccessGroups::anImmediateUploadIsAnsweredTruly()
{
    QFETCH(bool, upload);
    QFETCH(bool, withCallback);
    QFETCH(bool, controller);
    QFETCH(QList<int>, answers);
    // The controller exists in the store alone; nothing in the test answers for it.
    if (controller) {
        auto acu = fresh<db::ACU>(store());
        acu->setName(QStringLiteral("Gate"));
        auto set = std::make_shared<DataSet>();
        set->addEntities({acu}, DataSet::createdTag + db::ACU::typeName);
        store().persistDataSet(set);
    }
    common::CallbackHolder holder;
    QList<int> received;
    const auto callback = withCallback
        ? UploadCallback::create(&holder, [&](common::UploadRequestResult result) { received << int(result); })
        : nullptr;
    auto changes = std::make_shared<DataSet>();
    changes->addRelations({membership(userId("Bob"), groupId("Day"))},
                          DataSet::createdTag + db::AccessGroupUserRelation::typeName);
    save(changes, upload, callback);
    // Holds in every row: the change is stored whether or not an upload is asked for, and a
    // failing upload does not take it back.
    QCOMPARE(stored(), QStringLiteral("Day[Ann,Bob] Night[Cid]"));
    // The answers can arrive after save() has returned, so the list is compared again until it
    // matches or the time runs out.
    QTRY_COMPARE(received, answers);
}

// An empty text means that the call is allowed. Reading needs level 1 and changing needs level 2.
void tst_BackendAccessGroups::theLevelsOfTheAccessGroupsPage_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("change");
    const QString denied = QString::fromLatin1(common::AccessDeniedException::AccessDenied);
    QTest::newRow("no privilege") << 0 << denied << denied;
    QTest::newRow("level 1 reads") << 1 << QString() << denied;
    QTest::newRow("level 2 changes") << 2 << QString() << QString();
}

// The facade's check comes from the service description; the backend's own
// check is the live session.
void tst_BackendAccessGroups::theLevelsOfTheAccessGroupsPage()
{
    QFETCH(int, level);
    QFETCH(QString, read);
    QFETCH(QString, change);
    QMap<QString, int> levels;
    // Level 0 is expressed by leaving the page out of the privileges, not by an entry with the
    // value 0.
    if (level)
        levels.insert(QStringLiteral("IAccessGroupsPage"), level);
    const CallerContext clerk = fixture->loggedInOperator(QStringLiteral("clerk"), ClerkPassword, levels);

    auto changes = std::make_shared<DataSet>();
    changes->addRelations({membership(userId("Bob"), groupId("Day"))},
                          DataSet::createdTag + db::AccessGroupUserRelation::typeName);
    const auto authorizator = fixture->authorizator<common::IAccessControlAPIServiceAuthorizator>();
    // An authorizator can refuse by throwing or by returning false. Both become a text here, so a
    // plain false is not mistaken for permission, which is the empty text.
    const auto check = [](const std::function<bool()>& call) {
        return BackendFixture::refusal([&] {
            if (!call())
                throw std::runtime_error("refused without a reason");
        });
    };
    QCOMPARE(check([&] { return authorizator->getDataForAccessGroupsPage(clerk, {}); }), read);
    // Asked with an immediate upload, so level 2 has to cover saving and uploading together.
    QCOMPARE(check([&] { return authorizator->saveDataForAccessGroupsPage(clerk, changes, true, nullptr); }), change);
    // Where the check allows the change, the service must accept it from the same operator and
    // store it; otherwise nothing is sent.
    if (change.isEmpty()) {
        BackendFixture::run(service().saveDataForAccessGroupsPage(changes, clerk, false, nullptr));
        QCOMPARE(stored(), QStringLiteral("Day[Ann,Bob] Night[Cid]"));
    }

    // A context without a session. It is refused for the missing login and not for a missing
    // privilege, by the authorizator and also by the service when it is called directly.
    CallerContext nobody;
    const QString required = QString::fromLatin1(common::AccessDeniedException::AuthenticationRequired);
    QCOMPARE(check([&] { return authorizator->getDataForAccessGroupsPage(nobody, {}); }), required);
    QCOMPARE(BackendFixture::refusal([&] { BackendFixture::result(service().getDataForAccessGroupsPage(nobody, {})); }),
             required);
    // In the level 2 row Bob is in Day by now, so this set would also break the rule of one group
    // per user; the expected answer shows that the session is checked before the content.
    QCOMPARE(BackendFixture::refusal(
                 [&] { BackendFixture::run(service().saveDataForAccessGroupsPage(changes, nobody, false, nullptr)); }),
             required);
}

QTEST_GUILESS_MAIN(tst_BackendAccessGroups)
#include "tst_BackendAccessGroups.moc"
