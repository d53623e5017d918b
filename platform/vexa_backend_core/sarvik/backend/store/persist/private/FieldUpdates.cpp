/*
 * Sets single columns on many entities with as few statements as the values allow. Each field
 * change is cut into chunks of ids, and within a chunk the ids sharing a stored value are grouped
 * into one UPDATE. The number of changed rows then decides whether the ids that were really set
 * must be read back. Those ids are collected per type in fieldChangedIds.
 */
#include "sarvik/backend/store/persist/private/FieldUpdates.h"

#include "sarvik/backend/store/StoreParts.h"
#include "sarvik/backend/store/persist/private/PersistRun.h"
#include "sarvik/backend/store/sql/EntityReader.h"
#include "sarvik/backend/store/sql/SqlPredicateCompiler.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/db/Entity.h"

#include "qorb/db/EntityDescriptor.h"

#include <algorithm>

namespace sarvik::backend {

namespace {

// Ids that are given one value are set by one statement.
struct ValueGroup
{
    QVariant stored;
    QVariantList ids;
};

QVariantList& idsOf(QList<ValueGroup>& groups, const QVariant& stored)
{
    // A linear search by equality: ids 3, 5 and 9 with the values A, B and A give two groups, {3,
    // 9} and {5}, and so two statements.
    for (ValueGroup& group : groups) {
        if (group.stored == stored)
            return group.ids;
    }
    groups.append({stored, {}});
    return groups.last().ids;
}

} // namespace

// The update carries the condition on current entities itself, so that its
// count of changed rows tells whether every id was one: only when it falls
// short are the current ones among them read.
void FieldUpdates::write()
{
    for (const PersistRun::FieldChange& change : qAsConst(_run.fieldChanges)) {
        const auto& table = *change.cls->table;
        const QString name = _run.escape(table.name);
        // Three arguments fill the first three markers and leave %4 open, which is filled for each
        // group with its own number of placeholders.
        const QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 AND id IN (%4)")
                                .arg(name, _run.escape(table.columns.at(change.slot->column).name),
                                     SqlPredicateCompiler::currentEntityCondition(_run.db, name, *change.cls));
        // A reference into the run's map, so several changes of one type add to the same list.
        QList<int>& stored = _run.fieldChangedIds[change.type];
        SqlRunner::forChunks(change.values.keys(), [&](const QVariantList& chunk) {
            QList<ValueGroup> groups;
            for (const QVariant& id : chunk) {
                QVariant value;
                // Ids whose value storedValue() declines join no group and are not written.
                if (_run.storedValue(*change.slot, change.values.value(id.toInt()), true, false, value))
                    idsOf(groups, value) << id;
            }
            QList<int> set;
            for (const ValueGroup& group : qAsConst(groups)) {
                const QVariantList ids = SqlRunner::padded(group.ids);
                QSqlQuery& query = _run.statement(sql.arg(SqlRunner::placeholders(ids.size())));
                SqlRunner::rerun(query, QVariantList{group.stored} + ids);
                const int changed = query.numRowsAffected();
                // Compared with group.ids and not with the padded list, whose size need not be the
                // number of ids asked for.
                if (changed == group.ids.size()) {
                    for (const QVariant& id : group.ids)
                        set << id.toInt();
                    continue;
                }
                // For ids 3, 5 and 9 of which 9 is no longer current, two rows change and the read
                // gives 3 and 5. The counts agree, so 9 is passed over without an error. If the
                // read gave another number, the reported ids would not match the rows written, and
                // the save fails.
                const common::Predicate listed(common::Predicate::InList, db::Entity::Id, ids);
                const QList<int> current =
                    _run.parts.reader.getIds(change.type, listed, common::EntityQueryMethod::Current);
                if (current.size() != changed)
                    throw common::APIException(common::APIException::InvalidData,
                                               QStringLiteral("Some of the %1 entities are no longer stored")
                                                   .arg(change.cls->descriptor->getName()));
                set << current;
            }
            // The groups were handled value by value, which mixes the ids; sorting restores
            // ascending order within the chunk.
            std::sort(set.begin(), set.end());
            stored << set;
        });
        // The lookup above created an entry even if nothing was set; without this the type would
        // appear as changed with no ids.
        if (stored.isEmpty())
            _run.fieldChangedIds.remove(change.type);
    }
}

} // namespace sarvik::backend
