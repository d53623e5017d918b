/*
 * Serves the operator groups with their privilege records and saves changes to them. A save builds
 * the set to write from stored state plus the few fields a client may set, persists it inside a
 * locked transaction, and compares the rosters from before and after for the groups touched.
 * Groups are first judged as they were, then as they became; an exception from either pass leaves
 * the transaction uncommitted.
 */
#include "sarvik/backend/settings/private/OperatorGroupAdministration.h"

#include "sarvik/backend/records/DataSetScope.h"
#include "sarvik/backend/settings/private/OperatorChangeSet.h"
#include "sarvik/backend/settings/private/OperatorRoster.h"
#include "sarvik/backend/sessions/OperatorStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/AdminPrivilege.h"

#include <QSet>

namespace sarvik::backend {

using common::APIException;
using common::DataSet;
using common::EntityQueryMethod;
using db::AdminGroup;
using db::AdminPrivilege;
using db::EntityType;

namespace {

const QString OwnGroupRefusalText = QStringLiteral("Own group cannot be edited");
const QString HigherGroupRefusalText = QStringLiteral("Selected group has higher privileges");
const QString BuiltInRefusal = QStringLiteral("Built-in groups and groups with all privileges cannot be edited");
const QString AboveOwnRefusal = QStringLiteral("No privilege can be granted above your own level");
const QString ShortNameRefusal = QStringLiteral("Operator group names must be at least 3 character long");
const QString DuplicateNameRefusal = QStringLiteral("Operator group names must be unique");
const QString MembersRefusal =
    QStringLiteral("Group could not be removed because it have associated to at least one operator.");
const QString RemoteOpenRefusal = QStringLiteral("Protected remote opening cannot be granted without remote opening");

template <typename T>
std::shared_ptr<T> storedOf(StoreEntityService& store, const std::shared_ptr<db::Entity>& entity)
{
    return std::static_pointer_cast<T>(store.getById(T::type, entity->getId(), EntityQueryMethod::Current));
}

// Names only, for groups; key and level, for records. A group made here is
// never built in nor all-powerful.
struct Writable
{
    // These refer to objects of the save, which must outlive this collector; the earlier roster
    // supplies the records of a deleted group.
    StoreEntityService& store;
    const DataSet& changes;
    const OperatorRoster& before;
    DataSet::EntitySet groups[3];
    DataSet::EntitySet records[3];
    QSet<int> deletedRecords;

    // The values index the arrays above and the tags in dataSet, so their order must match there.
    enum Kind { Deleted, Created, Updated };

    void takeGroups()
    {
        for (const auto& entity : changes.getEntities().value(EntityType::AdminGroup)) {
            const auto given = std::static_pointer_cast<AdminGroup>(entity);
            const bool creating = isCreation(*entity);
            const auto stored = creating ? nullptr : storedOf<AdminGroup>(store, entity);
            if (isDeletion(changes, entity)) {
                // A group already gone is skipped without an error, as the wanted state is
                // reached; only an edit of it is refused below.
                if (stored)
                    deleteGroup(stored);
                continue;
            }
            requireStored(creating, stored != nullptr);
            // A stored group keeps all but its name, so flags sent by the client have no effect.
            auto next = std::static_pointer_cast<AdminGroup>(stored ? stored->clone() : given->clone());
            next->setName(given->getName());
            if (!stored) {
                next->setHasAllPrivileges(false);
                next->setIsBuiltIn(false);
            }
            groups[stored ? Updated : Created] << next;
        }
    }

    // Takes the group's privilege records along, as listed in the earlier roster, so none is left
    // behind without its group.
    void deleteGroup(const std::shared_ptr<AdminGroup>& group)
    {
        groups[Deleted] << group;
        const auto* state = before.findGroup(group->getId());
        if (!state)
            return;
        for (const auto& record :
             store.getManyById(EntityType::AdminPrivilege, state->records, EntityQueryMethod::Current)) {
            records[Deleted] << record;
            // Remembered so that takeRecords does not list a record a second time when the client
            // sends its deletion as well.
            deletedRecords << record->getId();
        }
    }

    void takeRecords()
    {
        for (const auto& entity : changes.getEntities().value(EntityType::AdminPrivilege)) {
            const auto given = std::static_pointer_cast<AdminPrivilege>(entity);
            const bool creating = isCreation(*entity);
            const auto stored = creating ? nullptr : storedOf<AdminPrivilege>(store, entity);
            if (isDeletion(changes, entity)) {
                if (stored && !deletedRecords.contains(stored->getId()))
                    records[Deleted] << stored;
                continue;
            }
            requireStored(creating, stored != nullptr);
            auto next = std::static_pointer_cast<AdminPrivilege>(stored ? stored->clone() : given->clone());
            next->setPrivilege(given->getPrivilege());
            next->setAccessLevel(given->getAccessLevel());
            records[stored ? Updated : Created] << next;
        }
    }

    static void requireStored(bool creating, bool stored)
    {
        if (!creating && !stored)
            throw APIException(APIException::ResourceNotAvailable,
                               QStringLiteral("The operator group or privilege no longer exists."));
    }

