#include "sarvik/backend/DataSetPersister.h"

#include "sarvik/backend/APIDataSanitizer.h"
#include "sarvik/backend/EntitySignalHub.h"
#include "sarvik/backend/PasswordHasher.h"
#include "sarvik/backend/SqlDialect.h"
#include "sarvik/backend/SqlRunner.h"
#include "sarvik/backend/SqlValueCodec.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/backend/Transaction.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/EntitySignalProxy.h"
#include "sarvik/common/IDSignalProxy.h"
#include "sarvik/common/RelationSignalProxy.h"
#include "sarvik/db/Entity.h"
#include "sarvik/db/IHistoric.h"
#include "sarvik/db/Relation.h"

#include <QLoggingCategory>
#include <QSqlDriver>
#include <QSqlQuery>

#include <algorithm>

namespace sarvik::backend {

namespace {

Q_LOGGING_CATEGORY(persistLog, "vexa.store")

using common::APIException;
using common::RelationWithKeys;
using EntityPtr = std::shared_ptr<db::Entity>;
using Slot = StoreMapping::Slot;

constexpr int historicValidFromSlot = 0;
constexpr int historicValidToSlot = 1;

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

QList<int> ancestry(const qorb::db::EntityDescriptor* descriptor)
{
    QList<int> types;
    for (; descriptor; descriptor = descriptor->getParent())
        types << descriptor->getTypeId();
    return types;
}

} // namespace

struct DataSetPersister::Run
{
    struct Item
    {
        EntityPtr entity;
        const StoreMapping::EntityClass* cls = nullptr;
        int oldId = 0;
    };
    struct Load // a value to put into an object once committed
    {
        std::shared_ptr<db::EntityFieldStore> target;
        int slot;
        QVariant value;
    };
    struct RelationChange
    {
        int kind;
        RelationWithKeys record;
    };

    StoreEntityService& store;
    const StoreMapping& mapping;
    const Options options;
    const QDateTime now;
    QSqlDatabase db;

    QList<Item> inserts, updates, removals;
    QList<RelationWithKeys> relationRemovals, relationMoves, relationInserts;

    QHash<QPair<const StoreMapping::EntityTable*, int>, int> newIds;
    QMap<db::EntityType, QMap<int, int>> idMap;
    QList<Load> loads;
    QMap<db::EntityType, QList<int>> removedIds, closedIds;
    QMap<db::EntityType, QSet<int>> relationsChanged;
    QList<EntitySignalHub::EntityBatch> batches;
    QList<RelationChange> relationChanges;
    QHash<QString, QSqlQuery> statements;
    QHash<const StoreMapping::EntityClass*, QString> insertStatements;

    Run(StoreEntityService& s, const Options& o)
        : store(s), mapping(s.mapping()), options(o),
          now(o.removalTime.isValid() ? o.removalTime : s.now())
    {}

    QString escape(const QString& name) const { return db.driver()->escapeIdentifier(name, QSqlDriver::FieldName); }

    QSqlQuery& statement(const QString& sql)
    {
        auto it = statements.find(sql);
        if (it == statements.end())
            it = statements.insert(sql, SqlRunner::prepare(db, sql));
        return it.value();
    }

    const StoreMapping::EntityClass& classOf(const EntityPtr& entity) const
    {
        const auto* cls = mapping.entityClass(int(entity->getType()));
        if (!cls)
            throw APIException(
                APIException::InvalidData,
                QStringLiteral("The store does not know entities of type %1").arg(entity->getTypeName()));
        return *cls;
    }

