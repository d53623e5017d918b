/*
 * Builds an in-memory picture of operators, groups and privileges from one bulk read, then answers
 * questions about it without going back to the store. Reading fills the operator and group tables
 * first and resolves the links between them afterwards. The level and hand-out checks all rest on
 * the operator's first group, so a change to that lookup shifts every one of them. A roster does
 * not follow later writes; a new state needs a new read.
 */
#include "sarvik/backend/settings/private/OperatorRoster.h"

#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/AdminPrivilege.h"
#include "sarvik/db/Administrator.h"

#include <QStringList>

namespace sarvik::backend {

using db::EntityType;
using db::RelationType;

OperatorRoster OperatorRoster::read(StoreEntityService& store)
{
    static const BulkDataReader::Selection selection{
        {EntityType::Administrator, EntityType::AdminGroup, EntityType::AdminPrivilege},
        {RelationType::AdminGroupRelation, RelationType::AdminGroupsPrivilegesRelation},
        common::EntityQueryMethod::Current};
    OperatorRoster roster;
    roster._data = BulkDataReader::read(store, selection);
    const auto& entities = roster._data->getEntities();
    for (const auto& entity : entities.value(EntityType::Administrator)) {
        auto admin = std::static_pointer_cast<db::Administrator>(entity);
        // The record is shared with the data set, so emptying the hash here also empties it in
        // what data() returns.
        dropDigest(*admin);
        // The trailing empty list is the operator's groups, filled from the links below.
        roster._operators.insert(admin->getId(),
                                 {admin->getId(),
                                  admin->getUsername(),
                                  admin->getEmail(),
                                  admin->getExternalId(),
                                  admin->getIsActive(),
                                  {}});
    }
    for (const auto& entity : entities.value(EntityType::AdminGroup)) {
        const auto group = std::static_pointer_cast<db::AdminGroup>(entity);
        Group state;
        state.id = group->getId();
        state.name = group->getName();
        state.hasAllPrivileges = group->getHasAllPrivileges();
        state.builtIn = group->getIsBuiltIn();
        roster._groups.insert(state.id, state);
    }
    QHash<int, std::shared_ptr<db::AdminPrivilege>> records;
    for (const auto& entity : entities.value(EntityType::AdminPrivilege))
        records.insert(entity->getId(), std::static_pointer_cast<db::AdminPrivilege>(entity));
    const auto& relations = roster._data->getRelations();
    // Runs after both tables are complete, because a link is kept only when both its ends are
    // found. The order of the links decides which group becomes an operator's first.
    for (const auto& link : relations.value(RelationType::AdminGroupRelation)) {
        auto group = roster._groups.find(link.secondId);
        auto admin = roster._operators.find(link.firstId);
        if (group == roster._groups.end() || admin == roster._operators.end())
            continue;
        group->members << link.firstId;
        admin->groups << link.secondId;
    }
    for (const auto& link : relations.value(RelationType::AdminGroupsPrivilegesRelation)) {
        auto group = roster._groups.find(link.secondId);
        const auto record = records.value(link.firstId);
        if (group == roster._groups.end() || !record)
            continue;
        roster._recordGroups.insert(link.firstId, link.secondId);
        group->records << link.firstId;
        // A key seen for the first time starts at 0. Two records for the same key with levels 2
        // and 1 leave 2, whichever comes first.
        int& level = group->levels[record->getPrivilege()];
        level = qMax(level, int(record->getAccessLevel()));
    }
    return roster;
}

void OperatorRoster::dropDigest(db::Administrator& admin)
{
    admin.setPasswordHash(QString());
    admin.importFieldsFrom(admin, false);
}

// The pointer leads into the roster's own table, so it must not outlive the roster; null means the
// id is unknown. The other lookups that return pointers work the same way.
const OperatorRoster::Operator* OperatorRoster::findOperator(int id) const
{
    const auto found = _operators.constFind(id);
    return found == _operators.constEnd() ? nullptr : &*found;
}

const OperatorRoster::Operator* OperatorRoster::findOperator(const QString& userName) const
{
    // Goes through the operators one by one, and the comparison is case-sensitive.
    for (const auto& admin : _operators) {
        if (admin.userName == userName)
            return &admin;
    }
    return nullptr;
}

const OperatorRoster::Group* OperatorRoster::findGroup(int id) const
{
    const auto found = _groups.constFind(id);
    return found == _groups.constEnd() ? nullptr : &*found;
}

// Null covers both an unknown operator and one without a group, so callers cannot tell the two
// apart.
const OperatorRoster::Group* OperatorRoster::groupOf(int operatorId) const
{
    const Operator* admin = findOperator(operatorId);
    return admin && !admin->groups.isEmpty() ? findGroup(admin->groups.first()) : nullptr;
}

int OperatorRoster::levelOf(int operatorId, const QString& key) const
{
    // Comes before the group lookup, so even an operator without a group has level 2 on these
    // pages.
    if (isHeldByEveryone(key))
        return 2;
    const Group* group = groupOf(operatorId);
    if (!group)
        return 0;
    // The all-privileges flag outweighs the records: a group with the flag and a record at level 1
    // still gives 2. A key without a record gives 0.
    return group->hasAllPrivileges ? 2 : group->levels.value(key, 0);
}

bool OperatorRoster::isHeldByEveryone(const QString& key)
{
    static const QStringList alwaysFull{QStringLiteral("IDashboardPage"), QStringLiteral("IHelpPage"),
                                        QStringLiteral("IAboutPage"), QStringLiteral("IEducationalVideosPage")};
    return alwaysFull.contains(key);
}

// Either condition is enough: id 1 keeps the role after a rename, and the login counts under
// another id. "Admin" with id 5 does not qualify.
bool OperatorRoster::isMainAdmin(int id, const QString& userName)
{
    return id == 1 || userName == QLatin1String("admin");
}

bool OperatorRoster::mayGive(int operatorId, const Group& group) const
{
    const Group* own = groupOf(operatorId);
    // The operator's own group is recognised by its name, not by its id.
    if (group.hasAllPrivileges && (!own || own->name != group.name))
        return false;
    // A group with level 2 on a key where the operator has 1 is refused. A group with no records
    // passes here for anyone, as there is nothing to compare.
    for (auto it = group.levels.begin(); it != group.levels.end(); ++it) {
        if (it.value() > levelOf(operatorId, it.key()))
            return false;
    }
    return true;
}

int OperatorRoster::activeAllPrivilegeOperators() const
{
    int count = 0;
    for (const auto& admin : _operators) {
        // Inactive operators are left out by treating them as having no group.
        const Group* group = admin.active ? groupOf(admin.id) : nullptr;
        count += group && group->hasAllPrivileges ? 1 : 0;
    }
    return count;
}

} // namespace sarvik::backend
