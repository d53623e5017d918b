/*
 * Writes the run's changed entities back to their rows, one UPDATE per entity with only the
 * columns that need it. The statement text depends on which fields are dirty, so it is put
 * together for each entity.
 */
#include "sarvik/backend/store/persist/private/EntityUpdates.h"

#include "sarvik/backend/store/persist/private/PersistRun.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/common/APIException.h"
#include "sarvik/db/Entity.h"

namespace sarvik::backend {

void EntityUpdates::write()
{
    for (const PersistRun::Item& item : qAsConst(_run.updates)) {
        const auto& cls = *item.cls;
        // An entity without dirty marks is written in full. With two dirty fields out of five, the
        // statement sets two columns and binds three values, the id being the last.
        const bool all = !item.entity->hasDirtyFields();
        QStringList assignments;
        QVariantList values;
        for (const StoreMapping::Slot& slot : cls.bindings) {
            QVariant value;
            bool substituted = false;
            if ((all || item.entity->isFieldDirty(slot.slot))
                && _run.storedValue(slot, *item.entity, true, false, value, &substituted)) {
                assignments << _run.escape(cls.table->columns.at(slot.column).name) + QStringLiteral(" = ?");
                values << value;
                if (substituted)
                    _run.rememberLoad(item.entity, slot, value);
            }
        }
        // The id maps to itself, and this is done before the check for assignments, so the
        // persisted handlers find the entity even when no column was written.
        _run.idMap[item.entity->getType()].insert(item.oldId, item.oldId);
        if (assignments.isEmpty())
            continue;
        values << item.oldId;
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE id = ?")
                                .arg(_run.escape(cls.table->name), assignments.join(QStringLiteral(", ")));
        QSqlQuery& query = _run.statement(sql);
        SqlRunner::rerun(query, values);
        // No row matched the id, so the entity has gone since it was read; the exception ends the
        // save.
        if (query.numRowsAffected() == 0)
            throw common::APIException(
                common::APIException::InvalidData,
                QStringLiteral("%1 %2 is no longer stored").arg(item.entity->getTypeName()).arg(item.oldId));
    }
}

} // namespace sarvik::backend