    void classify(const common::DataSet& set)
    {
        const auto& tagged = set.getTaggedEntities();
        const auto& all = set.getEntities();
        for (auto it = all.begin(); it != all.end(); ++it) {
            QList<EntityPtr> entities = it.value().values();
            std::sort(entities.begin(), entities.end(),
                      [](const EntityPtr& a, const EntityPtr& b) { return a->getId() < b->getId(); });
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

    QMap<db::EntityType, QList<int>> aboutToBeStored() const
    {
        QMap<db::EntityType, QList<int>> ids;
        for (const auto& item : inserts + updates)
            ids[item.entity->getType()] << item.oldId;
        return ids;
    }

    // A slot value as it is written; false when it must not be written.
    // substituted tells that the stored value is not the object's.
    // Relation classes number their types apart from entities; the password
    // and sanitising rules are about entity fields.
    bool storedValue(const Slot& slot, const db::EntityFieldStore& source, bool isEntity, bool inserting, QVariant& out,
                     bool* substituted = nullptr)
    {
        bool replaced = false;
        QVariant value = source.fieldValueAt(slot.slot);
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
        if (inserting && slot.ownerType < 0 && slot.slot == historicValidFromSlot && !value.toDateTime().isValid()) {
            value = now; // validity starts when the record is stored
            replaced = true;
        }
        out = SqlValueCodec::toStorage(slot.kind, value);
        if (substituted)
            *substituted = replaced;
        return true;
    }

    void rememberLoad(const std::shared_ptr<db::EntityFieldStore>& target, const Slot& slot, const QVariant& stored)
    {
        loads << Load{target, slot.slot, SqlValueCodec::fromStorage(slot.kind, slot.complexType, stored)};
    }

    const QString& insertSql(const StoreMapping::EntityClass& cls)
    {
        auto it = insertStatements.find(&cls);
        if (it != insertStatements.end())
            return it.value();
        QStringList columns{QStringLiteral("entity_type")};
        for (const Slot& slot : cls.bindings)
            columns << escape(cls.table->columns.at(slot.column).name);
        QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(escape(cls.table->name), columns.join(QStringLiteral(", ")),
                               SqlRunner::placeholders(columns.size()));
        if (SqlDialect::of(db).insertReturnsId())
            sql += QStringLiteral(" RETURNING id");
        return insertStatements.insert(&cls, sql).value();
    }

    void insertEntities()
    {
        const bool returning = SqlDialect::of(db).insertReturnsId();
        for (const Item& item : inserts) {
            const auto& cls = *item.cls;
            QVariantList values{int(item.entity->getType())};
            values.reserve(cls.bindings.size() + 1);
            for (const Slot& slot : cls.bindings) {
                QVariant value;
                bool substituted = false;
                storedValue(slot, *item.entity, true, true, value, &substituted);
                values << value;
                if (substituted)
                    rememberLoad(item.entity, slot, value);
            }
            QSqlQuery& query = statement(insertSql(cls));
            SqlRunner::rerun(query, values);
            const int id = returning ? (query.next() ? query.value(0).toInt() : 0) : query.lastInsertId().toInt();
            if (id <= 0)
                throw APIException(APIException::InvalidOperation, QStringLiteral("The database gave no id"));
            newIds.insert({cls.table, item.oldId}, id);
            idMap[item.entity->getType()].insert(item.oldId, id);
        }
    }

    void updateEntities()
    {
        for (const Item& item : updates) {
            const auto& cls = *item.cls;
            const bool all = !item.entity->hasDirtyFields();
            QStringList assignments;
            QVariantList values;
            for (const Slot& slot : cls.bindings) {
                QVariant value;
                bool substituted = false;
                if ((all || item.entity->isFieldDirty(slot.slot))
                    && storedValue(slot, *item.entity, true, false, value, &substituted)) {
                    assignments << escape(cls.table->columns.at(slot.column).name) + QStringLiteral(" = ?");
                    values << value;
                    if (substituted)
                        rememberLoad(item.entity, slot, value);
                }
            }
            idMap[item.entity->getType()].insert(item.oldId, item.oldId);
            if (assignments.isEmpty())
                continue;
            values << item.oldId;
            QSqlQuery& query = statement(QStringLiteral("UPDATE %1 SET %2 WHERE id = ?")
                                             .arg(escape(cls.table->name), assignments.join(QStringLiteral(", "))));
            SqlRunner::rerun(query, values);
            if (query.numRowsAffected() == 0)
                throw APIException(
                    APIException::InvalidData,
                    QStringLiteral("%1 %2 is no longer stored").arg(item.entity->getTypeName()).arg(item.oldId));
        }
    }

    QList<EntityPtr> loadEntities(const StoreMapping::EntityTable& table, const QList<int>& ids)
    {
        QList<EntityPtr> out;
        SqlRunner::forChunks(ids, [&](const QVariantList& chunk) {
            QSqlQuery query = SqlRunner::run(db,
                                             QStringLiteral("SELECT %1 FROM %2 t WHERE t.id IN (%3) ORDER BY t.id")
                                                 .arg(EntityLoader::entityColumns(db, table, QStringLiteral("t")),
                                                      escape(table.name), SqlRunner::placeholders(chunk.size())),
                                             chunk);
            while (query.next()) {
                if (auto entity = store.loader().readEntity(query, 0, table, nullptr))
                    out << entity;
            }
        });
        return out;
    }

    // Snapshots of stored rows for the hub, by type; only types someone listens to.
    void addBatches(const QMap<db::EntityType, QList<int>>& idsByType, const QList<int>& kinds)
    {
        EntitySignalHub* hub = store.hub();
        if (!hub)
            return;
        for (auto it = idsByType.begin(); it != idsByType.end(); ++it) {
            if (!hub->wantsEntities(it.key()))
                continue;
            const auto snapshot = loadEntities(*mapping.entityClass(int(it.key()))->table, it.value());
            for (int kind : kinds)
                batches << EntitySignalHub::EntityBatch{kind, it.key(), snapshot};
        }
    }

    void removeEntities()
    {
        QMap<const StoreMapping::EntityClass*, QList<int>> byClass;
        for (const Item& item : removals)
            byClass[item.cls] << item.oldId;
        for (auto it = byClass.begin(); it != byClass.end(); ++it) {
            const auto& cls = *it.key();
            const auto type = static_cast<db::EntityType>(cls.descriptor->getTypeId());
            if (cls.historic && !options.forceRemove) {
                closeEntities(cls, it.value());
                closedIds[type] += it.value();
                continue;
            }
            addBatches({{type, it.value()}}, {EntitySignalHub::Removing, EntitySignalHub::Removed});
            SqlRunner::forChunks(it.value(), [&](const QVariantList& chunk) {
                SqlRunner::run(db,
                               QStringLiteral("DELETE FROM %1 WHERE id IN (%2)")
                                   .arg(escape(cls.table->name), SqlRunner::placeholders(chunk.size())),
                               chunk);
            });
            removeRelationsOf(*cls.table, it.value());
            removedIds[type] += it.value();
        }
        addBatches(closedIds, {EntitySignalHub::Removing, EntitySignalHub::Removed, EntitySignalHub::HistoricChanged});
    }

    void closeEntities(const StoreMapping::EntityClass& cls, const QList<int>& ids)
    {
        const QString column = escape(cls.table->columns.at(cls.slotAt(historicValidToSlot)->column).name);
        SqlRunner::forChunks(ids, [&](const QVariantList& chunk) {
            SqlRunner::run(db,
                           QStringLiteral("UPDATE %1 SET %2 = ? WHERE id IN (%3) AND %2 IS NULL")
                               .arg(escape(cls.table->name), column, SqlRunner::placeholders(chunk.size())),
                           QVariantList{now.toMSecsSinceEpoch()} + chunk);
        });
        for (const Item& item : removals) {
            if (item.cls == &cls && !item.entity->fieldValueAt(historicValidToSlot).toDateTime().isValid())
                loads << Load{item.entity, historicValidToSlot, now};
        }
    }

    // A removed entity takes its relations along.
    void removeRelationsOf(const StoreMapping::EntityTable& table, const QList<int>& ids)
    {
        for (const auto* relation : mapping.relationTables()) {
            for (const bool first : {true, false}) {
                const auto* side = first ? relation->first : relation->second;
                if (!side || side->table != &table)
                    continue;
                const QString column = first ? QStringLiteral("first_id") : QStringLiteral("second_id");
                SqlRunner::forChunks(ids, [&](const QVariantList& chunk) {
                    const QString where
                        = QStringLiteral(" WHERE %1 IN (%2)").arg(column, SqlRunner::placeholders(chunk.size()));
                    QSqlQuery rows
                        = SqlRunner::run(db,
                                         QStringLiteral("SELECT %1 FROM %2 r")
                                                 .arg(EntityLoader::relationColumns(db, *relation, QStringLiteral("r")),
                                                      escape(relation->name))
                                             + where,
                                         chunk);
                    while (rows.next())
                        noteRelation(EntitySignalHub::Unlinked, store.loader().readRelation(rows, 0, *relation));
                    SqlRunner::run(db, QStringLiteral("DELETE FROM %1").arg(escape(relation->name)) + where, chunk);
                });
            }
        }
    }

    void noteRelation(int kind, const EntityLoader::RelationRow& row)
    {
        if (!row.relation)
            return;
        noteRelation(kind, RelationWithKeys(row.relation, row.firstId, row.secondId));
    }

    void noteRelation(int kind, const RelationWithKeys& record)
    {
        relationChanges << RelationChange{kind, record};
        relationsChanged[record.relation->getFirstType()] << record.firstId;
        relationsChanged[record.relation->getSecondType()] << record.secondId;
        if (const auto* old = record.getOldRelation()) {
            relationsChanged[record.relation->getFirstType()] << old->firstId;
            relationsChanged[record.relation->getSecondType()] << old->secondId;
        }
    }

    const StoreMapping::RelationTable& relationTableOf(const RelationWithKeys& record) const
    {
        const auto* table = record.relation ? mapping.relationTable(int(record.relation->getType())) : nullptr;
        if (!table || !table->first || !table->second)
            throw APIException(APIException::InvalidData,
                               QStringLiteral("A relation of an unknown type cannot be stored"));
        return *table;
    }

    // A stored id for a possibly temporary one.
    int resolve(const StoreMapping::EntityClass& side, int id) const
    {
        if (id > 0)
            return id;
        const int stored = newIds.value({side.table, id});
        if (stored <= 0)
            throw APIException(
                APIException::InvalidData,
                QStringLiteral("A relation refers to a %1 that is not stored").arg(side.descriptor->getName()));
        return stored;
    }

    // The row that holds the record: an equal one, else the only current one.
    int findRow(const StoreMapping::RelationTable& table, int firstId, int secondId, const db::Relation& relation)
    {
        QSqlQuery query = SqlRunner::run(
            db,
            QStringLiteral("SELECT %1 FROM %2 r WHERE r.first_id = ? AND r.second_id = ? ORDER BY r.id")
                .arg(EntityLoader::relationColumns(db, table, QStringLiteral("r")), escape(table.name)),
            {firstId, secondId});
        QList<int> current;
        while (query.next()) {
            const auto row = store.loader().readRelation(query, 0, table);
            if (row.relation && *row.relation == relation)
                return row.rowId;
            const auto* historic = dynamic_cast<const db::IHistoric*>(row.relation.get());
            if (!historic || !historic->isHistoricEnded())
                current << row.rowId;
        }
        return current.size() == 1 ? current.first() : 0;
    }

    QList<QVariant> attributeValues(const StoreMapping::RelationTable& table, const db::Relation& relation,
                                    bool inserting)
    {
        QVariantList values;
        for (const Slot& slot : table.bindings) {
            QVariant value;
            storedValue(slot, relation, false, inserting, value);
            values << value;
        }
        return values;
    }

    QStringList attributeColumns(const StoreMapping::RelationTable& table) const
    {
        QStringList columns;
        for (const Slot& slot : table.bindings)
            columns << escape(table.columns.at(slot.column).name);
        return columns;
    }

    // The record as stored: final ids, a copy of the relation with its values as written.
    RelationWithKeys storedRecord(const StoreMapping::RelationTable& table, const db::Relation& relation, int firstId,
                                  int secondId, const QVariantList& values) const
    {
        auto copy = relation.clone();
        for (int i = 0; i < table.bindings.size(); ++i) {
            const Slot& slot = table.bindings.at(i);
            copy->loadFieldValue(slot.slot, SqlValueCodec::fromStorage(slot.kind, slot.complexType, values.at(i)));
        }
        return RelationWithKeys(copy, firstId, secondId);
    }

    void removeRelations()
    {
        for (const auto& record : relationRemovals) {
            const auto& table = relationTableOf(record);
            if (record.firstId <= 0 || record.secondId <= 0)
                continue; // never stored
            const int row = findRow(table, record.firstId, record.secondId, *record.relation);
            if (row == 0) {
                qCWarning(persistLog) << "Removing a relation that is not stored:" << table.name << record.firstId
                                      << record.secondId;
                continue;
            }
            if (table.historic && !options.forceRemove) {
                const QString column = escape(table.columns.at(table.slotAt(historicValidToSlot)->column).name);
                SqlRunner::run(
                    db,
                    QStringLiteral("UPDATE %1 SET %2 = ? WHERE id = ? AND %2 IS NULL").arg(escape(table.name), column),
                    {now.toMSecsSinceEpoch(), row});
                auto closed = record.relation->clone();
                closed->loadFieldValue(historicValidToSlot, now);
                noteRelation(EntitySignalHub::Unlinked | EntitySignalHub::RelationHistoricChanged,
                             RelationWithKeys(closed, record.firstId, record.secondId));
            } else {
                SqlRunner::run(db, QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(escape(table.name)), {row});
                noteRelation(EntitySignalHub::Unlinked,
                             RelationWithKeys(record.relation->clone(), record.firstId, record.secondId));
            }
        }
    }

    void moveRelations()
    {
        for (const auto& record : relationMoves) {
            const auto& table = relationTableOf(record);
            const int firstId = resolve(*table.first, record.firstId);
            const int secondId = resolve(*table.second, record.secondId);
            const RelationWithKeys& old = record.getOldRelation() ? *record.getOldRelation() : record;
            const int row = old.relation && old.firstId > 0 && old.secondId > 0
                ? findRow(table, old.firstId, old.secondId, *old.relation)
                : 0;
            if (row == 0) {
                insertRelation(table, record, firstId, secondId);
                continue;
            }
            const QVariantList attributes = attributeValues(table, *record.relation, false);
            QStringList assignments{QStringLiteral("first_id = ?"), QStringLiteral("second_id = ?")};
            for (const QString& column : attributeColumns(table))
                assignments << column + QStringLiteral(" = ?");
            SqlRunner::run(db,
                           QStringLiteral("UPDATE %1 SET %2 WHERE id = ?")
                               .arg(escape(table.name), assignments.join(QStringLiteral(", "))),
                           QVariantList{firstId, secondId} + attributes + QVariantList{row});
            RelationWithKeys moved = storedRecord(table, *record.relation, firstId, secondId, attributes);
            moved.setOldRelation(
                RelationWithKeys(old.relation ? old.relation->clone() : nullptr, old.firstId, old.secondId));
            noteRelation(EntitySignalHub::Moved, moved);
        }
    }

    void insertRelations()
    {
        for (const auto& record : relationInserts) {
            const auto& table = relationTableOf(record);
            insertRelation(table, record, resolve(*table.first, record.firstId),
                           resolve(*table.second, record.secondId));
        }
    }

    void insertRelation(const StoreMapping::RelationTable& table, const RelationWithKeys& record, int firstId,
                        int secondId)
    {
        const QStringList columns
            = QStringList{QStringLiteral("first_id"), QStringLiteral("second_id")} + attributeColumns(table);
        const QVariantList attributes = attributeValues(table, *record.relation, true);
        QSqlQuery& query = statement(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(escape(table.name), columns.join(QStringLiteral(", ")), SqlRunner::placeholders(columns.size())));
        SqlRunner::rerun(query, QVariantList{firstId, secondId} + attributes);
        noteRelation(EntitySignalHub::Linked, storedRecord(table, *record.relation, firstId, secondId, attributes));
    }

    QMap<db::EntityType, QList<int>> finalIds(const QList<Item>& items) const
    {
        QMap<db::EntityType, QList<int>> out;
        for (const Item& item : items)
            out[item.entity->getType()] << idMap.value(item.entity->getType()).value(item.oldId, item.oldId);
        return out;
    }

    void write()
    {
        insertEntities();
        updateEntities();
        removeEntities();
        removeRelations();
        moveRelations();
        insertRelations();
        addBatches(finalIds(inserts), {EntitySignalHub::Persisted});
        addBatches(finalIds(updates), {EntitySignalHub::Updated});
    }

    // Once committed: the objects take their stored ids and values.
    void applyToObjects()
    {
        for (const Item& item : inserts) {
            item.entity->setId(idMap.value(item.entity->getType()).value(item.oldId));
            item.entity->setPersistent(true);
        }
        for (const Load& load : loads)
            load.target->loadFieldValue(load.slot, load.value);
        for (const Item& item : inserts + updates)
            item.entity->clearDirty();
        for (const Item& item : removals)
            item.entity->setRemoved(true);
    }

    EntitySignalHub::Commit hubCommit() const
    {
        EntitySignalHub::Commit commit;
        commit.entities = batches;
        QMap<QPair<int, int>, int> batchOf;
        for (const RelationChange& change : relationChanges) {
            for (int kind : {int(EntitySignalHub::Linked), int(EntitySignalHub::Unlinked),
                             int(EntitySignalHub::RelationHistoricChanged), int(EntitySignalHub::Moved)}) {
                if (!(change.kind & kind))
                    continue;
                const QPair<int, int> key{kind, int(change.record.relation->getType())};
                if (!batchOf.contains(key)) {
                    batchOf.insert(key, commit.relations.size());
                    commit.relations << EntitySignalHub::RelationBatch{kind, change.record.relation->getType(), {}};
                }
                commit.relations[batchOf.value(key)].relations << change.record;
            }
        }
        return commit;
    }

    void emitSignals(const common::DataSet& set, const std::shared_ptr<common::SignalTag>& tag)
    {
        using R = SignalProxyRegistry;
        auto& proxies = store.proxies();
        // A change of a derived class is also one of each base class.
        const auto forTypes = [&](db::EntityType type, auto&& fn) {
            const auto* cls = mapping.entityClass(int(type));
            for (int t : ancestry(cls ? cls->descriptor : nullptr))
                fn(static_cast<db::EntityType>(t));
        };
        const auto emitEntities = [&](R::EntitySignal kind, const QList<Item>& items) {
            QMap<db::EntityType, QList<EntityPtr>> byType;
            for (const Item& item : items)
                byType[item.entity->getType()] << item.entity;
            for (auto it = byType.begin(); it != byType.end(); ++it)
                forTypes(it.key(), [&](db::EntityType t) {
                    if (auto proxy = proxies.existingEntityProxy(kind, t))
                        proxy->emitDirectSignal(it.value(), tag);
                });
        };
        const auto emitIds = [&](R::IdSignal kind, const QMap<db::EntityType, QList<int>>& ids) {
            for (auto it = ids.begin(); it != ids.end(); ++it)
                forTypes(it.key(), [&](db::EntityType t) {
                    if (auto proxy = proxies.existingIdProxy(kind, t))
                        proxy->emitDirectSignal(it.value(), tag);
                });
        };
        emitEntities(R::EntitySignal::Persisting, inserts);
        emitEntities(R::EntitySignal::Updating, updates);
        QMap<db::EntityType, QList<int>> removing = removedIds;
        for (auto it = closedIds.begin(); it != closedIds.end(); ++it)
            removing[it.key()] += it.value();
        emitIds(R::IdSignal::Removing, removing);
        emitIds(R::IdSignal::Persisted, finalIds(inserts));
        emitIds(R::IdSignal::Updated, finalIds(updates));
        emitIds(R::IdSignal::Removed, removing);
        emitIds(R::IdSignal::HistoricChanged, closedIds);
        QMap<db::EntityType, QList<int>> changedRelations;
        for (auto it = relationsChanged.begin(); it != relationsChanged.end(); ++it)
            changedRelations.insert(it.key(), it.value().values());
        emitIds(R::IdSignal::RelationsChanged, changedRelations);
        emitRelationSignals(set, tag);
    }

    void emitRelationSignals(const common::DataSet& set, const std::shared_ptr<common::SignalTag>& tag)
    {
        using R = SignalProxyRegistry;
        auto& proxies = store.proxies();
        const auto data = [&](const RelationWithKeys& r) {
            return common::RelationSignalProxy::Data{set.getEntity(r.relation->getFirstType(), r.firstId),
                                                     set.getEntity(r.relation->getSecondType(), r.secondId),
                                                     r.relation};
        };
        const QList<QPair<int, R::RelationSignal>> kinds
            = {{EntitySignalHub::Linked, R::RelationSignal::Linked},
               {EntitySignalHub::Unlinked, R::RelationSignal::Unlinked},
               {EntitySignalHub::RelationHistoricChanged, R::RelationSignal::HistoricChanged}};
        for (const RelationChange& change : relationChanges) {
            const auto type = change.record.relation->getType();
            for (const auto& kind : kinds) {
                if (change.kind & kind.first) {
                    if (auto proxy = proxies.existingRelationProxy(kind.second, type))
                        proxy->emitDirectSignal({data(change.record)}, tag);
                }
            }
            if (auto proxy = proxies.existingRelationProxy(R::RelationSignal::Changed, type)) {
                common::RelationSignalProxy::Data none;
                QPair<common::RelationSignalProxy::Data, common::RelationSignalProxy::Data> pair{none, none};
                if (change.kind & EntitySignalHub::Linked)
                    pair.second = data(change.record);
                else if (change.kind & EntitySignalHub::Unlinked)
                    pair.first = data(change.record);
                else if (const auto* old = change.record.getOldRelation())
                    pair = {data(*old), data(change.record)};
                proxy->emitDirectChangeSignal({pair}, tag);
            }
        }
    }
};

DataSetPersister::DataSetPersister(StoreEntityService& store) : _store(store) {}

DataSetPersister::~DataSetPersister() = default;

QMap<db::EntityType, QMap<int, int>> DataSetPersister::persist(const std::shared_ptr<common::DataSet>& dataSet)
{
    return persist(dataSet, Options());
}

QMap<db::EntityType, QMap<int, int>> DataSetPersister::persist(const std::shared_ptr<common::DataSet>& dataSet,
                                                               const Options& options)
{
    if (!dataSet)
        return {};
    auto run = std::make_shared<Run>(_store, options);
    run->classify(*dataSet);
    dataSet->invokePersistingHandlers(run->aboutToBeStored());

    Transaction transaction(_store.transactions());
    run->db = _store.connections().database();
    run->write();
    run->statements.clear();
    const auto tag = _store.currentSignalTag();
    _store.transactions().afterCommit([run, dataSet, tag] {
        run->applyToObjects();
        dataSet->invokePersistedHandlers(run->idMap);
        run->emitSignals(*dataSet, tag);
        if (auto* hub = run->store.hub())
            hub->publish(run->hubCommit());
    });
    transaction.commit();
    return run->idMap;
}

} // namespace sarvik::backend
