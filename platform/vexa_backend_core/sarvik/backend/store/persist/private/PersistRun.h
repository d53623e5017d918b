#pragma once

#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/store/persist/DataSetPersister.h"
#include "sarvik/backend/store/sql/EntityLoader.h"
#include "sarvik/backend/store/sql/StoreMapping.h"
#include "sarvik/common/RelationWithKeys.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace sarvik::db {
class EntityFieldStore;
}

namespace sarvik::backend {

struct StoreParts;

// One save in progress, shared by its steps: what the data set asks for
// (sorted into inserts, updates, removals and relation changes), what has
// been written so far, and what is applied and announced once committed.
class PersistRun
{
public:
    using EntityPtr = std::shared_ptr<db::Entity>;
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
        common::RelationWithKeys record;
    };
    // One field of stored entities set without their objects (FieldUpdates):
    // the value each id is given.
    struct FieldChange
    {
        db::EntityType type{};
        const StoreMapping::EntityClass* cls = nullptr;
        const StoreMapping::Slot* slot = nullptr;
        QMap<int, QVariant> values;
    };

    static constexpr int HistoricValidFromSlot = 0;
    static constexpr int HistoricValidToSlot = 1;

    // Sorts the data set's contents; throws APIException(InvalidData) for a
    // type the store does not know.
    PersistRun(const StoreParts& parts, const DataSetPersister::Options& options, const common::DataSet& dataSet);

    // The temporary and stored ids about to be written, for the persisting handlers.
    QMap<db::EntityType, QList<int>> aboutToBeStored() const;
    // The ids the items have once stored.
    QMap<db::EntityType, QList<int>> finalIds(const QList<Item>& items) const;
    // Of the updated entities, objects and field changes alike.
    QMap<db::EntityType, QList<int>> updatedIds() const;

    QString escape(const QString& name) const;
    // Prepared once per connection, taken for the save.
    QSqlQuery& statement(const QString& sql);
    // Gives the statements back to the connection's cache.
    void releaseStatements();

    // A slot value as it is written; false when it must not be written.
    // substituted tells that the stored value is not the object's.
    bool storedValue(const StoreMapping::Slot& slot, const db::EntityFieldStore& source, bool isEntity, bool inserting,
                     QVariant& out, bool* substituted = nullptr) const;
    bool storedValue(const StoreMapping::Slot& slot, QVariant value, bool isEntity, bool inserting, QVariant& out,
                     bool* substituted = nullptr) const;
    void rememberLoad(const std::shared_ptr<db::EntityFieldStore>& target, const StoreMapping::Slot& slot,
                      const QVariant& stored);
    void noteRelation(int kind, const common::RelationWithKeys& record);
    void noteRelation(int kind, const EntityLoader::RelationRow& row);
    // Snapshots of stored rows for the hub, by type; only types someone listens to.
    // Removals keep theirs for the change log as well.
    void addBatches(const QMap<db::EntityType, QList<int>>& idsByType, const QList<int>& kinds, bool removal = false);
    // The save's rows of the change log, written with its transaction.
    void logChanges();

    const StoreParts& parts;
    const StoreMapping& mapping;
    const DataSetPersister::Options options;
    // Start of new validities and end of closed ones.
    const QDateTime now;
    QSqlDatabase db;

    QList<Item> inserts, updates, removals;
    QList<common::RelationWithKeys> relationRemovals, relationMoves, relationInserts;
    QList<FieldChange> fieldChanges;

    QHash<QPair<const StoreMapping::EntityTable*, int>, int> newIds;
    // The rows deleted with their relations, so that removing one of those relations again is no fault.
    QSet<QPair<const StoreMapping::EntityTable*, int>> deletedRows;
    QMap<db::EntityType, QMap<int, int>> idMap;
    QList<Load> loads;
    QMap<db::EntityType, QList<int>> removedIds, closedIds;
    QMap<db::EntityType, QList<int>> fieldChangedIds; // the field changes' stored ids
    QMap<db::EntityType, QSet<int>> relationsChanged;
    QList<EntitySignalHub::EntityBatch> batches;
    QMap<db::EntityType, QList<EntityPtr>> removalSnapshots;
    QList<RelationChange> relationChanges;

private:
    const StoreMapping::EntityClass& classOf(const EntityPtr& entity) const;
    void classify(const common::DataSet& set);

    QHash<QString, QSqlQuery> _statements;
};

} // namespace sarvik::backend
