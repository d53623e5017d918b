#include "sarvik/backend/store/persist/private/PersistRun.h"

#include "sarvik/backend/store/APIDataSanitizer.h"
#include "sarvik/backend/store/PasswordHasher.h"
#include "sarvik/backend/store/StoreParts.h"
#include "sarvik/backend/store/changes/ChangeAnnouncer.h"
#include "sarvik/backend/store/changes/ChangeLog.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/SqlValueCodec.h"
#include "sarvik/backend/store/sql/StatementCache.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Entity.h"
#include "sarvik/db/Relation.h"

#include <QSqlDriver>

#include <algorithm>

namespace sarvik::backend {

namespace {

using common::APIException;
using common::RelationWithKeys;
using EntityPtr = PersistRun::EntityPtr;

bool isTagged(const QMap<QString, common::DataSet::EntitySet>& tagged, const QString& prefix, const EntityPtr& entity)
{
    for (auto it = tagged.begin(); it != tagged.end(); ++it) {
        if (it.key().startsWith(prefix) && it.value().contains(entity))
            return true;
    }
    return false;
}

QSet<RelationWithKeys> relationsTagged(const common::DataSet& set, const QString& prefix)
{
    QSet<RelationWithKeys> out;
    const auto& tagged = set.getTaggedRelations();
    for (auto it = tagged.begin(); it != tagged.end(); ++it) {
        if (it.key().startsWith(prefix))
            out += it.value();
    }
    return out;
}

QList<RelationWithKeys> sorted(const QSet<RelationWithKeys>& set)
{
    QList<RelationWithKeys> list = set.values();
    std::sort(list.begin(), list.end(), [](const RelationWithKeys& a, const RelationWithKeys& b) {
        const int ta = a.relation ? int(a.relation->getType()) : 0;
        const int tb = b.relation ? int(b.relation->getType()) : 0;
        return std::tie(ta, a.firstId, a.secondId) < std::tie(tb, b.firstId, b.secondId);
    });
    return list;
}

} // namespace

PersistRun::PersistRun(const StoreParts& p, const DataSetPersister::Options& o, const common::DataSet& dataSet)
    : parts(p), mapping(p.mapping), options(o), now(o.removalTime.isValid() ? o.removalTime : p.now())
{
    classify(dataSet);
}

const StoreMapping::EntityClass& PersistRun::classOf(const EntityPtr& entity) const
{
    const auto* cls = mapping.entityClass(int(entity->getType()));
    if (!cls)
        throw APIException(APIException::InvalidData,
                           QStringLiteral("The store does not know entities of type %1").arg(entity->getTypeName()));
    return *cls;
}

void PersistRun::classify(const common::DataSet& set)
{
    const auto& tagged = set.getTaggedEntities();
    const auto& all = set.getEntities();
    for (auto it = all.begin(); it != all.end(); ++it) {
        QList<EntityPtr> entities = it.value().values();
        // New entities get their ids in the order they were made (temporary ids count down from -1).
        std::sort(entities.begin(), entities.end(), [](const EntityPtr& a, const EntityPtr& b) {
            return a->getId() < 0 && b->getId() < 0 ? a->getId() > b->getId() : a->getId() < b->getId();
        });
        for (const auto& entity : entities) {
            const Item item{entity, &classOf(entity), entity->getId()};
            const bool stored = entity->isPersistent() && entity->getId() > 0;
            if (isTagged(tagged, common::DataSet::deletedTag, entity)) {
                if (stored)
                    removals << item;
            } else {
                (stored ? updates : inserts) << item;
            }
        }
    }
    const auto removed = relationsTagged(set, common::DataSet::deletedTag);
    const auto moved = relationsTagged(set, common::DataSet::updatedTag);
    QSet<RelationWithKeys> created = relationsTagged(set, common::DataSet::createdTag);
    for (const auto& relations : set.getRelations()) {
        for (const auto& relation : relations) {
            if (!removed.contains(relation) && !moved.contains(relation))
                created.insert(relation);
        }
    }
    relationRemovals = sorted(removed);
    relationMoves = sorted(moved);
    relationInserts = sorted(created);
}

QMap<db::EntityType, QList<int>> PersistRun::aboutToBeStored() const
{
    QMap<db::EntityType, QList<int>> ids;
    for (const auto& item : inserts + updates)
        ids[item.entity->getType()] << item.oldId;
    return ids;
}

QMap<db::EntityType, QList<int>> PersistRun::finalIds(const QList<Item>& items) const
{
    QMap<db::EntityType, QList<int>> out;
    for (const Item& item : items)
        out[item.entity->getType()] << idMap.value(item.entity->getType()).value(item.oldId, item.oldId);
    return out;
}

QMap<db::EntityType, QList<int>> PersistRun::updatedIds() const
{
    QMap<db::EntityType, QList<int>> ids = finalIds(updates);
    for (auto it = fieldChangedIds.begin(); it != fieldChangedIds.end(); ++it)
        ids[it.key()] += it.value();
    return ids;
}

QString PersistRun::escape(const QString& name) const
{
    return db.driver()->escapeIdentifier(name, QSqlDriver::FieldName);
}

QSqlQuery& PersistRun::statement(const QString& sql)
{
    auto it = _statements.find(sql);
    if (it == _statements.end())
        it = _statements.insert(sql, SqlRunner::prepareReused(db, sql));
    return it.value();
}

void PersistRun::releaseStatements()
{
    for (auto it = _statements.begin(); it != _statements.end(); ++it)
        StatementCache::giveBack(db, it.key(), std::move(it.value()));
    _statements.clear();
}

// Relation classes number their types apart from entities; the password and
// sanitising rules are about entity fields.
bool PersistRun::storedValue(const StoreMapping::Slot& slot, const db::EntityFieldStore& source, bool isEntity,
                             bool inserting, QVariant& out, bool* substituted) const
{
    return storedValue(slot, source.fieldValueAt(slot.slot), isEntity, inserting, out, substituted);
}

bool PersistRun::storedValue(const StoreMapping::Slot& slot, QVariant value, bool isEntity, bool inserting,
                             QVariant& out, bool* substituted) const
{
    bool replaced = false;
    const bool entity = isEntity && slot.ownerType >= 0;
    if (entity && !inserting && APIDataSanitizer::isSanitizedField(slot.ownerType, slot.slot)
        && value.toString().isEmpty())
        return false;
    if (entity && APIDataSanitizer::isPasswordField(slot.ownerType, slot.slot)) {
        const QString text = value.toString();
        if (PasswordHasher::isPreHash(text)) {
            value = PasswordHasher::hashPreHashed(text);
            replaced = true;
        } else if (!text.isEmpty() && !PasswordHasher::isHash(text)) {
            throw APIException(APIException::InvalidData,
                               QStringLiteral("A password must be given as its 32-digit MD5 hex digest"));
        }
    }
    if (inserting && slot.ownerType < 0 && slot.slot == HistoricValidFromSlot && !value.toDateTime().isValid()) {
        value = now; // validity starts when the record is stored
        replaced = true;
    }
    out = SqlValueCodec::toStorage(slot.kind, value);
    if (substituted)
        *substituted = replaced;
    return true;
}

void PersistRun::rememberLoad(const std::shared_ptr<db::EntityFieldStore>& target, const StoreMapping::Slot& slot,
                              const QVariant& stored)
{
    loads << Load{target, slot.slot, SqlValueCodec::fromStorage(slot.kind, slot.complexType, stored)};
}

void PersistRun::noteRelation(int kind, const EntityLoader::RelationRow& row)
{
    if (!row.relation)
        return;
    noteRelation(kind, RelationWithKeys(row.relation, row.firstId, row.secondId));
}

void PersistRun::noteRelation(int kind, const RelationWithKeys& record)
{
    relationChanges << RelationChange{kind, record};
    relationsChanged[record.relation->getFirstType()] << record.firstId;
    relationsChanged[record.relation->getSecondType()] << record.secondId;
    if (const auto* old = record.getOldRelation()) {
        relationsChanged[record.relation->getFirstType()] << old->firstId;
        relationsChanged[record.relation->getSecondType()] << old->secondId;
    }
}

void PersistRun::addBatches(const QMap<db::EntityType, QList<int>>& idsByType, const QList<int>& kinds, bool removal)
{
    EntitySignalHub* hub = parts.hub;
    const bool logged = removal && parts.changeLog.isEnabled();
    if (!hub && !logged)
        return;
    for (auto it = idsByType.begin(); it != idsByType.end(); ++it) {
        const bool notice = hub && hub->wantsNotice(it.key());
        if (!notice && !logged)
            continue;
        const auto& table = *mapping.entityClass(int(it.key()))->table;
        QList<EntityPtr> snapshot;
        if (logged || hub->wantsEntities(it.key()))
            SqlRunner::forChunks(it.value(), [&](const QVariantList& chunk) {
                QSqlQuery query = SqlRunner::run(db,
                                                 QStringLiteral("SELECT %1 FROM %2 t WHERE t.id IN (%3) ORDER BY t.id")
                                                     .arg(EntityLoader::entityColumns(db, table, QStringLiteral("t")),
                                                          escape(table.name), SqlRunner::placeholders(chunk.size())),
                                                 chunk);
                while (query.next()) {
                    if (auto entity = parts.loader.readEntity(query, 0, table, {}))
                        snapshot << entity;
                }
            });
        if (logged)
            removalSnapshots[it.key()] += snapshot;
        if (!notice)
            continue;
        for (int kind : kinds)
            batches << EntitySignalHub::EntityBatch{kind, it.key(), snapshot};
    }
}

void PersistRun::logChanges()
{
    ChangeLog& log = parts.changeLog;
    if (!log.isEnabled())
        return;
    using E = EntitySignalHub;
    const auto entities = [&](int kind, const QMap<db::EntityType, QList<int>>& ids) {
        for (auto it = ids.begin(); it != ids.end(); ++it) {
            QByteArray data;
            if (kind & E::Removed)
                data = ChangeAnnouncer::entitiesToData(removalSnapshots.value(it.key()));
            log.append({ChangeLog::EntityFamily, kind, int(it.key()), it.value(), data, {}});
        }
    };
    entities(E::Persisted, finalIds(inserts));
    entities(E::Updated, updatedIds());
    entities(E::Removing | E::Removed, removedIds);
    entities(E::Removing | E::Removed | E::HistoricChanged, closedIds);
    QMap<QPair<int, int>, QList<RelationWithKeys>> relations;
    for (const RelationChange& change : qAsConst(relationChanges))
        relations[{change.kind, int(change.record.relation->getType())}] << change.record;
    for (auto it = relations.begin(); it != relations.end(); ++it) {
        QList<int> firstIds;
        for (const RelationWithKeys& record : it.value())
            firstIds << record.firstId;
        log.append({ChangeLog::RelationFamily,
                    it.key().first,
                    it.key().second,
                    firstIds,
                    ChangeAnnouncer::relationsToData(it.value()),
                    {}});
    }
}

} // namespace sarvik::backend