    std::shared_ptr<DataSet> dataSet()
    {
        // Groups come first: takeRecords relies on the deleted records that deleteGroup has noted.
        takeGroups();
        takeRecords();
        auto out = std::make_shared<DataSet>();
        const QString tags[3] = {DataSet::deletedTag, DataSet::createdTag, DataSet::updatedTag};
        for (int kind = Deleted; kind <= Updated; ++kind) {
            out->addEntities(groups[kind], tags[kind] + AdminGroup::typeName);
            out->addEntities(records[kind], tags[kind] + AdminPrivilege::typeName);
        }
        copyRelations(changes, *out);
        return out;
    }
};

// The groups the save names, directly or through a record, by stored ids.
QSet<int> touchedBy(const DataSet& changes, const QMap<EntityType, QMap<int, int>>& ids, const OperatorRoster& before,
                    const OperatorRoster& after)
{
    QSet<int> touched;
    for (const auto& entity : changes.getEntities().value(EntityType::AdminGroup))
        touched << persistedId(ids, EntityType::AdminGroup, entity->getId());
    for (const auto& entity : changes.getEntities().value(EntityType::AdminPrivilege)) {
        const int record = persistedId(ids, EntityType::AdminPrivilege, entity->getId());
        // Both rosters are asked, because a deleted record has its group only before and a created
        // one only after; a record that moved touches both groups.
        touched << before.groupOfRecord(record) << after.groupOfRecord(record);
    }
    for (const auto& link : changes.getRelations().value(db::RelationType::AdminGroupsPrivilegesRelation)) {
        touched << persistedId(ids, EntityType::AdminGroup, link.secondId);
        // A link that replaced another also touches the group it pointed to before, which lost a
        // privilege.
        if (const auto* old = link.getOldRelation())
            touched << persistedId(ids, EntityType::AdminGroup, old->secondId);
    }
    // A 0 stands for a record without a group in one of the rosters, not for a group.
    touched.remove(0);
    return touched;
}

// The name is checked besides the flags, so no other group can be renamed to the administrators'
// name either: judgeAfter asks this of the new state too.
bool isUntouchable(const OperatorRoster::Group& group)
{
    return group.hasAllPrivileges || group.builtIn || group.name == OperatorStore::AdministratorsGroup;
}

void judgeBefore(const OperatorRoster& before, int saverId, const OperatorRoster::Group& was)
{
    requireChange(!isUntouchable(was), BuiltInRefusal);
    // A saver without a group has no own group to protect; the privilege check below still
    // applies.
    const auto* own = before.groupOf(saverId);
    requireChange(!own || own->id != was.id, OwnGroupRefusalText);
    requireChange(before.mayGive(saverId, was), HigherGroupRefusalText);
}

void judgeAfter(const OperatorRoster& before, const OperatorRoster& after, int saverId, const OperatorRoster::Group& is)
{
    requireChange(!isUntouchable(is), BuiltInRefusal);
    // Measured against the saver's levels before the save, for each privilege of the group and not
    // only the changed ones. A saver at level 1 cannot leave a group at 2, though 1 passes.
    for (auto it = is.levels.begin(); it != is.levels.end(); ++it)
        requireChange(it.value() <= before.levelOf(saverId, it.key()), AboveOwnRefusal);
    const QString remoteOpen = common::toString(common::SpecialPrivilege::RemoteOpen);
    const QString protectedOpen = common::toString(common::SpecialPrivilege::RemoteOpenProtected);
    // A privilege the group does not hold reads as 0. Protected opening at 2 with remote opening
    // at 1 is refused; protected at 1 passes whatever the other is.
    requireChange(is.levels.value(protectedOpen) < 2 || is.levels.value(remoteOpen) >= 2, RemoteOpenRefusal);
    requireChange(is.name.size() >= 3, ShortNameRefusal);
    // The group itself is excluded by id, and names are compared exactly, case included.
    for (const auto& other : after.groups())
        requireChange(other.id == is.id || other.name != is.name, DuplicateNameRefusal);
}

} // namespace

OperatorGroupAdministration::OperatorGroupAdministration(std::shared_ptr<StoreEntityService> store)
    : _store(std::move(store))
{
}

std::shared_ptr<DataSet> OperatorGroupAdministration::read() const
{
    return OperatorRoster::read(*_store).data();
}

void OperatorGroupAdministration::save(const QString& saverName, const std::shared_ptr<DataSet>& changes)
{
    if (!changes)
        throw APIException(APIException::InvalidData, QStringLiteral("No changes were given."));
    requireOnlyKinds(*changes, {EntityType::AdminGroup, EntityType::AdminPrivilege},
                     {db::RelationType::AdminGroupsPrivilegesRelation},
                     QStringLiteral("Only operator groups and their privileges can be saved here."));
    Transaction transaction(_store->transactions());
    // The same name as in the operator administration, so operators and groups are not changed
    // side by side. It comes before the first roster, on which all later judgements rest.
    _store->keepLockedInTransaction(QStringLiteral("operator-administration"));
    const OperatorRoster before = OperatorRoster::read(*_store);
    const auto* saver = before.findOperator(saverName);
    if (!saver)
        throw common::AccessDeniedException(common::AccessDeniedException::AuthenticationRequired);
    Writable writable{*_store, *changes, before, {}, {}, {}};
    // The returned ids map those sent to those stored; without them new groups could not be found
    // in the later roster.
    const auto ids = _store->persistDataSet(writable.dataSet());
    const OperatorRoster after = OperatorRoster::read(*_store);
    const QSet<int> touched = touchedBy(*changes, ids, before, after);
    // What the saver may not touch at all is the reason before what the save makes.
    for (int id : touched) {
        // A group created by this save has no earlier state and is judged only in the second pass.
        if (const auto* was = before.findGroup(id))
            judgeBefore(before, saver->id, *was);
    }
    for (int id : touched) {
        // Present before but not after means deleted, which is allowed only if it had no members
        // before the save. A group in neither roster, such as a repeated deletion, passes without
        // a judgement.
        const auto* was = before.findGroup(id);
        if (const auto* is = after.findGroup(id))
            judgeAfter(before, after, saver->id, *is);
        else if (was)
            requireChange(was->members.isEmpty(), MembersRefusal);
    }
    transaction.commit();
}

} // namespace sarvik::backend
