// The operator screens' backend: what the operators list, the editor and the
// groups tab load; the protection rules every save checks again, whatever
// the client sends (a refused set stores nothing); the passwords taken only
// as the client's pre-hash; and the operators locked out by failed log-ins.
#include "BackendFixture.h"

#include "sarvik/backend/sessions/AuthenticationCoreService.h"
#include "sarvik/backend/settings/private/OperatorRoster.h"
#include "sarvik/backend/store/PasswordHasher.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/ISettingsAPIServiceAuthorizator.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/EntityCacheService.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/AdminGroupRelation.h"
#include "sarvik/db/AdminGroupsPrivilegesRelation.h"
#include "sarvik/db/AdminPrivilege.h"
#include "sarvik/db/Administrator.h"

#include <QtTest>

#include <algorithm>

using namespace sarvik;
using backend::OperatorRoster;
using backend::PasswordHasher;
using common::CallerContext;
using common::DataSet;
using common::RelationWithKeys;
using db::AdminGroup;
using db::Administrator;
using db::AdminPrivilege;
using db::EntityType;
using E = common::EntityQueryMethod;

namespace {

const QString Password = QStringLiteral("Operator-Secret-3");
const QString Wrong = QStringLiteral("Wrong-Secret-9");
const QString OperatorsPage = QStringLiteral("IOperatorsPage");
const QString UsersPage = QStringLiteral("IUsersAndDepartmentsPage");
const QString EventList = QStringLiteral("IEventListPage");
const QString RemoteOpen = common::SpecialPrivilege::RemoteOpen.toString();
const QString RemoteOpenProtected = common::SpecialPrivilege::RemoteOpenProtected.toString();

// Asks the store for a new, unsaved entity and casts it to its class, which T::type has selected.
// The entity has an id at once, so links can name it before it is stored, but the store may give
// it another id when the set is persisted.
template <typename T>
std::shared_ptr<T> fresh(backend::StoreEntityService& store)
{
    return std::static_pointer_cast<T>(store.create(T::type));
}

// A change set built the way the client builds one: from what the screen
// loaded, changed copies under the tags of their kind.
class Forge
{
public:
    // Keeps a reference to the store and a share in the loaded set, so a Forge must not outlive
    // the fixture of its test.
    Forge(backend::StoreEntityService& store, std::shared_ptr<DataSet> loaded)
        : _store(store), _loaded(std::move(loaded))
    {
    }

    // Handed to the save as it stands. It shares its entities with the caller, so what a test sets
    // on an object after edit or create has returned it is part of what is sent.
    std::shared_ptr<DataSet> changes = std::make_shared<DataSet>();

    // Puts a copy of a loaded record under the updated tag and returns that same copy to be
    // changed. Left unchanged, it sends the record as loaded, which the operators' save has to
    // treat as no change.
    template <typename T>
    std::shared_ptr<T> edit(int id)
    {
        auto copy = copyOf<T>(id);
        changes->addEntities({copy}, DataSet::updatedTag + T::typeName);
        return copy;
    }
    // A stored record under the created tag, as a forger may send it.
    template <typename T>
    std::shared_ptr<T> passOffAsNew(int id)
    {
        auto copy = copyOf<T>(id);
        changes->addEntities({copy}, DataSet::createdTag + T::typeName);
        return copy;
    }
    // Sends a copy of the loaded record under the deleted tag. Its links are not added to the set,
    // so what becomes of them is left to the save.
    template <typename T>
    void remove(int id)
    {
        changes->addEntities({copyOf<T>(id)}, DataSet::deletedTag + T::typeName);
    }
    template <typename T>
    std::shared_ptr<T> create()
    {
        auto made = fresh<T>(_store);
        changes->addEntities({made}, DataSet::createdTag + T::typeName);
        return made;
    }
    std::shared_ptr<Administrator> newOperator(const QString& name, const QString& passwordHash)
    {
        auto made = create<Administrator>();
        made->setUsername(name);
        made->setFullName(name.toUpper());
        made->setEmail(name + QStringLiteral("@example.org"));
        made->setIsActive(true);
        made->setPasswordHash(passwordHash);
        return made;
    }
    // Sends a privilege record and the link that gives it to the group, record first and group
    // second. groupId may belong to a group made in the same set, or to none, and the level is not
    // compared with anything here, which lets a case send what the service refuses.
    std::shared_ptr<AdminPrivilege> grant(int groupId, const QString& key, int level)
    {
        auto record = create<AdminPrivilege>();
        record->setPrivilege(key);
        record->setAccessLevel(static_cast<db::AdminPrivilegeAccessLevel>(level));
        link(std::make_shared<db::AdminGroupsPrivilegesRelation>(), record->getId(), groupId);
        return record;
    }
    // Adds a link and removes none: joining two groups leaves the set with two links for one
    // operator.
    void join(int adminId, int groupId) { link(std::make_shared<db::AdminGroupRelation>(), adminId, groupId); }
    // Drops the operator's loaded group link.
    void leave(int adminId)
    {
        // The loaded link itself goes under the deleted tag; an operator loaded without one adds
        // nothing to the set.
        for (const auto& link : _loaded->getRelations().value(db::RelationType::AdminGroupRelation)) {
            if (link.firstId == adminId)
                changes->addRelations({link}, DataSet::deletedTag + db::AdminGroupRelation::typeName);
        }
    }
    // Moves by two entries, the old link deleted and a new one created, whereas relinkOperator
    // sends a move as one updated link. The service meets both forms in these tests.
    void move(int adminId, int groupId)
    {
        leave(adminId);
        join(adminId, groupId);
    }
    // Finds the record that gives the group this key: the first end of a link is the record, the
    // second the group. 0 stands for no such record.
    int recordOf(int groupId, const QString& key) const
    {
        for (const auto& link : _loaded->getRelations().value(db::RelationType::AdminGroupsPrivilegesRelation)) {
            const auto record = _loaded->get<AdminPrivilege>(link.firstId);
            if (link.secondId == groupId && record && record->getPrivilege() == key)
                return record->getId();
        }
        return 0;
    }
    // Moves a record, or an operator, to another group as one updated link.
    void relink(int recordId, int groupId) { relink<db::AdminGroupsPrivilegesRelation>(recordId, groupId); }
    void relinkOperator(int adminId, int groupId) { relink<db::AdminGroupRelation>(adminId, groupId); }

private:
    // Looks up the loaded links of type R by their first end and sends a replacement with the same
    // first end and the new group. Nothing is sent when no link is found.
    template <typename R>
    void relink(int firstId, int groupId)
    {
        for (const auto& link : _loaded->getRelations().value(R::type)) {
            if (link.firstId != firstId)
                continue;
            RelationWithKeys moved(std::make_shared<R>(), firstId, groupId);
            // The old link travels with the new one, because the keys of the new one alone do not
            // tell which group is being left.
            moved.setOldRelation(link);
            changes->addRelations({moved}, DataSet::updatedTag + R::typeName);
        }
    }
    // Clones, so that changes to the copy leave the loaded set as the page returned it, for later
    // lookups by the same Forge.
    template <typename T>
    std::shared_ptr<T> copyOf(int id)
    {
        const auto found = _loaded->get<T>(id);
        // Ends the test with an error when a case names a record the page did not load, instead of
        // passing a null pointer on.
        if (!found)
            throw std::runtime_error("not loaded");
        return std::static_pointer_cast<T>(found->clone());
    }
    // Created links go under the bare created tag, without a type name, unlike the updated and
    // deleted ones above.
    void link(const std::shared_ptr<db::Relation>& relation, int first, int second)
    {
        changes->addRelations({RelationWithKeys(relation, first, second)}, DataSet::createdTag);
    }

