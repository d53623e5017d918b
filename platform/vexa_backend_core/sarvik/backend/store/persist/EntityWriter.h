#pragma once

#include "vexa_backend_core_export.h"

#include "sarvik/common/IEntityService.h"
#include "sarvik/common/RelationWithKeys.h"

#include <QDateTime>
#include <QMap>

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

struct StoreParts;

// The store's writes: a data set, or one change of the entity service's
// (entities saved or removed, a relation linked, moved or unlinked), each
// saved by DataSetPersister in one transaction.
class VEXA_BACKEND_CORE_EXPORT EntityWriter
{
public:
    using EntityPtr = common::IEntityService::EntityPtr;
    using EntityList = common::IEntityService::EntityList;
    using RelationPtr = common::IEntityService::RelationPtr;
    using EntityRelationList = common::IEntityService::EntityRelationList;

    explicit EntityWriter(const StoreParts& parts);

    // As StoreEntityService tells of each.
    QMap<db::EntityType, QMap<int, int>> persistDataSet(const std::shared_ptr<common::DataSet>& dataSet);
    QList<int> updateField(db::EntityType type, const common::Field& field, const QMap<int, QVariant>& values);
    // New entities inserted, stored ones updated; their ids, still temporary
    // while an outer transaction runs.
    QList<int> persistAll(const EntityList& entities);
    // Historic entities are closed unless forced.
    void remove(const EntityPtr& entity, bool force);
    // The stored fields back into the entity, which is then clean.
    void revert(db::EntityType type, const EntityPtr& entity);
    void link(db::HandleType handle, const EntityPtr& owner, const EntityPtr& related, const RelationPtr& relation);
    void linkAll(db::HandleType handle, const EntityList& owners, const EntityRelationList& related);
    void unlink(db::HandleType handle, const EntityPtr& owner, const EntityPtr& related, const RelationPtr& relation,
                bool force, const QDateTime& at);
    void relink(db::HandleType handle, const EntityPtr& owner, const EntityPtr& oldRelated, const EntityPtr& newRelated,
                const RelationPtr& oldRelation, const RelationPtr& newRelation);
    // Every current record of the handle around the owner.
    void clear(db::HandleType handle, const EntityPtr& owner);

private:
    QMap<db::EntityType, QMap<int, int>> persistWith(const std::shared_ptr<common::DataSet>& dataSet, bool forceRemove,
                                                     const QDateTime& at = QDateTime());
    common::RelationWithKeys relationRecord(db::HandleType handle, const EntityPtr& owner, const EntityPtr& related,
                                            const RelationPtr& relation) const;

    const StoreParts& _parts;
};

} // namespace sarvik::backend
