/*
 * Writes each new entity of the run as one row and records the id the database gave it. The
 * statement text is built once per entity class and reused, while the values are gathered anew for
 * each entity in the same column order. The ids go into the run's maps, from which the objects are
 * updated after the save.
 */
#include "sarvik/backend/store/persist/private/EntityInserts.h"

#include "sarvik/backend/store/StoreParts.h"
#include "sarvik/backend/store/persist/private/PersistRun.h"
#include "sarvik/backend/store/sql/SqlDialect.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/StatementTexts.h"
#include "sarvik/common/APIException.h"
#include "sarvik/db/Entity.h"

namespace sarvik::backend {

QString EntityInserts::insertSql(const StoreMapping::EntityClass& cls) const
{
    // The column order here is a contract with write(): entity_type first, then the bindings in
    // their order. A class with three bindings gets four columns and four placeholders.
    return _run.parts.statementTexts.get(StatementTexts::EntityInsert, &cls, _run.db, [&] {
        QStringList columns{QStringLiteral("entity_type")};
        for (const StoreMapping::Slot& slot : cls.bindings)
            columns << _run.escape(cls.table->columns.at(slot.column).name);
        QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(_run.escape(cls.table->name), columns.join(QStringLiteral(", ")),
                               SqlRunner::placeholders(columns.size()));
        if (SqlDialect::of(_run.db).insertReturnsId())
            sql += QStringLiteral(" RETURNING id");
        return sql;
    });
}

void EntityInserts::write()
{
    const bool returning = SqlDialect::of(_run.db).insertReturnsId();
    for (const PersistRun::Item& item : qAsConst(_run.inserts)) {
        const auto& cls = *item.cls;
        QVariantList values{int(item.entity->getType())};
        values.reserve(cls.bindings.size() + 1);
        for (const StoreMapping::Slot& slot : cls.bindings) {
            QVariant value;
            bool substituted = false;
            _run.storedValue(slot, *item.entity, true, true, value, &substituted);
            // The value is appended whatever storedValue() returns, since a skipped one would
            // shift all later values to the wrong columns.
            values << value;
            // The object itself is left alone for now; the substituted value reaches it through
            // the run's loads once the save has succeeded.
            if (substituted)
                _run.rememberLoad(item.entity, slot, value);
        }
        QSqlQuery& query = _run.statement(insertSql(cls));
        SqlRunner::rerun(query, values);
        // A dialect that returns ids gives a result row to read; the others are asked for the last
        // inserted id. A missing row becomes 0 and fails the check below.
        const int id = returning ? (query.next() ? query.value(0).toInt() : 0) : query.lastInsertId().toInt();
        if (id <= 0)
            throw common::APIException(common::APIException::InvalidOperation,
                                       QStringLiteral("The database gave no id"));
        _run.newIds.insert({cls.table, item.oldId}, id);
        _run.idMap[item.entity->getType()].insert(item.oldId, id);
    }
}

} // namespace sarvik::backend