    backend::StoreEntityService& _store;
    std::shared_ptr<DataSet> _loaded;
};

// The operators and groups init sets up, filled afresh for each test. The lambdas in the case
// tables get them as an argument, so they need not capture the test object.
struct Ids
{
    int admin = 0;
    int root = 0;
    int chief = 0;
    int clerk = 0;
    int boss = 0;
    int administrators = 0;
    int chiefGroup = 0;
    int clerkGroup = 0;
    int bossGroup = 0;
    int emptyGroup = 0;
};

// One save that must be refused. checkRefusals loads the page as the saver, lets forge build the
// set from it and expects reason as the complete refusal text, not as a part of it. name appears
// in the message of a failing row.
struct Row
{
    const char* name;
    // Whose save: the chief (limited), or another full administrator.
    bool byRoot;
    std::function<void(Forge&, const Ids&)> forge;
    QString reason;
};

} // namespace

// init builds a new fixture for each test and cleanup drops it, so a test may change operators,
// groups and sessions freely and does not depend on those before it. Tests send their changes
// through the service as chief or root and read the outcome back from the store, past the service.
class tst_BackendOperators : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theLoadsHoldOperatorsAndGroupsButNoPasswordHash();
    void forgedOperatorSetsAreRefusedAndStoreNothing();
    void anOperatorIsCreatedEditedDeactivatedAndDeleted();
    void forgedGroupSetsAreRefusedAndStoreNothing();
    void groupsAreCreatedChangedAndDeletedWithTheirRecords();
    void privilegeChangesReachALoggedInOperatorAtOnce();
    void fiveWrongLogInsBanAnOperatorUntilTheBanIsLifted();
    void thePageAtLevelOneReadsAndAtLevelTwoChanges();

private:
    backend::StoreEntityService& store() const { return *fixture->runtime().store(); }
    common::ISettingsAPIService& service() const { return *fixture->runtime().get<common::ISettingsAPIService>(); }
    // What the operators list loads for this caller. A Forge starts from it, so forged records
    // have the form a client would hold, with empty password hashes.
    std::shared_ptr<DataSet> page(const CallerContext& caller) const
    {
        return BackendFixture::result(service().getDataForOperatorsPage(caller));
    }
    // Read from the store, so the real password hash is in the record. Null once the operator is
    // deleted.
    std::shared_ptr<Administrator> stored(int id) const
    {
        return std::static_pointer_cast<Administrator>(store().getById(EntityType::Administrator, id, E::Current));
    }
    // Empty when the save went through, else the refusal text, so one comparison covers success
    // and failure.
    QString saveOperators(const CallerContext& caller, const std::shared_ptr<DataSet>& changes) const
    {
        return BackendFixture::refusal(
            [&] { BackendFixture::run(service().saveDataForEditOperatorDialog(changes, caller)); });
    }
    // Like saveOperators, but through the call of the groups tab, which takes groups and their
    // privilege records and refuses operators.
    QString saveGroups(const CallerContext& caller, const std::shared_ptr<DataSet>& changes) const
    {
        return BackendFixture::refusal(
            [&] { BackendFixture::run(service().saveDataForManageOperatorGroupsDialog(changes, caller)); });
    }
    int groupNamed(const QString& name) const;
    int addToAdministrators(const QString& name);
    QString stateOf() const;
    void checkRefusals(const QList<Row>& rows, bool groups);

    std::unique_ptr<BackendFixture> fixture;
    Ids ids;
    CallerContext chief;
    CallerContext root;
};

