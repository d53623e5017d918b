/*
 * Writes single-column changes for many entities with as few statements as the values allow. For
 * each change and chunk of ids it asks the store which ids are current, turns their values into
 * the stored form and groups equal ones. It then runs one UPDATE per group, and the ids set are
 * collected in the run's fieldChangedIds.
 */
#include "sarvik/backend/FieldUpdates.h"

#include "sarvik/backend/PersistRun.h"
#include "sarvik/backend/SqlRunner.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/db/Entity.h"

#include "qorb/db/EntityDescriptor.h"

namespace sarvik::backend {

namespace {

// Ids that are given one value are set by one statement.
struct ValueGroup
{
    QVariant stored;
    QVariantList ids;
};

// Searches linearly and adds a group for a new value. With 1=A, 2=B, 3=A the groups are A:{1,3}
// and B:{2}, so two statements. The reference holds only until the next append.
QVariantList& idsOf(QList<ValueGroup>& groups, const QVariant& stored)
{
    for (ValueGroup& group : groups) {
        if (group.stored == stored)
            return group.ids;
    }
    groups.append({stored, {}});
    return groups.last().ids;
}

} // namespace

void FieldUpdates::write()
{
    for (const PersistRun::FieldChange& change : qAsConst(_run.fieldChanges)) {
        const auto& table = *change.cls->table;
        const QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE id IN (%3)")
                                .arg(_run.escape(table.name), _run.escape(table.columns.at(change.slot->column).name));
        QList<int>& stored = _run.fieldChangedIds[change.type];
        SqlRunner::forChunks(change.values.keys(), [&](const QVariantList& chunk) {
            QList<ValueGroup> groups;
            const common::Predicate listed(common::Predicate::InList, db::Entity::Id, SqlRunner::padded(chunk));
            // Ids that are missing or no longer current drop out here without an error.
            for (int id : _run.store.getIds(change.type, listed, common::EntityQueryMethod::Current)) {
                QVariant value;
                if (_run.storedValue(*change.slot, change.values.value(id), true, false, value)) {
                    idsOf(groups, value) << id;
                    stored << id;
                }
            }
            for (const ValueGroup& group : qAsConst(groups)) {
                const QVariantList ids = SqlRunner::padded(group.ids);
                QSqlQuery& query = _run.statement(sql.arg(SqlRunner::placeholders(ids.size())));
                SqlRunner::rerun(query, QVariantList{group.stored} + ids);
                // Compared with the ids before padding. Fewer rows mean that one vanished after
                // the lookup above.
                if (query.numRowsAffected() != group.ids.size())
                    throw common::APIException(common::APIException::InvalidData,
                                               QStringLiteral("Some of the %1 entities are no longer stored")
                                                   .arg(change.cls->descriptor->getName()));
            }
        });
        // The lookup by type created an entry, which must not stay when nothing was set.
        if (stored.isEmpty())
            _run.fieldChangedIds.remove(change.type);
    }
}

} // namespace sarvik::backend
