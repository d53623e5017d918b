/*
 * Removes the run's stored entities, class by class, either by ending their validity or by
 * deleting their rows. A deletion runs in a fixed order: batches for the hub, then the relations,
 * then the entities. The ids end up in closedIds or removedIds, which the signals sent after the
 * save are built from.
 */
#include "sarvik/backend/store/persist/private/EntityRemovals.h"

#include "sarvik/backend/store/StoreParts.h"
#include "sarvik/backend/store/persist/private/PersistRun.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/db/Entity.h"

namespace sarvik::backend {

void EntityRemovals::write()
{
    QMap<const StoreMapping::EntityClass*, QList<int>> byClass;
    for (const PersistRun::Item& item : qAsConst(_run.removals))
        byClass[item.cls] << item.oldId;
    for (auto it = byClass.begin(); it != byClass.end(); ++it) {
        const auto& cls = *it.key();
        const auto type = static_cast<db::EntityType>(cls.descriptor->getTypeId());
        // Closing keeps the row and its relations, so nothing below applies to these ids. A forced
        // removal sends historic classes down the deleting path too.
        if (cls.historic && !_run.options.forceRemove) {
            close(cls, it.value());
            _run.closedIds[type] += it.value();
            continue;
        }
        // Must run while the rows still exist, because the batches hold snapshots of them.
        _run.addBatches({{type, it.value()}}, {EntitySignalHub::Removing, EntitySignalHub::Removed}, true);
        // Read before the rows go: their foreign keys delete the relations with them.
        removeRelationsOf(*cls.table, it.value());
        for (const int id : qAsConst(it.value()))
            _run.deletedRows.insert({cls.table, id});
        SqlRunner::forChunks(it.value(), [&](const QVariantList& chunk) {
            SqlRunner::run(_run.db,
                           QStringLiteral("DELETE FROM %1 WHERE id IN (%2)")
                               .arg(_run.escape(cls.table->name), SqlRunner::placeholders(chunk.size())),
                           chunk);
        });
        _run.removedIds[type] += it.value();
    }
    // Closed rows are still stored, so one call after the loop can cover all classes. They are
    // announced as removed and also as historically changed.
    _run.addBatches(_run.closedIds,
                    {EntitySignalHub::Removing, EntitySignalHub::Removed, EntitySignalHub::HistoricChanged}, true);
}

void EntityRemovals::close(const StoreMapping::EntityClass& cls, const QList<int>& ids)
{
    // The slot number is the same for all historic classes, but the column behind it is looked up
    // in each class's own bindings.
    const int endSlot = PersistRun::HistoricValidToSlot;
    const QString column = _run.escape(cls.table->columns.at(cls.slotAt(endSlot)->column).name);
    SqlRunner::forChunks(ids, [&](const QVariantList& chunk) {
        // The IS NULL condition keeps an end that is already stored, so closing an entity twice
        // does not move its end. The end time is bound first and the ids after it, as the
        // placeholders stand in the text.
        SqlRunner::run(_run.db,
                       QStringLiteral("UPDATE %1 SET %2 = ? WHERE id IN (%3) AND %2 IS NULL")
                           .arg(_run.escape(cls.table->name), column, SqlRunner::placeholders(chunk.size())),
                       QVariantList{_run.now.toMSecsSinceEpoch()} + chunk);
    });
    // Mirrors the statement in the objects: those without a valid end get the same time, but only
    // when the loads are applied after the save. The removals hold entities of all classes, hence
    // the comparison with cls.
    for (const PersistRun::Item& item : qAsConst(_run.removals)) {
        if (item.cls == &cls && !item.entity->fieldValueAt(endSlot).toDateTime().isValid())
            _run.loads << PersistRun::Load{item.entity, endSlot, _run.now};
    }
}

// A removed entity takes its relations along.
void EntityRemovals::removeRelationsOf(const StoreMapping::EntityTable& table, const QList<int>& ids)
{
    const QSqlDatabase& db = _run.db;
    for (const auto* relation : _run.mapping.relationTables()) {
        // Each relation table is checked from both ends, as the removed entity may stand on
        // either. If a relation joins two removed entities of the same table, the pass over
        // first_id deletes it and the pass over second_id no longer finds it, so it is noted once.
        for (const bool first : {true, false}) {
            const auto* side = first ? relation->first : relation->second;
            if (!side || side->table != &table)
                continue;
            const QString column = first ? QStringLiteral("first_id") : QStringLiteral("second_id");
            SqlRunner::forChunks(ids, [&](const QVariantList& chunk) {
                const QString where =
                    QStringLiteral(" WHERE %1 IN (%2)").arg(column, SqlRunner::placeholders(chunk.size()));
                QSqlQuery rows =
                    SqlRunner::run(db,
                                   QStringLiteral("SELECT %1 FROM %2 r")
                                           .arg(EntityLoader::relationColumns(db, *relation, QStringLiteral("r")),
                                                _run.escape(relation->name))
                                       + where,
                                   chunk);
                // The relations are noted from the rows before the DELETE with the same condition
                // takes them away; afterwards there would be nothing left to report as unlinked.
                while (rows.next())
                    _run.noteRelation(EntitySignalHub::Unlinked, _run.parts.loader.readRelation(rows, 0, *relation));
                SqlRunner::run(db, QStringLiteral("DELETE FROM %1").arg(_run.escape(relation->name)) + where, chunk);
            });
        }
    }
}

} // namespace sarvik::backend