// Sets up five operators: the fixture's own admin and root in [Administrators], and chief, clerk
// and boss each in a group of their own. clerk lies within chief's privileges; boss does not,
// having the event list at level 2 against chief's 1. The cases about those holding more rest on
// this one difference.
void tst_BackendOperators::init()
{
    // Two iterations keep hashing cheap. The call comes before the operators are added, so their
    // passwords are already hashed with it.
    PasswordHasher::setIterationsForTesting(2);
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    ids = Ids();
    // The roster is a temporary, so the id is copied out of it within the same statement.
    // findOperator gives a pointer, which is used unchecked because the fixture's operator has to
    // exist.
    ids.admin = OperatorRoster::read(store()).findOperator(BackendFixture::OperatorName)->id;
    chief = fixture->loggedInOperator(
        QStringLiteral("chief"), Password,
        {{OperatorsPage, 2}, {UsersPage, 2}, {EventList, 1}, {RemoteOpen, 2}, {RemoteOpenProtected, 2}});
    // The address is fixed for the duplicate case, which sends it in other letters.
    ids.clerk = fixture->addOperator(QStringLiteral("clerk"), Password, {{UsersPage, 2}, {EventList, 1}}, true,
                                     QStringLiteral("clerk@example.org"));
    ids.boss = fixture->addOperator(QStringLiteral("boss"), Password, {{EventList, 2}});
    // addOperator puts an operator into a group of its own; root has to join the built-in group
    // instead, which the helper below does.
    ids.root = addToAdministrators(QStringLiteral("root"));
    root = BackendFixture::contextOf(fixture->logIn(QStringLiteral("root"), Password));
    root.validUntil = chief.validUntil;
    // Read once everyone is stored, and kept in a variable for the lookups that follow.
    // loggedInOperator returned a context and no id, so chief's id is found by name.
    const OperatorRoster roster = OperatorRoster::read(store());
    ids.chief = roster.findOperator(QStringLiteral("chief"))->id;
    ids.administrators = groupNamed(QStringLiteral("[Administrators]"));
    ids.chiefGroup = groupNamed(QStringLiteral("chief group"));
    ids.clerkGroup = groupNamed(QStringLiteral("clerk group"));
    ids.bossGroup = groupNamed(QStringLiteral("boss group"));
    // C-1 is what the case of a taken external id tries to give to chief.
    auto clerk = stored(ids.clerk);
    clerk->setExternalId(QStringLiteral("C-1"));
    store().update(EntityType::Administrator, clerk);
    // A group without operators, holding the users page at level 1 and so within chief's reach:
    // the target for the operator moved by one relinked link. The group, its record and the link
    // between them go in one set, because the link names both by the ids they have before storing.
    auto set = std::make_shared<DataSet>();
    auto empty = fresh<AdminGroup>(store());
    empty->setName(QStringLiteral("Empty"));
    set->addEntities({empty}, DataSet::createdTag + AdminGroup::typeName);
    auto record = fresh<AdminPrivilege>(store());
    record->setPrivilege(UsersPage);
    record->setAccessLevel(db::AdminPrivilegeAccessLevel(1));
    set->addEntities({record}, DataSet::createdTag + AdminPrivilege::typeName);
    set->addRelations(
        {RelationWithKeys(std::make_shared<db::AdminGroupsPrivilegesRelation>(), record->getId(), empty->getId())},
        DataSet::createdTag);
    store().persistDataSet(set);
    // Looked up by name after storing, since the id the store keeps may differ from the one the
    // new group had.
    ids.emptyGroup = groupNamed(QStringLiteral("Empty"));
}

// The iteration count is set on the class and not in the fixture, so dropping the fixture does not
// touch it and it needs a call of its own.
void tst_BackendOperators::cleanup()
{
    fixture.reset();
    PasswordHasher::setIterationsForTesting(0);
}

// Reads the roster anew at each call, so it sees the last save. 0 means that no group has the
// name, and tests use the result as a condition.
int tst_BackendOperators::groupNamed(const QString& name) const
{
    const OperatorRoster roster = OperatorRoster::read(store());
    for (const auto& group : roster.groups()) {
        if (group.name == name)
            return group.id;
    }
    return 0;
}

// Stores an active operator and the link into [Administrators] in one set, straight through the
// store and so past the service's rules on passwords and groups. Returns the stored id.
int tst_BackendOperators::addToAdministrators(const QString& name)
{
    auto set = std::make_shared<DataSet>();
    auto admin = fresh<Administrator>(store());
    admin->setUsername(name);
    // The final hash is made here, since no service call stands in between to turn a pre-hash into
    // one.
    admin->setPasswordHash(PasswordHasher::hash(Password));
    admin->setIsActive(true);
    set->addEntities({admin}, DataSet::createdTag + Administrator::typeName);
    set->addRelations({RelationWithKeys(std::make_shared<db::AdminGroupRelation>(), admin->getId(),
                                        groupNamed(QStringLiteral("[Administrators]")))},
                      DataSet::createdTag);
    const auto stored = store().persistDataSet(set);
    // The store answers with ids, by type and by the id a record had before storing. Without an
    // entry for the new operator, the id it already has is returned.
    return stored.value(EntityType::Administrator).value(admin->getId(), admin->getId());
}

// Everything a save could change, hashes and lock-outs included.
QString tst_BackendOperators::stateOf() const
{
    QStringList lines;
    // The id stands in front, so that a record deleted and made again under the same name would
    // show as a change.
    for (const auto& entity : store().getAll(EntityType::Administrator, E::Current)) {
        const auto admin = std::static_pointer_cast<Administrator>(entity);
        lines << QStringList{QString::number(admin->getId()),
                             admin->getUsername(),
                             admin->getFullName(),
                             admin->getEmail(),
                             admin->getPhone(),
                             admin->getExternalId(),
                             QString::number(admin->getIsActive()),
                             admin->getPasswordHash(),
                             admin->getLockoutEnds().toString(Qt::ISODate)}
                     .join(QLatin1Char('|'));
    }
    // The roster joins a group with its levels, members and records, so a link moved or dropped
    // shows here although the operator lines hold no group.
    const OperatorRoster roster = OperatorRoster::read(store());
    for (const auto& group : roster.groups()) {
        QStringList levels;
        // The levels are ordered by key, so equal levels give the same text.
        for (auto it = group.levels.begin(); it != group.levels.end(); ++it)
            levels << it.key() + QLatin1Char('=') + QString::number(it.value());
        // Copies are sorted, because the order of the ids carries no meaning and must not look
        // like a change.
        auto members = group.members;
        auto records = group.records;
        std::sort(members.begin(), members.end());
        std::sort(records.begin(), records.end());
        lines << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                     .arg(group.id)
                     .arg(group.name)
                     .arg(group.hasAllPrivileges)
                     .arg(group.builtIn)
                     .arg(levels.join(QLatin1Char(',')))
                     .arg(QVariant::fromValue(members).toStringList().join(QLatin1Char(',')))
                     .arg(QVariant::fromValue(records).toStringList().join(QLatin1Char(',')));
    }
    // The number of privilege records catches one that is stored but belongs to no group, which
    // the group lines would not show.
    lines << QString::number(store().getAll(EntityType::AdminPrivilege, E::Current).size());
    std::sort(lines.begin(), lines.end());
    return lines.join(QLatin1Char('\n'));
}

