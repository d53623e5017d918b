/*
 * Reads the users-and-departments page, counts cards per user and stores the page's changes, all
 * through one shared entity store. applyChanges and removeGuests persist the change first and then
 * end the links that the deleted users or departments still hold. applyChanges also checks the
 * department tree as it then stands in the store, before it commits, because only there do
 * unchanged departments and new ones meet under their stored ids. The smaller setters load the
 * current users, change those whose flag differs and persist just these.
 */
#include "sarvik/backend/users/UsersPageStore.h"
#include "sarvik/backend/records/DataSetScope.h"

#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/RegexValidation.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/ModelDescriptors.h"
#include "sarvik/db/EntityFactory.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserLastLocation.h"

#include <QHash>
#include <QRegExp>
#include <QSqlDriver>
#include <QSqlQuery>

#include <algorithm>

namespace sarvik::backend {

using common::APIException;
using common::DataSet;
using common::EntityQueryMethod;
using common::RelationWithKeys;
using db::EntityType;
using db::HandleType;
using db::RelationType;

namespace {

// What read() loads, built once on first use. It is wider than what a save accepts: access groups
// and their memberships are served here, yet requireOnlyPageData turns them away.
const BulkDataReader::Selection& pageData()
{
    static const BulkDataReader::Selection selection{
        {EntityType::User, EntityType::Department, EntityType::AccessGroup},
        {RelationType::AccessGroupUserRelation, RelationType::DepartmentUserRelation,
         RelationType::DepartmentParentRelation, RelationType::DepartmentSubDepartmentsRelation,
         RelationType::DepartmentResponsibleUserRelation},
        EntityQueryMethod::Current};
    return selection;
}

// The links a save may carry, namely those of pageData() without the access group memberships.
const QList<RelationType>& pageRelations()
{
    static const QList<RelationType> relations{
        RelationType::DepartmentParentRelation, RelationType::DepartmentSubDepartmentsRelation,
        RelationType::DepartmentUserRelation, RelationType::DepartmentResponsibleUserRelation};
    return relations;
}

// Finds the deleted entities by difference: filterDeleted gives the ones that stay, so an entity
// of the set that is missing there is marked as deleted. Ids of zero or below are left out, so the
// result holds only ids above zero.
QList<int> deletedIds(const DataSet& changes, EntityType type)
{
    QList<int> ids;
    const auto kept = changes.filterDeleted(type);
    for (const auto& entity : changes.getEntities().value(type)) {
        if (!kept.contains(entity) && entity->getId() > 0)
            ids << entity->getId();
    }
    return ids;
}

// The ends of the tree links in the set: departments whose level may have changed.
QSet<int> treeEnds(const DataSet& changes)
{
    // Both ends are taken because the two relations name them in opposite order: the parent
    // relation has the child first, the sub-department relation has the parent first.
    QSet<int> ends;
    for (const auto type : {RelationType::DepartmentParentRelation, RelationType::DepartmentSubDepartmentsRelation}) {
        for (const auto& link : changes.getRelations().value(type))
            ends << link.firstId << link.secondId;
    }
    return ends;
}

// Translates ids of the change set into those given by the store; an id without an entry stays as
// it is. With -1 mapped to 42, {-1, 7} becomes {42, 7}.
QSet<int> storedIds(const QSet<int>& ids, const QMap<int, int>& idMap)
{
    QSet<int> stored;
    for (const int id : ids)
        stored << idMap.value(id, id);
    return stored;
}

} // namespace

UsersPageStore::UsersPageStore(std::shared_ptr<StoreEntityService> store) : _store(std::move(store)) {}

std::shared_ptr<DataSet> UsersPageStore::read() const
{
    return BulkDataReader::read(*_store, pageData());
}

// Counts in one query instead of loading cards. The left joins keep users without a card, who get
// 0 because COUNT(c.id) skips NULL. A user with two open links, one of them to a card whose row is
// no longer open, gets 1.
QMap<int, int> UsersPageStore::cardCounts() const
{
    const auto& mapping = _store->mapping();
    const QSqlDatabase db = _store->connections().database();
    const auto name = [&db](const QString& plain) {
        return db.driver()->escapeIdentifier(plain, QSqlDriver::FieldName);
    };
    const auto* users = mapping.entityClass(int(EntityType::User));
    const auto* cards = mapping.entityClass(int(EntityType::Card));
    const auto* held = mapping.relationTable(int(RelationType::CardUserRelation));
    // Extra condition that keeps only the open rows of a historic table; with a null slot it is
    // empty and every row counts.
    const auto open = [&name](const QString& alias, const auto& table, const auto* slot) {
        return slot ? QStringLiteral(" AND %1.%2 IS NULL").arg(alias, name(table.columns.at(slot->column).name))
                    : QString();
    };
    // The conditions for r and c belong in their ON clauses: in the WHERE clause they would also
    // judge the joined rows, not just choose which of them match. "WHERE 1 = 1" is there so that
    // the user condition, which starts with AND, can follow or be missing. All six texts go into a
    // single arg call, so a percent sign in a name is not taken for a placeholder.
    const QString sql =
        QStringLiteral("SELECT u.id, COUNT(c.id) FROM %1 u LEFT JOIN %2 r ON r.first_id = u.id%3 "
                       "LEFT JOIN %4 c ON c.id = r.second_id%5 WHERE 1 = 1%6 GROUP BY u.id")
            .arg(name(users->table->name), name(held->name),
                 open(QStringLiteral("r"), *held, held->historic ? held->slotAt(1) : nullptr), name(cards->table->name),
                 open(QStringLiteral("c"), *cards->table, cards->historic ? cards->slotAt(1) : nullptr),
                 open(QStringLiteral("u"), *users->table, users->historic ? users->slotAt(1) : nullptr));
    QSqlQuery query = SqlRunner::run(db, sql);
    QMap<int, int> counts;
    while (query.next())
        counts.insert(query.value(0).toInt(), query.value(1).toInt());
    return counts;
}

// Stores one save of the page. The ids are collected from the set as the client sent it, and the
// touched ones are translated after persisting, since a new department has its stored id only
// then.
void UsersPageStore::applyChanges(const std::shared_ptr<DataSet>& changes)
{
    if (!changes)
        throw APIException(APIException::InvalidData, QStringLiteral("No changes were given."));
    requireOnlyPageData(*changes);
    startNewMemberships(*_store, *changes);
    QSet<int> touched = treeEnds(*changes);
    for (const auto& department : changes->filterDeleted(EntityType::Department))
        touched << department->getId();
    const QList<int> users = deletedIds(*changes, EntityType::User);
    const QList<int> departments = deletedIds(*changes, EntityType::Department);

    Transaction transaction(_store->transactions());
    // Requested inside the transaction and ahead of the first write, so that persisting, ending
    // links and checking the tree all follow it.
    _store->keepLockedInTransaction(QStringLiteral("users-and-departments"));
    const auto idMap = _store->persistDataSet(changes).value(EntityType::Department);
    // Has to come before the tree check: otherwise a link to a deleted parent would still count,
    // and its child would be compared with the wrong level.
    closeLinksOfDeleted(users, departments);
    requireValidDepartments(storedIds(touched, idMap));
    transaction.commit();
}

// All or nothing: one id that is unknown, no longer current or not a visitor refuses the whole
// call before anything is written.
void UsersPageStore::removeGuests(const QList<int>& userIds)
{
    Transaction transaction(_store->transactions());
    _store->keepLockedInTransaction(QStringLiteral("users"));
    // The set drops duplicates, which the size comparison below relies on. For ids 4, 4 and 9 with
    // 9 already removed, wanted has 2 entries and guests 1, so the call is refused.
    const QSet<int> wanted(userIds.begin(), userIds.end());
    const auto guests = _store->getManyById(EntityType::User, wanted.values(), EntityQueryMethod::Current);
    const bool onlyGuests = std::all_of(guests.begin(), guests.end(), [](const auto& entity) {
        return std::static_pointer_cast<db::User>(entity)->getIsGuest();
    });
    if (!onlyGuests || guests.size() != wanted.size())
        throw APIException(APIException::InvalidData, QStringLiteral("Only current visitors are removed here."));
    auto changes = std::make_shared<DataSet>();
    changes->addEntities(DataSet::EntitySet(guests.begin(), guests.end()), DataSet::deletedTag + db::User::typeName);
    // The visitors' card links end in the same persist as the visitors; closeLinksOfDeleted does
    // not cover card links.
    const auto cards = currentLinks(*_store, HandleType::CardUserRelation_CardsHandle, wanted.values());
    if (!cards.isEmpty())
        changes->addRelations(cards, DataSet::deletedTag);
    _store->persistDataSet(changes);
    closeLinksOfDeleted(wanted.values(), {});
    transaction.commit();
}

// Only what the page edits; cards, access groups and their links have their own saves.
void UsersPageStore::requireOnlyPageData(const DataSet& changes) const
{
    requireOnlyKinds(changes, {EntityType::User, EntityType::Department}, pageRelations(),
                     QStringLiteral("Only users, departments and their links can be saved here."));
}

// Collects the links from the owner's side and ends them in one persist. For links between
// departments both handles are asked, because a deleted department can be either the parent or the
// child.
void UsersPageStore::closeLinksOfDeleted(const QList<int>& users, const QList<int>& departments) const
{
    auto ended = std::make_shared<DataSet>();
    const auto end = [&](HandleType handle, const QList<int>& owners) {
        const auto links = currentLinks(*_store, handle, owners);
        if (!links.isEmpty())
            ended->addRelations(links, DataSet::deletedTag);
    };
    end(HandleType::DepartmentUserRelation_DepartmentHandle, users);
    end(HandleType::AccessGroupUserRelation_AccessGroupHandle, users);
    end(HandleType::DepartmentResponsibleUserRelation_ResponsibleDepartmentsHandle, users);
    // A deleted department's memberships and responsible users end and stay
    // as history; its place in the tree and its other links go.
    for (const HandleType handle : {HandleType::DepartmentUserRelation_UsersHandle,
                                    HandleType::DepartmentResponsibleUserRelation_ResponsibleUsersHandle,
                                    HandleType::DepartmentParentRelation_ParentHandle,
                                    HandleType::DepartmentParentRelation_ChildDepartmentsHandle,
                                    HandleType::DepartmentSubDepartmentsRelation_SubDepartmentsHandle,
                                    HandleType::DepartmentSubDepartmentsRelation_ParentDepartmentHandle,
                                    HandleType::DepartmentAdministratorsRelation_AdministratorsHandle,
                                    HandleType::UserCalendarDepartmentRelation_UserCalendarsHandle,
                                    HandleType::Kivrana_PavoskeDelegacyLocationsRelation_PavoskeDelegaciesHandle})
        end(handle, departments);
    if (!ended->getRelations().isEmpty())
        _store->persistDataSet(ended);
}

// The stored tree after the save: names, one name per level, no cycle.
void UsersPageStore::requireValidDepartments(const QSet<int>& touched) const
{
    // A save that touches no department skips loading the tree.
    if (touched.isEmpty())
        return;
    QHash<int, QString> names;
    for (const auto& entity : _store->getAll(EntityType::Department, EntityQueryMethod::Current))
        names.insert(entity->getId(), std::static_pointer_cast<db::Department>(entity)->getName());
    // Two relations can state a parent. The parent relation is read first and wins; the
    // sub-department relation only fills in departments that have no entry yet. A department in
    // neither has parent 0, the top level.
    QHash<int, int> parents; // child -> parent
    for (const auto& link : currentLinks(*_store, HandleType::DepartmentParentRelation_ParentHandle, names.keys()))
        parents.insert(link.firstId, link.secondId);
    for (const auto& link :
         currentLinks(*_store, HandleType::DepartmentSubDepartmentsRelation_SubDepartmentsHandle, names.keys())) {
        if (!parents.contains(link.secondId))
            parents.insert(link.secondId, link.firstId);
    }

    const QRegExp nameRule = common::RegexValidation::REGEX_CUSTOM_1_100;
    // Number of departments per parent and exact name. Two named "Sales" below 3 give 2 and are
    // refused if one was touched; one below 3 and one below 5 give 1 each.
    QHash<QPair<int, QString>, int> holders;
    for (auto it = names.begin(); it != names.end(); ++it)
        holders[qMakePair(parents.value(it.key()), it.value())] += 1;
    for (const int id : touched) {
        // Touched ids also include departments that this save deleted; they are no longer current
        // and need no check.
        if (!names.contains(id))
            continue;
        if (!QRegExp(nameRule).exactMatch(names.value(id)))
            throw APIException(APIException::InvalidData,
                               QStringLiteral("Department name length must be between 1 and 100."));
        if (holders.value(qMakePair(parents.value(id), names.value(id))) > 1)
            throw APIException(
                APIException::NotUnique,
                QStringLiteral("Another department of this level has the name %1.").arg(names.value(id)));
        // Climbs from the department to the top level. Each step either adds a new id or throws,
        // so the walk ends even on a loop. With 5 below 8 and 8 below 5, it goes from 5 to 8 and
        // back to 5, which is already seen.
        QSet<int> seen{id};
        for (int up = parents.value(id); up != 0; up = parents.value(up)) {
            if (seen.contains(up))
                throw APIException(APIException::InvalidData,
                                   QStringLiteral("A department cannot be placed below itself."));
            seen << up;
        }
    }
}

void UsersPageStore::setActive(const QList<int>& userIds, bool active)
{
    Transaction transaction(_store->transactions());
    DataSet::EntitySet changed;
    QList<int> deactivated;
    for (const auto& entity : _store->getManyById(EntityType::User, userIds, EntityQueryMethod::Current)) {
        auto user = std::static_pointer_cast<db::User>(entity);
        // Noted before the comparison, so users who were already inactive also have their location
        // reset. Deactivating 3 (active) and 4 (inactive) updates 3 but resets both.
        if (!active)
            deactivated << user->getId();
        if (user->getIsActive() == active)
            continue;
        user->setIsActive(active);
        changed << user;
    }
    if (!changed.isEmpty()) {
        auto set = std::make_shared<DataSet>();
        set->addEntities(changed, DataSet::updatedTag + db::User::typeName);
        _store->persistDataSet(set);
    }
    // Shares the transaction with the flag change. On activation the list is empty and nothing is
    // reset.
    resetLocations(*_store, deactivated);
    transaction.commit();
}

// Unlike setActive this makes a single write and opens no transaction of its own; when every flag
// already matches, nothing is persisted.
void UsersPageStore::setWatched(const QList<int>& userIds, bool watched)
{
    DataSet::EntitySet changed;
    for (const auto& entity : _store->getManyById(EntityType::User, userIds, EntityQueryMethod::Current)) {
        auto user = std::static_pointer_cast<db::User>(entity);
        if (user->getIsWatched() == watched)
            continue;
        user->setIsWatched(watched);
        changed << user;
    }
    if (changed.isEmpty())
        return;
    auto set = std::make_shared<DataSet>();
    set->addEntities(changed, DataSet::updatedTag + db::User::typeName);
    _store->persistDataSet(set);
}

// Deletes the location entities themselves, not just their links to the users. It opens no
// transaction, so a caller that needs it to succeed together with other writes must hold one, as
// setActive does.
void UsersPageStore::resetLocations(StoreEntityService& store, const QList<int>& userIds)
{
    if (userIds.isEmpty())
        return;
    DataSet::EntitySet current;
    const auto found = store.getRelationsOf(HandleType::UserLastLocationRelation_LastLocationsHandle, userIds,
                                            common::RelationQueryMethod::Current, EntityQueryMethod::All);
    for (const auto& locations : found) {
        for (const auto& pair : locations) {
            if (pair.first && pair.first->getType() == EntityType::UserLastLocation)
                current << pair.first;
        }
    }
    if (current.isEmpty())
        return;
    auto set = std::make_shared<DataSet>();
    set->addEntities(current, DataSet::deletedTag + db::UserLastLocation::typeName);
    store.persistDataSet(set);
}

} // namespace sarvik::backend
