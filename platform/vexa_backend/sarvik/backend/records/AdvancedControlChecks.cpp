#include "sarvik/backend/records/AdvancedControlChecks.h"

#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/store/ResourceLockStore.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"

#include <QStringList>

namespace sarvik::backend::advanced {

using common::APIException;
using common::DataSet;

namespace {

constexpr qint64 WorkstationLockKey = 0x7665786141647643; // "vexaAdvC"

} // namespace

void refuse(const QString& why)
{
    throw APIException(APIException::InvalidData, why);
}

void lockForSave(StoreEntityService& store)
{
    store.keepLockedInTransaction(QStringLiteral("advanced-control"));
    SqlRunner::lockAcrossWorkstations(store.connections().database(), WorkstationLockKey);
}

void requireNameLength(const QString& name)
{
    if (name.size() < 3 || name.size() > 50)
        refuse(QStringLiteral("Name's length must be between 3 and 50 characters."));
}

// A read lock shares with readers: only another session's write lock conflicts.
void requireNotWriteLocked(StoreEntityService& store, const common::CallerContext& caller, const QString& holderName,
                           const QList<common::LockableResource>& resources, const QString& refusal)
{
    ResourceLockStore::LockMap wanted;
    for (const auto& resource : resources) {
        wanted.insert(resource, common::ResourceLockType::Read);
        wanted.insert({common::LockableResource::EntitySetKind, resource.entityType, -1},
                      common::ResourceLockType::Read);
    }
    if (wanted.isEmpty())
        return;
    ResourceLockStore locks(store.connections(), store.transactions(), [&store] { return store.now(); });
    const QStringList holders = locks.conflictingNames(wanted, {caller.token, holderName});
    if (holders.isEmpty())
        return;
    throw APIException(APIException::InvalidOperation, refusal.arg(holders.join(QStringLiteral(", "))));
}

void requireControllersNotWriteLocked(StoreEntityService& store, const common::CallerContext& caller,
                                      const QString& holderName, const QSet<int>& acuIds)
{
    QList<common::LockableResource> controllers;
    for (const int acu : acuIds)
        controllers << common::LockableResource{common::LockableResource::EntityKind, db::EntityType::ACU, acu};
    requireNotWriteLocked(store, caller, holderName, controllers,
                          QStringLiteral("The controller is being edited by %1."));
}

namespace {

int stored(const IdMap& ids, db::EntityType type, int id)
{
    return id > 0 ? id : ids.value(type).value(id, id);
}

} // namespace

QSet<int> idsInSet(const DataSet& changes, const QList<db::EntityType>& types, const IdMap& ids)
{
    QSet<int> found;
    for (const auto type : types) {
        for (const auto& entity : changes.getEntities().value(type))
            found << stored(ids, type, entity->getId());
    }
    return found;
}

QSet<int> endsInSet(const DataSet& changes, db::RelationType relation, bool firstEnd, db::EntityType endType,
                    const IdMap& ids)
{
    QSet<int> found;
    const auto add = [&](const common::RelationWithKeys& link) {
        found << stored(ids, endType, firstEnd ? link.firstId : link.secondId);
    };
    for (const auto& link : changes.getRelations().value(relation)) {
        add(link);
        if (const auto* old = link.getOldRelation())
            add(*old);
    }
    return found;
}

Links currentLinks(StoreEntityService& store, db::RelationType relation)
{
    Links links;
    for (const auto& link : store.getRelationRecords(relation, common::EntityQueryMethod::Current)) {
        links.byFirst.insert(link.firstId, link.secondId);
        links.bySecond.insert(link.secondId, link.firstId);
    }
    return links;
}

void addLinksBetween(StoreEntityService& store, DataSet& data, db::RelationType relation,
                     const QList<db::EntityType>& firstKinds, const QList<db::EntityType>& secondKinds)
{
    const auto held = [&data](const QList<db::EntityType>& kinds) {
        QList<int> ids;
        for (const auto kind : kinds) {
            for (const auto& entity : data.getEntities().value(kind))
                ids << entity->getId();
        }
        return ids;
    };
    data.addRelations(
        DataSet::RelationMap{{relation,
                              BulkDataReader::relationsBetween(store, relation, held(firstKinds), held(secondKinds),
                                                               common::EntityQueryMethod::Current)}});
}

QSet<int> currentIds(StoreEntityService& store, db::EntityType type)
{
    const QList<int> ids = store.getIds(type, common::ConstantPredicate::All, common::EntityQueryMethod::Current);
    return QSet<int>(ids.begin(), ids.end());
}

QSet<int> valuesOf(const QMultiHash<int, int>& hash, const QSet<int>& keys)
{
    QSet<int> values;
    for (const int key : keys) {
        for (auto it = hash.find(key); it != hash.end() && it.key() == key; ++it)
            values << it.value();
    }
    return values;
}

QList<db::EntityType> savableEntities(const LocationConfigKinds& kinds)
{
    return kinds.ruleTypes + QList<db::EntityType>{kinds.configuration};
}

QList<db::RelationType> savableRelations(const LocationConfigKinds& kinds)
{
    QList<db::RelationType> relations{kinds.readers, kinds.zones, kinds.rules};
    for (const auto& subject : kinds.ruleSubjects)
        relations << subject.first;
    return relations;
}

QSet<int> configurationsOf(StoreEntityService& store, const LocationConfigKinds& kinds, const DataSet& changes,
                           const IdMap& ids)
{
    QSet<int> rules = idsInSet(changes, kinds.ruleTypes, ids);
    for (const auto type : kinds.ruleTypes)
        rules += endsInSet(changes, kinds.rules, true, type, ids);
    for (const auto& subject : kinds.ruleSubjects)
        rules += endsInSet(changes, subject.first, true, subject.second, ids);
    return idsInSet(changes, {kinds.configuration}, ids)
        + endsInSet(changes, kinds.readers, true, kinds.configuration, ids)
        + endsInSet(changes, kinds.zones, true, kinds.configuration, ids)
        + endsInSet(changes, kinds.rules, false, kinds.configuration, ids)
        + valuesOf(currentLinks(store, kinds.rules).byFirst, rules);
}

QList<common::LockableResource> locationsOf(StoreEntityService& store, const LocationConfigKinds& kinds,
                                            const QSet<int>& configurations, const DataSet& changes)
{
    const QSet<int> readers = valuesOf(currentLinks(store, kinds.readers).byFirst, configurations)
        + endsInSet(changes, kinds.readers, false, db::EntityType::Reader);
    const QSet<int> zones = valuesOf(currentLinks(store, kinds.zones).byFirst, configurations)
        + endsInSet(changes, kinds.zones, false, db::EntityType::AccessZone);
    QList<common::LockableResource> locations;
    for (const int acu : valuesOf(currentLinks(store, db::RelationType::ReaderACURelation).byFirst, readers))
        locations << common::LockableResource{common::LockableResource::EntityKind, db::EntityType::ACU, acu};
    for (const int zone : zones)
        locations << common::LockableResource{common::LockableResource::EntityKind, db::EntityType::AccessZone, zone};
    return locations;
}

void requireOneLocationEach(StoreEntityService& store, const LocationConfigKinds& kinds, const QSet<int>& touched,
                            const LocationRefusals& refusals,
                            const std::function<void(int configuration, const QSet<int>& rules)>& check)
{
    const QSet<int> current = currentIds(store, kinds.configuration);
    const QSet<int> configurations = touched & current;
    if (configurations.isEmpty())
        return;
    const auto readerLinks = currentLinks(store, kinds.readers);
    const auto zoneLinks = currentLinks(store, kinds.zones);
    const auto rulesOf = currentLinks(store, kinds.rules).bySecond;
    const QSet<int> readers = currentIds(store, db::EntityType::Reader);
    const QSet<int> zones = currentIds(store, db::EntityType::AccessZone);
    for (const int configuration : configurations) {
        const QSet<int> reader = valuesOf(readerLinks.byFirst, {configuration}) & readers;
        const QSet<int> zone = valuesOf(zoneLinks.byFirst, {configuration}) & zones;
        if (reader.size() + zone.size() != 1)
            refuse(refusals.notOneLocation);
        const QSet<int> sharing =
            (valuesOf(readerLinks.bySecond, reader) + valuesOf(zoneLinks.bySecond, zone)) & current;
        if (sharing.size() > 1)
            refuse(refusals.sharedLocation);
        check(configuration, valuesOf(rulesOf, {configuration}));
    }
}

} // namespace sarvik::backend::advanced