// Sends the cases one by one and expects the exact reason and an unchanged state. As nothing is
// stored, the cases of a table share one database and do not depend on their order. groups selects
// the save of the groups tab; otherwise the operators' save is used.
void tst_BackendOperators::checkRefusals(const QList<Row>& rows, bool groups)
{
    for (const Row& row : rows) {
        const CallerContext& saver = row.byRoot ? root : chief;
        // A new Forge on a newly loaded page for each case, so changes do not pile up from one to
        // the next.
        Forge forge(store(), page(saver));
        row.forge(forge, ids);
        // Taken after forging and just before the save, so the difference measured is that of the
        // save alone.
        const QString before = stateOf();
        const QString refusal = groups ? saveGroups(saver, forge.changes) : saveOperators(saver, forge.changes);
        // An accepted set gives an empty refusal, which equals no reason in the tables, so this
        // also fails when a forged set goes through.
        QVERIFY2(refusal == row.reason, qPrintable(QStringLiteral("%1: %2").arg(row.name, refusal)));
        QVERIFY2(stateOf() == before, row.name);
    }
}

// Runs the same checks on three loads: the list, the editor opened for clerk, and the groups tab.
void tst_BackendOperators::theLoadsHoldOperatorsAndGroupsButNoPasswordHash()
{
    const auto editor = BackendFixture::result(service().getDataForEditOperatorDialog(ids.clerk, chief));
    const auto groups = BackendFixture::result(service().getDataForManageOperatorGroupsDialog(chief));
    for (const auto& data : {page(chief), editor, groups}) {
        // admin, root, chief, clerk and boss from init. They have passwords in the store, so an
        // empty hash below means that the load left it out.
        QCOMPARE(data->getEntities().value(EntityType::Administrator).size(), 5);
        for (const auto& entity : data->getEntities().value(EntityType::Administrator))
            QCOMPARE(std::static_pointer_cast<Administrator>(entity)->getPasswordHash(), QString());
        QCOMPARE(data->get<AdminGroup>(ids.clerkGroup)->getName(), QStringLiteral("clerk group"));
        const auto memberships = data->getRelations().value(db::RelationType::AdminGroupRelation);
        // A membership is recognised by both ends, the operator first and the group second.
        QVERIFY(std::any_of(memberships.begin(), memberships.end(), [&](const RelationWithKeys& link) {
            return link.firstId == ids.clerk && link.secondId == ids.clerkGroup;
        }));
        // The clerk group's two records, each linked to it.
        int clerkRecords = 0;
        // A link counts if its record was loaded too. init gave clerk the users page and the event
        // list, hence two.
        for (const auto& link : data->getRelations().value(db::RelationType::AdminGroupsPrivilegesRelation)) {
            if (link.secondId == ids.clerkGroup && data->get<AdminPrivilege>(link.firstId))
                ++clerkRecords;
        }
        QCOMPARE(clerkRecords, 2);
    }
    // 9999 is an id nobody has; the refusal is compared with its code in front of the text.
    QCOMPARE(
        BackendFixture::codedRefusal(
            [&] { BackendFixture::result(service().getDataForEditOperatorDialog(9999, chief)); }),
        QStringLiteral("%1: The operator no longer exists.").arg(common::APIException::ResourceNotAvailable.first));
    // Without an id there is no operator to look up, and the load must succeed instead of
    // reporting a missing one.
    QVERIFY(BackendFixture::result(service().getDataForEditOperatorDialog(std::nullopt, chief)));
}

