/*
 * Reads the access groups page's data and saves a client's set of group and membership changes. A
 * save first refuses what the set alone shows to be wrong, then opens a transaction, takes a lock
 * and checks the rest against stored data. Some of those checks must precede the write, as must
 * the ending of deleted groups' privileges; names and memberships are judged on the written state,
 * with new groups' temporary ids mapped to stored ones. An exception before the commit leaves
 * nothing saved.
 */
#include "sarvik/backend/access/private/AccessGroupStore.h"
#include "sarvik/backend/records/DataSetScope.h"

#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/RegexValidation.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessPrivilege.h"

#include <QHash>
#include <QRegExp>
#include <QSet>

namespace sarvik::backend {

using common::APIException;
using common::DataSet;
using common::EntityQueryMethod;
using db::EntityType;
using db::RelationType;

namespace {

const BulkDataReader::Selection& pageData()
{
    static const BulkDataReader::Selection selection{
        {EntityType::AccessGroup, EntityType::User, EntityType::Department},
        {RelationType::AccessGroupUserRelation, RelationType::DepartmentUserRelation,
         RelationType::DepartmentParentRelation},
        EntityQueryMethod::Current};
    return selection;
}

// The set's plain relations include the removed ones, so the tags have to tell them apart. A tag
// is the deletion mark followed by a type name, hence the prefix test instead of an exact key.
bool isRemoval(const DataSet& changes, const common::RelationWithKeys& link)
{
    const auto& tagged = changes.getTaggedRelations();
    for (auto it = tagged.begin(); it != tagged.end(); ++it) {
        if (it.key().startsWith(DataSet::deletedTag) && it.value().contains(link))
            return true;
    }
    return false;
}

// The same rule as the dialog's: the simplified name, as typed otherwise.
void requireValidName(const QString& name)
{
    // QRegExp keeps the state of its last match inside the object, so a local copy is matched and
    // the shared constant stays untouched.
    QRegExp rule = common::RegexValidation::REGEX_IDENTIFIER_3_50;
    if (!rule.exactMatch(name.simplified()))
        throw APIException(APIException::InvalidData, QStringLiteral("Invalid access group name."));
}

// New entities' ids in a set are temporary; the save maps them.
QSet<int> storedIds(const QSet<int>& ids, const QMap<int, int>& idMap)
{
    // Ids the save did not map pass through unchanged: {-1, 7} with the map -1 to 42 gives {42,
    // 7}.
    QSet<int> stored;
    for (const int id : ids)
        stored << idMap.value(id, id);
    return stored;
}

} // namespace

AccessGroupStore::AccessGroupStore(std::shared_ptr<StoreEntityService> store) : _store(std::move(store)) {}

std::shared_ptr<DataSet> AccessGroupStore::read(const QList<int>& groupIds) const
{
    auto data = BulkDataReader::read(*_store, pageData());
    if (groupIds.isEmpty())
        return data;
    // Everything is read first and the unwanted groups are then taken out. Users and departments
    // stay complete even when only some groups are asked for.
    const QSet<int> wanted(groupIds.begin(), groupIds.end());
    DataSet::EntitySet others;
    for (const auto& group : data->getEntities().value(EntityType::AccessGroup)) {
        if (!wanted.contains(group->getId()))
            others << group;
    }
    // In this relation the first id is the user and the second the group. Links to the groups left
    // out go as well, so that none points at a group the result lacks.
    DataSet::RelationSet theirMembers;
    for (const auto& link : data->getRelations().value(RelationType::AccessGroupUserRelation)) {
        if (!wanted.contains(link.secondId))
            theirMembers << link;
    }
    data->removeEntities(others);
    data->removeRelations(theirMembers);
    return data;
}

void AccessGroupStore::applyChanges(const std::shared_ptr<DataSet>& changes)
{
    if (!changes)
        throw APIException(APIException::InvalidData, QStringLiteral("No changes were given."));
    // Comes before everything else because the set is later persisted whole: an entity of another
    // kind would be written without any of the checks below.
    requireOnlyGroupsAndMembers(*changes);
    // Every kept group has its name checked, but only one that is already stored, with a positive
    // id, must still exist. A new group has no stored record to look for yet.
    QSet<int> named;
    QSet<int> renamed;
    for (const auto& entity : changes->filterDeleted(EntityType::AccessGroup)) {
        requireValidName(std::static_pointer_cast<db::AccessGroup>(entity)->getName());
        named << entity->getId();
        if (entity->isPersistent() && entity->getId() > 0)
            renamed << entity->getId();
    }
    // Only links that remain are collected. A removed link may name a user or group that is
    // already gone, and that must not stop the save.
    QSet<int> members;
    QSet<int> groups;
    for (const auto& link : changes->getRelations().value(RelationType::AccessGroupUserRelation)) {
        if (!isRemoval(*changes, link)) {
            members << link.firstId;
            groups << link.secondId;
        }
    }

    // A group the same set deletes takes no member; said as for a group gone before.
    if (groups.intersects(deletedGroups(*changes)))
        refuseGone(EntityType::AccessGroup);
    Transaction transaction(_store->transactions());
    // Locked before the first look at stored data. Taken later, another save under the same key
    // could change names or memberships between a check and the commit.
    _store->keepLockedInTransaction(QStringLiteral("access-groups"));
    requireStored(EntityType::AccessGroup, renamed);
    // Has to run before the set is written: the privileges are found through the deleted groups'
    // current links.
    endPrivilegesOfDeleted(*changes);
    // Only the access groups' id map is needed, since the set can create no users; member ids are
    // therefore used as they came.
    const auto idMap = _store->persistDataSet(changes).value(EntityType::AccessGroup);
    requireUniqueNames(storedIds(named, idMap));
    requireStored(EntityType::User, members);
    requireStored(EntityType::AccessGroup, storedIds(groups, idMap));
    requireOneGroupEach(members);
    transaction.commit();
}

// Users' fields in particular come sanitised and must never be written from here.
void AccessGroupStore::requireOnlyGroupsAndMembers(const DataSet& changes) const
{
    requireOnlyKinds(changes, {EntityType::AccessGroup}, {RelationType::AccessGroupUserRelation},
                     QStringLiteral("Only access groups and their members can be saved here."));
}

QSet<int> AccessGroupStore::deletedGroups(const DataSet& changes)
{
    // A group is deleted if the set holds it but the filtered view does not. One created and
    // deleted within the same set has no positive id and is skipped, as nothing of it is stored.
    QSet<int> deleted;
    const auto kept = changes.filterDeleted(EntityType::AccessGroup);
    for (const auto& group : changes.getEntities().value(EntityType::AccessGroup)) {
        if (!kept.contains(group) && group->getId() > 0)
            deleted << group->getId();
    }
    return deleted;
}

// A privilege belongs to exactly one subject: it must not outlive its group.
void AccessGroupStore::endPrivilegesOfDeleted(DataSet& changes) const
{
    const QList<int> deleted = deletedGroups(changes).values();
    QList<int> privilegeIds;
    for (const auto& link : BulkDataReader::relationsOf(*_store, RelationType::AccessGroupPrivilegesRelation, deleted,
                                                        EntityQueryMethod::Current))
        privilegeIds << link.secondId;
    if (privilegeIds.isEmpty())
        return;
    const auto privileges = _store->getManyById(EntityType::AccessPrivilege, privilegeIds, EntityQueryMethod::Current);
    // The privileges are deleted through a set of their own, so the client's set is not extended
    // with entities it never sent.
    auto ended = std::make_shared<DataSet>();
    ended->addEntities(DataSet::EntitySet(privileges.begin(), privileges.end()),
                       DataSet::deletedTag + db::AccessPrivilege::typeName);
    _store->persistDataSet(ended);
}

void AccessGroupStore::requireUniqueNames(const QSet<int>& changedGroups) const
{
    if (changedGroups.isEmpty())
        return;
    // Compared as the name rule reads them: blanks around or doubled make no other name.
    const auto nameOf = [](const auto& entity) {
        return std::static_pointer_cast<db::AccessGroup>(entity)->getName().simplified();
    };
    // Counted after the write, so a changed group finds itself once and a clash gives 2. Two
    // groups swapping names in one set pass, because only the final names count. Upper and lower
    // case make different names.
    QHash<QString, int> holders;
    for (const auto& entity : _store->getAll(EntityType::AccessGroup, EntityQueryMethod::Current))
        holders[nameOf(entity)] += 1;
    for (const auto& entity :
         _store->getManyById(EntityType::AccessGroup, changedGroups.values(), EntityQueryMethod::Current)) {
        if (holders.value(nameOf(entity)) > 1)
            throw APIException(APIException::NotUnique, QStringLiteral("The name has already been taken"));
    }
}

void AccessGroupStore::requireStored(EntityType type, const QSet<int>& ids) const
{
    // The ids are a set without duplicates, so equal sizes mean that each was found: {3, 8} with 8
    // gone yields one entity and is refused.
    if (ids.isEmpty() || _store->getManyById(type, ids.values(), EntityQueryMethod::Current).size() == ids.size())
        return;
    refuseGone(type);
}

void AccessGroupStore::refuseGone(EntityType type)
{
    throw APIException(APIException::ResourceNotAvailable,
                       type == EntityType::User ? QStringLiteral("The user no longer exists.")
                                                : QStringLiteral("The access group no longer exists."));
}

void AccessGroupStore::requireOneGroupEach(const QSet<int>& users) const
{
    // Counts all current memberships of these users, not just those in the set. A user stored in
    // group 4 and added to group 9 reaches 2 and is refused, unless the same set removes the link
    // to 4.
    QHash<int, int> memberships;
    for (const auto& link : BulkDataReader::relationsOf(*_store, RelationType::AccessGroupUserRelation, users.values(),
                                                        EntityQueryMethod::Current)) {
        if (++memberships[link.firstId] > 1)
            throw APIException(APIException::InvalidData, QStringLiteral("Each user can belong to only one group."));
    }
}

} // namespace sarvik::backend