// Apart from its forged part a case is meant to be acceptable, so that the reason returned belongs
// to the rule under test. The rules cover the saver's own record and group, operators and groups
// holding more than the saver, the number of groups, and the values of single fields.
void tst_BackendOperators::forgedOperatorSetsAreRefusedAndStoreNothing()
{
    const QString self = QStringLiteral("Currently logged in operator cannot be deleted or disabled");
    const QString ownGroup = QStringLiteral("Own group cannot be changed");
    const QString higherOperator = QStringLiteral("The selected operator holds more privileges than you");
    const QString higherGroup = QStringLiteral("The group holds more privileges than you");
    const QString oneGroup = QStringLiteral("An operator belongs to exactly one group");
    const QString preHash = QStringLiteral("The password must be sent as its pre-hash");
    // A correct pre-hash, for the cases that need one. The lambdas capture it by value.
    const QString good = PasswordHasher::preHash(Password);
    // Moving chief to clerk group stays within chief's privileges, so the refusal is for one's own
    // group. Moving root out gets the same reason even though root holds everything. The link to
    // group 9999 is refused for its missing second end and not for the privileges of a group.
    const QList<Row> rows{
        {"deactivating oneself", false,
         [](Forge& f, const Ids& i) { f.edit<Administrator>(i.chief)->setIsActive(false); }, self},
        {"deleting oneself", false, [](Forge& f, const Ids& i) { f.remove<Administrator>(i.chief); }, self},
        {"leaving one's group", false, [](Forge& f, const Ids& i) { f.move(i.chief, i.clerkGroup); }, ownGroup},
        {"the last full administrator moving out", true, [](Forge& f, const Ids& i) { f.move(i.root, i.clerkGroup); },
         ownGroup},
        {"deactivating one holding more", false,
         [](Forge& f, const Ids& i) { f.edit<Administrator>(i.boss)->setIsActive(false); }, higherOperator},
        {"renaming one holding more", false,
         [](Forge& f, const Ids& i) { f.edit<Administrator>(i.boss)->setFullName(QStringLiteral("Boss")); },
         higherOperator},
        {"deleting an administrator", false, [](Forge& f, const Ids& i) { f.remove<Administrator>(i.admin); },
         higherOperator},
        {"deleting one holding more", false, [](Forge& f, const Ids& i) { f.remove<Administrator>(i.boss); },
         higherOperator},
        {"a stored operator passed off as new", true,
         [good](Forge& f, const Ids& i) {
             // The record keeps admin's stored id under the created tag. The service has to go by
             // that id and treat it as the stored operator, so the new name counts as a change of
             // login name. The password is a valid pre-hash and gives no other reason.
             auto admin = f.passOffAsNew<Administrator>(i.admin);
             admin->setUsername(QStringLiteral("boss2"));
             admin->setPasswordHash(good);
         },
         QStringLiteral("A login name cannot be changed")},
        {"moving one into a group holding more", false, [](Forge& f, const Ids& i) { f.move(i.clerk, i.bossGroup); },
         higherGroup},
        {"moving one into the administrators", false, [](Forge& f, const Ids& i) { f.move(i.clerk, i.administrators); },
         higherGroup},
        {"a new operator in a group holding more", false,
         [good](Forge& f, const Ids& i) {
             // The new operator's id can be linked at once. The refusal is for the group, whose
             // event list level of 2 is above chief's 1.
             f.join(f.newOperator(QStringLiteral("newbie"), good)->getId(), i.bossGroup);
         },
         higherGroup},
        {"the main admin deleted", true, [](Forge& f, const Ids& i) { f.remove<Administrator>(i.admin); },
         QStringLiteral("The main admin cannot be deleted")},
        {"a login name changed", true,
         [](Forge& f, const Ids& i) { f.edit<Administrator>(i.admin)->setUsername(QStringLiteral("boss2")); },
         QStringLiteral("A login name cannot be changed")},
        {"a link to a group nobody has", false, [](Forge& f, const Ids& i) { f.move(i.clerk, 9999); },
         QStringLiteral("The relation AdminGroupRelation cannot be stored: its second end, AdminGroup 9999, does not "
                        "exist")},
        {"a new operator without a group", false,
         [good](Forge& f, const Ids&) { f.newOperator(QStringLiteral("newbie"), good); }, oneGroup},
        {"a new operator in two groups", false,
         [good](Forge& f, const Ids& i) {
             // Neither group is boss's or the administrators'; it is the second link that breaks
             // the rule.
             const int id = f.newOperator(QStringLiteral("newbie"), good)->getId();
             f.join(id, i.clerkGroup);
             f.join(id, i.chiefGroup);
         },
         oneGroup},
        {"a login name taken", false,
         [good](Forge& f, const Ids& i) {
             f.join(f.newOperator(QStringLiteral("clerk"), good)->getId(), i.clerkGroup);
         },
         QStringLiteral("Username already exists.")},
        {"an e-mail address taken, in other letters", false,
         [](Forge& f, const Ids& i) { f.edit<Administrator>(i.chief)->setEmail(QStringLiteral("Clerk@Example.org")); },
         QStringLiteral("Duplicated e-mail address")},
        {"an external id taken", false,
         [](Forge& f, const Ids& i) { f.edit<Administrator>(i.chief)->setExternalId(QStringLiteral("C-1")); },
         QStringLiteral("Duplicated external id")},
        {"a clear password", false,
         [](Forge& f, const Ids& i) {
             f.join(f.newOperator(QStringLiteral("newbie"), Password)->getId(), i.clerkGroup);
         },
         preHash},
        {"a pre-hash in capitals", false,
         [good](Forge& f, const Ids& i) {
             // The form of the pre-hash is exact: the same characters in capitals are not
             // accepted.
             f.join(f.newOperator(QStringLiteral("newbie"), good.toUpper())->getId(), i.clerkGroup);
         },
         preHash},
        {"a new operator without a password", false,
         [](Forge& f, const Ids& i) {
             // For a stored operator an empty hash means no change, as the renaming in the next
             // test shows, but a new one has no hash to keep.
             f.join(f.newOperator(QStringLiteral("newbie"), QString())->getId(), i.clerkGroup);
         },
         preHash},
        {"a stored hash set on another", false,
         [](Forge& f, const Ids& i) {
             // A complete stored-form hash is refused as well, although chief may edit clerk: the
             // client's part is the pre-hash, and the service makes the stored hash from it.
             f.edit<Administrator>(i.clerk)->setPasswordHash(PasswordHasher::hash(QStringLiteral("Mine-Secret-1")));
         },
         preHash},
        {"a login name starting with a digit", false,
         [good](Forge& f, const Ids& i) { f.join(f.newOperator(QStringLiteral("1abc"), good)->getId(), i.clerkGroup); },
         QStringLiteral("Username must be between 3 and 20 characters long and can only contain alphanumeric "
                        "characters of the english alphabet and can not start with a number.")},
        {"a group record in the operators' set", false,
         [](Forge& f, const Ids& i) { f.edit<AdminGroup>(i.clerkGroup)->setName(QStringLiteral("Clerks")); },
         QStringLiteral("Only operators and their groups can be saved here.")},
    };
    checkRefusals(rows, false);
}

// Follows newbie from creation to deletion, so the steps depend on their order. Each starts a new
// Forge on a freshly loaded page, because the save before it has changed what the page holds.
void tst_BackendOperators::anOperatorIsCreatedEditedDeactivatedAndDeleted()
{
    Forge create(store(), page(chief));
    auto newbie = create.newOperator(QStringLiteral("newbie"), PasswordHasher::preHash(QStringLiteral("Newbie-Pw-1")));
    // A forged last log-in and a forged lock-out; both must be null in the stored record.
    newbie->setLastLogin(fixture->now());
    newbie->setLockoutEnds(fixture->now().addDays(1));
    create.join(newbie->getId(), ids.clerkGroup);
    QCOMPARE(saveOperators(chief, create.changes), QString());
    // Kept in a variable, because made points into it.
    const OperatorRoster afterCreation = OperatorRoster::read(store());
    const auto* made = afterCreation.findOperator(QStringLiteral("newbie"));
    QVERIFY(made);
    QCOMPARE(made->groups, QList<int>{ids.clerkGroup});
    const int id = made->id;
    // Salted, never the pre-hash itself; what the client forged stays out.
    const QString hash = stored(id)->getPasswordHash();
    // isHash tells the stored form from the pre-hash that was sent; verify then takes the clear
    // password, as a log-in does.
    QVERIFY(PasswordHasher::isHash(hash));
    QVERIFY(PasswordHasher::verify(QStringLiteral("Newbie-Pw-1"), hash));
    QVERIFY(stored(id)->getLastLogin().isNull());
    QVERIFY(stored(id)->getLockoutEnds().isNull());
    // Kept for the deactivation further down. The session outlives the renaming, the new password
    // and the move, and still resolves just before that step.
    const CallerContext newbieContext =
        BackendFixture::contextOf(fixture->logIn(QStringLiteral("newbie"), QStringLiteral("Newbie-Pw-1")));

    // The list sends the loaded record, whose hash is empty: the stored one stays.
    Forge rename(store(), page(chief));
    rename.edit<Administrator>(id)->setFullName(QStringLiteral("New Bie"));
    QCOMPARE(saveOperators(chief, rename.changes), QString());
    QCOMPARE(stored(id)->getFullName(), QStringLiteral("New Bie"));
    // Compared with the hash from the creation: had the empty value been stored, the password
    // would be lost with the first renaming.
    QCOMPARE(stored(id)->getPasswordHash(), hash);

    // The list sends every operator it holds with the one it changed: those
    // sent as loaded are no change, not even the administrators holding more.
    Forge whole(store(), page(chief));
    // edit without a change puts the loaded copies into the set. admin, root and boss hold more
    // than chief, so a service that judged them by their presence alone would refuse the whole
    // set, phone number included.
    for (const int other : {ids.admin, ids.root, ids.clerk, ids.boss})
        whole.edit<Administrator>(other);
    whole.edit<Administrator>(id)->setPhone(QStringLiteral("+36 1 234 5678"));
    QCOMPARE(saveOperators(chief, whole.changes), QString());
    QCOMPARE(stored(id)->getPhone(), QStringLiteral("+36 1 234 5678"));

    Forge password(store(), page(chief));
    // The hash field carries the new password as a pre-hash; left empty it would mean no change.
    password.edit<Administrator>(id)->setPasswordHash(PasswordHasher::preHash(QStringLiteral("Other-Pw-2")));
    QCOMPARE(saveOperators(chief, password.changes), QString());
    QVERIFY(PasswordHasher::verify(QStringLiteral("Other-Pw-2"), stored(id)->getPasswordHash()));

    // Moved as the editor sends it: the one link, relinked.
    Forge move(store(), page(chief));
    move.relinkOperator(id, ids.emptyGroup);
    QCOMPARE(saveOperators(chief, move.changes), QString());
    // One group in the list shows that the old link was replaced and not kept beside the new one.
    QCOMPARE(OperatorRoster::read(store()).operators().value(id).groups, QList<int>{ids.emptyGroup});

    // Deactivation ends the live session.
    QVERIFY(fixture->runtime().authentication()->resolve(newbieContext));
    Forge deactivate(store(), page(chief));
    deactivate.edit<Administrator>(id)->setIsActive(false);
    QCOMPARE(saveOperators(chief, deactivate.changes), QString());
    QVERIFY(!stored(id)->getIsActive());
    // The same context as before; it no longer resolves, because the deactivation ended the
    // session behind it.
    QVERIFY(!fixture->runtime().authentication()->resolve(newbieContext));

    Forge remove(store(), page(chief));
    remove.remove<Administrator>(id);
    QCOMPARE(saveOperators(chief, remove.changes), QString());
    QVERIFY(!stored(id));
    QVERIFY(groupNamed(QStringLiteral("clerk group")));

    // One's own record is one's to edit, short of the group and the activity.
    Forge self(store(), page(chief));
    self.edit<Administrator>(ids.chief)->setFullName(QStringLiteral("The Chief"));
    QCOMPARE(saveOperators(chief, self.changes), QString());
    QCOMPARE(stored(ids.chief)->getFullName(), QStringLiteral("The Chief"));

    // One left without a group (by an older import, say) can still be deactivated.
    auto loner = fresh<Administrator>(store());
    // Stored directly, since the service refuses a new operator without a group. No password is
    // set, as loner does not log in.
    loner->setUsername(QStringLiteral("loner"));
    loner->setIsActive(true);
    auto alone = std::make_shared<DataSet>();
    alone->addEntities({loner}, DataSet::createdTag + Administrator::typeName);
    const int lonerId =
        store().persistDataSet(alone).value(EntityType::Administrator).value(loner->getId(), loner->getId());
    Forge lonely(store(), page(chief));
    // The rule of exactly one group must not stand in the way here: the set changes the activity
    // and touches no link.
    lonely.edit<Administrator>(lonerId)->setIsActive(false);
    QCOMPARE(saveOperators(chief, lonely.changes), QString());
    QVERIFY(!stored(lonerId)->getIsActive());

    // The main administrator may be deactivated while another full one stays active.
    Forge admin(store(), page(root));
    // root is the other active full administrator. Deleting admin is refused even to root, as the
    // forged cases show.
    admin.edit<Administrator>(ids.admin)->setIsActive(false);
    QCOMPARE(saveOperators(root, admin.changes), QString());
}

// The cases for the groups' save. chief's own group, groups holding more than chief and the
// built-in group are closed to changes, and the built-in group's name is refused to root too.
void tst_BackendOperators::forgedGroupSetsAreRefusedAndStoreNothing()
{
    const QString aboveOwn = QStringLiteral("No privilege can be granted above your own level");
    const QString builtIn = QStringLiteral("Built-in groups and groups with all privileges cannot be edited");
    // Makes a group in the set and returns its id, which grant and relink can use before anything
    // is stored.
    const auto newGroup = [](Forge& f, const QString& name) {
        auto group = f.create<AdminGroup>();
        group->setName(name);
        return group->getId();
    };
    // chief holds the event list at level 1, so granting it at 2 to a new group and raising
    // clerk's record from 1 to 2 both go above that level. The case of protected remote opening is
    // different: chief holds that key in full, so the reason is the plain remote opening missing
    // beside it.
    const QList<Row> rows{
        {"renaming one's own group", false,
         [](Forge& f, const Ids& i) { f.edit<AdminGroup>(i.chiefGroup)->setName(QStringLiteral("Chiefs")); },
         QStringLiteral("Own group cannot be edited")},
        {"renaming a group holding more", false,
         [](Forge& f, const Ids& i) { f.edit<AdminGroup>(i.bossGroup)->setName(QStringLiteral("Bosses")); },
         QStringLiteral("Selected group has higher privileges")},
        {"a record taken from a group holding more", false,
         [newGroup](Forge& f, const Ids& i) {
             // The record moves by an updated link into a group made in the same set. The refusal
             // concerns the group it leaves: losing the record would change boss group, which
             // holds more than chief.
             f.relink(f.recordOf(i.bossGroup, EventList), newGroup(f, QStringLiteral("Thieves")));
         },
         QStringLiteral("Selected group has higher privileges")},
        {"renaming the administrators", false,
         [](Forge& f, const Ids& i) { f.edit<AdminGroup>(i.administrators)->setName(QStringLiteral("Admins")); },
         builtIn},
        {"a group above one's own level", false,
         [newGroup](Forge& f, const Ids&) { f.grant(newGroup(f, QStringLiteral("Clerks")), EventList, 2); }, aboveOwn},
        {"raising a record above one's own level", false,
         [](Forge& f, const Ids& i) {
             f.edit<AdminPrivilege>(f.recordOf(i.clerkGroup, EventList))
                 ->setAccessLevel(db::AdminPrivilegeAccessLevel(2));
         },
         aboveOwn},
        {"a record for a group nobody has", false, [](Forge& f, const Ids&) { f.grant(9999, UsersPage, 1); },
         QStringLiteral("The relation AdminGroupsPrivilegesRelation cannot be stored: its second end, AdminGroup "
                        "9999, does not exist")},
        {"a name of two characters", false, [newGroup](Forge& f, const Ids&) { newGroup(f, QStringLiteral("ab")); },
         QStringLiteral("Operator group names must be at least 3 character long")},
        {"a name taken", false, [newGroup](Forge& f, const Ids&) { newGroup(f, QStringLiteral("clerk group")); },
         QStringLiteral("Operator group names must be unique")},
        {"the administrators' name", true,
         [newGroup](Forge& f, const Ids&) { newGroup(f, QStringLiteral("[Administrators]")); }, builtIn},
        {"deleting a group with an operator", false, [](Forge& f, const Ids& i) { f.remove<AdminGroup>(i.clerkGroup); },
         QStringLiteral("Group could not be removed because it have associated to at least one operator.")},
        {"protected remote opening alone", false,
         [newGroup](Forge& f, const Ids&) { f.grant(newGroup(f, QStringLiteral("Openers")), RemoteOpenProtected, 2); },
         QStringLiteral("Protected remote opening cannot be granted without remote opening")},
        {"an operator in the groups' set", false,
         [](Forge& f, const Ids& i) { f.edit<Administrator>(i.clerk)->setFullName(QStringLiteral("Clerk")); },
         QStringLiteral("Only operator groups and their privileges can be saved here.")},
    };
    checkRefusals(rows, true);
}

void tst_BackendOperators::groupsAreCreatedChangedAndDeletedWithTheirRecords()
{
    // root can grant this key and chief does not hold it, which decides who may touch the group
    // below.
    const auto cardNumbers = common::SpecialPrivilege::ViewCardNumbers.toString();
    // The pages every operator has in full come with every group the tab
    // makes, also from an operator whose own group has no record of them.
    Forge desk(store(), page(chief));
    auto deskGroup = desk.create<AdminGroup>();
    deskGroup->setName(QStringLiteral("Desk"));
    desk.grant(deskGroup->getId(), QStringLiteral("IDashboardPage"), 2);
    desk.grant(deskGroup->getId(), UsersPage, 1);
    QCOMPARE(saveGroups(chief, desk.changes), QString());
    QVERIFY(groupNamed(QStringLiteral("Desk")));

    Forge create(store(), page(root));
    auto clerks = create.create<AdminGroup>();
    clerks->setName(QStringLiteral("Clerks"));
    // Forged: a group made here never holds everything nor is built in.
    clerks->setHasAllPrivileges(true);
    // Both flags are sent by root, so their absence in the stored group does not come from a limit
    // on the saver's privileges.
    clerks->setIsBuiltIn(true);
    create.grant(clerks->getId(), UsersPage, 2);
    create.grant(clerks->getId(), EventList, 1);
    create.grant(clerks->getId(), cardNumbers, 2);
    QCOMPARE(saveGroups(root, create.changes), QString());
    // The id has to come from the stored group, since clerks still is the record as it was before
    // saving.
    const int id = groupNamed(QStringLiteral("Clerks"));
    QVERIFY(id);
    const auto made = OperatorRoster::read(store()).groups().value(id);
    QVERIFY(!made.hasAllPrivileges);
    QVERIFY(!made.builtIn);
    // The whole map is compared, so a record added or lost on the way would show.
    QCOMPARE(made.levels, (QMap<QString, int>{{UsersPage, 2}, {EventList, 1}, {cardNumbers, 2}}));

    // The group holds card numbers, which the chief does not: untouchable for
    // the chief until a full administrator takes that record away.
    Forge lower(store(), page(chief));
    // Two changes in one set: the name, and the users page from level 2 to 1. The same set is sent
    // twice, first to be refused and then to be accepted.
    lower.edit<AdminGroup>(id)->setName(QStringLiteral("Desk clerks"));
    lower.edit<AdminPrivilege>(lower.recordOf(id, UsersPage))->setAccessLevel(db::AdminPrivilegeAccessLevel(1));
    QCOMPARE(saveGroups(chief, lower.changes), QStringLiteral("Selected group has higher privileges"));
    Forge lowerCards(store(), page(root));
    // With this record gone the group holds the users page at 2 and the event list at 1, both
    // within chief's levels.
    lowerCards.remove<AdminPrivilege>(lowerCards.recordOf(id, cardNumbers));
    QCOMPARE(saveGroups(root, lowerCards.changes), QString());
    // This set was built before root's change and is accepted now, so the judgement rests on the
    // group as stored at the time of the save and not as it was loaded.
    QCOMPARE(saveGroups(chief, lower.changes), QString());
    QCOMPARE(OperatorRoster::read(store()).groups().value(id).name, QStringLiteral("Desk clerks"));
    QCOMPARE(OperatorRoster::read(store()).groups().value(id).levels.value(UsersPage), 1);

    // A deleted group takes its records along, even those the client left out.
    const int before = store().getAll(EntityType::AdminPrivilege, E::Current).size();
    Forge remove(store(), page(chief));
    remove.remove<AdminGroup>(id);
    QCOMPARE(saveGroups(chief, remove.changes), QString());
    QVERIFY(!groupNamed(QStringLiteral("Desk clerks")));
    // The group was left with two records, for the users page and the event list, so the count has
    // to fall by exactly 2 although the set names the group alone.
    QCOMPARE(store().getAll(EntityType::AdminPrivilege, E::Current).size(), before - 2);
}

void tst_BackendOperators::privilegeChangesReachALoggedInOperatorAtOnce()
{
    const CallerContext clerk = BackendFixture::contextOf(fixture->logIn(QStringLiteral("clerk"), Password));
    // Reads the level from the entity cache and not from the store, since the cache is what has to
    // follow the save. -1 means that there are no privileges for the name, as distinct from 0 for
    // a missing key.
    const auto levelOfClerk = [&] {
        const auto privileges = fixture->runtime().entityCache()->getPrivileges(QStringLiteral("clerk"));
        return privileges ? privileges->levels_.value(EventList) : -1;
    };
    QCOMPARE(levelOfClerk(), 1);
    // root saves, as chief could not raise the event list to 2.
    Forge raise(store(), page(root));
    raise.edit<AdminPrivilege>(raise.recordOf(ids.clerkGroup, EventList))
        ->setAccessLevel(db::AdminPrivilegeAccessLevel(2));
    QCOMPARE(saveGroups(root, raise.changes), QString());
    QCOMPARE(levelOfClerk(), 2);
    // The new level arrives without a new log-in: the session opened before the change goes on.
    QVERIFY(fixture->runtime().authentication()->resolve(clerk));
}

void tst_BackendOperators::fiveWrongLogInsBanAnOperatorUntilTheBanIsLifted()
{
    // Names the operators the dialog of banned ones would list, with an exclamation mark added
    // where the record is not as it should be. Comparing with plain names thus checks the list,
    // the empty hashes and the end of the bans in one go.
    const auto banned = [&] {
        QStringList names;
        for (const auto& entity : BackendFixture::result(service().getDataForBruteforceBannedOperatorsDialog(chief))
                                      ->getEntities()
                                      .value(EntityType::Administrator)) {
            const auto admin = std::static_pointer_cast<Administrator>(entity);
            // A hash leaving the backend, or a ban not ahead, marks the name.
            const bool sound = admin->getPasswordHash().isEmpty() && admin->getLockoutEnds() > fixture->now();
            names << admin->getUsername() + (sound ? QString() : QStringLiteral("!"));
        }
        return names;
    };
    // Makes the given number of failed log-ins and returns the refusal of the last, with its code
    // in front. The refusals are caught one by one, so the loop goes on after a failure.
    const auto wrongLogIns = [&](int count) {
        QString last;
        for (int attempt = 0; attempt < count; ++attempt)
            last = BackendFixture::codedRefusal([&] { fixture->logIn(QStringLiteral("clerk"), Wrong); });
        return last;
    };
    // The code as text, to be compared with the beginning of a coded refusal.
    const QString lockedOut = QString::number(backend::AuthenticationCoreService::LockedOut.first);
    QCOMPARE(banned(), QStringList());
    // Four failures do not lock. The next makes five, bans the operator and is itself answered
    // with the lock-out code.
    QVERIFY(!wrongLogIns(4).startsWith(lockedOut));
    QCOMPARE(banned(), QStringList());
    QVERIFY(wrongLogIns(1).startsWith(lockedOut));
    QCOMPARE(banned(), QStringList{QStringLiteral("clerk")});
    // During the ban even the right password gets the lock-out answer.
    QVERIFY(
        BackendFixture::codedRefusal([&] { fixture->logIn(QStringLiteral("clerk"), Password); }).startsWith(lockedOut));

    // Lifting the ban lets the operator in at once and counts failures afresh;
    // ids of operators not banned, or of none, change nothing.
    BackendFixture::run(service().forgiveBannedOperators({ids.clerk, ids.boss, 9999}, chief));
    QCOMPARE(banned(), QStringList());
    QVERIFY(stored(ids.clerk)->getLockoutEnds().isNull());
    // Four more stay below the limit, which they could not if the five failures before the ban
    // were still counted.
    QVERIFY(!wrongLogIns(4).startsWith(lockedOut));
    fixture->logIn(QStringLiteral("clerk"), Password);

    // A ban ends by itself with its time.
    wrongLogIns(5);
    QCOMPARE(banned(), QStringList{QStringLiteral("clerk")});
    // Moves the fixture's clock on by 16 minutes, 960000 milliseconds, so the end of the ban is
    // reached without waiting.
    fixture->advance(16 * 60 * 1000);
    QCOMPARE(banned(), QStringList());
}

void tst_BackendOperators::thePageAtLevelOneReadsAndAtLevelTwoChanges()
{
    using Authorizator = common::ISettingsAPIServiceAuthorizator;
    using Check = std::function<bool(Authorizator&, const CallerContext&)>;
    // The set is empty, since these calls ask whether the caller may save and store nothing.
    const auto changes = std::make_shared<DataSet>();
    // Calls that load data, to be allowed from level 1 on. The names appear in the message when a
    // check fails.
    const QList<QPair<const char*, Check>> reads{
        {"list", [](Authorizator& a, const CallerContext& c) { return a.getDataForOperatorsPage(c); }},
        {"editor", [](Authorizator& a, const CallerContext& c) { return a.getDataForEditOperatorDialog(c, 1); }},
        {"groups", [](Authorizator& a, const CallerContext& c) { return a.getDataForManageOperatorGroupsDialog(c); }},
        {"bans",
         [](Authorizator& a, const CallerContext& c) { return a.getDataForBruteforceBannedOperatorsDialog(c); }},
    };
    // Calls that change data, to be allowed at level 2 alone.
    const QList<QPair<const char*, Check>> writes{
        {"operators save",
         [changes](Authorizator& a, const CallerContext& c) { return a.saveDataForEditOperatorDialog(c, changes); }},
        {"groups save",
         [changes](Authorizator& a, const CallerContext& c) {
             return a.saveDataForManageOperatorGroupsDialog(c, changes);
         }},
        {"lifting bans", [](Authorizator& a, const CallerContext& c) { return a.forgiveBannedOperators(c, {1}); }},
    };
    const auto authorizator = fixture->authorizator<Authorizator>();
    // A denial may come as false or as AccessDeniedException; both count as not allowed. Another
    // exception is not caught and fails the test.
    const auto allowed = [&](const Check& check, const CallerContext& caller) {
        try {
            return check(*authorizator, caller);
        } catch (const common::AccessDeniedException&) {
            return false;
        }
    };
    // A new operator for each level, with the operators page as the one privilege. Level 0 gives
    // no entry at all and must open neither list, level 1 opens the reads alone, and level 2 opens
    // both.
    for (int level = 0; level <= 2; ++level) {
        const CallerContext caller =
            fixture->loggedInOperator(QStringLiteral("viewer%1").arg(level), Password,
                                      level ? QMap<QString, int>{{OperatorsPage, level}} : QMap<QString, int>{});
        for (const auto& [name, check] : reads)
            QVERIFY2(allowed(check, caller) == (level >= 1), name);
        for (const auto& [name, check] : writes)
            QVERIFY2(allowed(check, caller) == (level == 2), name);
    }
}

// As the class is declared in this source file, its moc output is included here too, and the tests
// run without a GUI application.
QTEST_GUILESS_MAIN(tst_BackendOperators)
#include "tst_BackendOperators.moc"
