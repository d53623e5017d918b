#include "sarvik/backend/store/persist/private/RelationChanges.h"

#include "sarvik/backend/store/BackendCoreLogging.h"
#include "sarvik/backend/store/StoreParts.h"
#include "sarvik/backend/store/persist/private/PersistRun.h"
#include "sarvik/backend/store/sql/SchemaManager.h"
#include "sarvik/backend/store/sql/SqlDialect.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/SqlValueCodec.h"
#include "sarvik/backend/store/sql/StatementTexts.h"
#include "sarvik/common/APIException.h"
#include "sarvik/db/IHistoric.h"
#include "sarvik/db/RelationType.h"
#include "sarvik/db/Relation.h"

#include <QLoggingCategory>
#include <QSqlError>

namespace sarvik::backend {

using common::APIException;
using common::RelationWithKeys;

void RelationChanges::write()
{
    for (const auto& record : qAsConst(_run.relationRemovals))
        remove(record);
    for (const auto& record : qAsConst(_run.relationMoves))
        move(record);
    for (const auto& record : qAsConst(_run.relationInserts)) {
        const auto& table = tableOf(record);
        insert(table, record, resolve(*table.first, record.firstId), resolve(*table.second, record.secondId));
    }
    checkSharedEnds();
}

void RelationChanges::remove(const RelationWithKeys& record)
{
    const auto& table = tableOf(record);
    if (record.firstId <= 0 || record.secondId <= 0)
        return; // never stored
    if (_run.deletedRows.contains({table.first->table, record.firstId})
        || _run.deletedRows.contains({table.second->table, record.secondId}))
        return; // deleted with its entity
    const int row = findRow(table, record.firstId, record.secondId, *record.relation);
    if (row == 0) {
        qCWarning(lcVexaBackendCore) << "Removing a relation that is not stored:" << table.name << record.firstId
                                     << record.secondId;
        return;
    }
    if (table.historic && !_run.options.forceRemove) {
        close(table, row, record, true);
    } else {
        SqlRunner::run(_run.db, QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(_run.escape(table.name)), {row});
        _run.noteRelation(EntitySignalHub::Unlinked,
                          RelationWithKeys(record.relation->clone(), record.firstId, record.secondId));
    }
}

void RelationChanges::close(const StoreMapping::RelationTable& table, int row, const RelationWithKeys& record,
                            bool announce)
{
    const int endSlot = PersistRun::HistoricValidToSlot;
    const QString column = _run.escape(table.columns.at(table.slotAt(endSlot)->column).name);
    SqlRunner::run(
        _run.db,
        QStringLiteral("UPDATE %1 SET %2 = ? WHERE id = ? AND %2 IS NULL").arg(_run.escape(table.name), column),
        {_run.now.toMSecsSinceEpoch(), row});
    if (!announce)
        return;
    auto closed = record.relation->clone();
    closed->loadFieldValue(endSlot, _run.now);
    _run.noteRelation(EntitySignalHub::Unlinked | EntitySignalHub::RelationHistoricChanged,
                      RelationWithKeys(closed, record.firstId, record.secondId));
}

bool RelationChanges::isHolderChange(const StoreMapping::RelationTable& table, int oldFirstId, int oldSecondId,
                                     int firstId, int secondId) const
{
    return table.historic && !_run.options.forceRemove
        && table.descriptor->getTypeId() == int(db::RelationType::CardUserRelation)
        && (firstId != oldFirstId || secondId != oldSecondId);
}

void RelationChanges::move(const RelationWithKeys& record)
{
    const auto& table = tableOf(record);
    const int firstId = resolve(*table.first, record.firstId);
    const int secondId = resolve(*table.second, record.secondId);
    const RelationWithKeys& old = record.getOldRelation() ? *record.getOldRelation() : record;
    const int row = old.relation && old.firstId > 0 && old.secondId > 0
        ? findRow(table, old.firstId, old.secondId, *old.relation)
        : 0;
    if (row == 0) {
        insert(table, record, firstId, secondId);
        return;
    }
    // A card's holders are its history: handing it to another holder ends
    // the old holder's span and starts the new one's, as an unlink and a link.
    if (isHolderChange(table, old.firstId, old.secondId, firstId, secondId)) {
        close(table, row, old, true);
        auto started = record.relation->clone();
        started->loadFieldValue(PersistRun::HistoricValidFromSlot, QVariant());
        started->loadFieldValue(PersistRun::HistoricValidToSlot, QVariant());
        insert(table, RelationWithKeys(started, record.firstId, record.secondId), firstId, secondId);
        return;
    }
    const QVariantList attributes = attributeValues(table, *record.relation, false);
    QStringList assignments{QStringLiteral("first_id = ?"), QStringLiteral("second_id = ?")};
    for (const QString& column : attributeColumns(table))
        assignments << column + QStringLiteral(" = ?");
    QSqlQuery& query = _run.statement(QStringLiteral("UPDATE %1 SET %2 WHERE id = ?")
                                          .arg(_run.escape(table.name), assignments.join(QStringLiteral(", "))));
    writeRow(table, query, QVariantList{firstId, secondId} + attributes + QVariantList{row});
    RelationWithKeys moved = storedRecord(table, *record.relation, firstId, secondId, attributes);
    moved.setOldRelation(RelationWithKeys(old.relation ? old.relation->clone() : nullptr, old.firstId, old.secondId));
    _run.noteRelation(EntitySignalHub::Moved, moved);
}

void RelationChanges::insert(const StoreMapping::RelationTable& table, const RelationWithKeys& record, int firstId,
                             int secondId)
{
    _run.noteRelation(EntitySignalHub::Linked, write(table, *record.relation, firstId, secondId));
}

RelationWithKeys RelationChanges::write(const StoreMapping::RelationTable& table, const db::Relation& relation,
                                        int firstId, int secondId)
{
    const QString sql = _run.parts.statementTexts.get(StatementTexts::RelationInsert, &table, _run.db, [&] {
        const QStringList columns =
            QStringList{QStringLiteral("first_id"), QStringLiteral("second_id")} + attributeColumns(table);
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(_run.escape(table.name), columns.join(QStringLiteral(", ")), SqlRunner::placeholders(columns.size()));
    });
    const QVariantList attributes = attributeValues(table, relation, true);
    QSqlQuery& query = _run.statement(sql);
    writeRow(table, query, QVariantList{firstId, secondId} + attributes);
    return storedRecord(table, relation, firstId, secondId, attributes);
}

// values start with the row's first and second id.
void RelationChanges::writeRow(const StoreMapping::RelationTable& table, QSqlQuery& query, const QVariantList& values)
{
    const int firstId = values.at(0).toInt();
    const int secondId = values.at(1).toInt();
    try {
        SqlRunner::rerun(query, values);
    } catch (const APIException&) {
        if (SqlDialect::of(_run.db).isForeignKeyViolation(query.lastError()))
            refuseMissingEnd(table, query.lastError(), firstId, secondId);
        throw;
    }
    for (const bool first : {true, false}) {
        const auto& side = first ? *table.first : *table.second;
        if (side.descriptor != side.table->root)
            _sharedEnds[{&table, first}] << (first ? firstId : secondId);
    }
}

// SQLite does not name the violated key, and its transaction goes on: the
// ends are looked up. PostgreSQL names the key.
void RelationChanges::refuseMissingEnd(const StoreMapping::RelationTable& table, const QSqlError& error, int firstId,
                                       int secondId) const
{
    const QString firstKey = SchemaManager::foreignKeyName(table.name, QStringLiteral("first_id"));
    const bool first = SqlDialect::of(_run.db).isSQLite()
        ? !isStored(*table.first, firstId)
        : error.databaseText().contains(QLatin1Char('"') + firstKey + QLatin1Char('"'));
    refuse(table, first, first ? firstId : secondId);
}

// The key of an end whose class shares its table with other classes holds
// for a row of any of them: the class is checked here.
void RelationChanges::checkSharedEnds() const
{
    for (auto it = _sharedEnds.cbegin(); it != _sharedEnds.cend(); ++it) {
        const bool first = it.key().second;
        const auto& side = first ? *it.key().first->first : *it.key().first->second;
        QSet<int> found;
        SqlRunner::forChunks(it.value(), [&](const QVariantList& chunk) {
            const QString sql = QStringLiteral("SELECT id FROM %1 WHERE id IN (%2) AND entity_type IN (%3)")
                                    .arg(_run.escape(side.table->name), SqlRunner::placeholders(chunk.size()),
                                         SqlRunner::placeholders(side.typeIds.size()));
            QSqlQuery query = SqlRunner::run(_run.db, sql, chunk + side.typeIds);
            while (query.next())
                found << query.value(0).toInt();
        });
        for (const int id : it.value()) {
            if (!found.contains(id))
                refuse(*it.key().first, first, id);
        }
    }
}

void RelationChanges::refuse(const StoreMapping::RelationTable& table, bool first, int id) const
{
    const auto& side = first ? *table.first : *table.second;
    throw APIException(APIException::InvalidData,
                       QStringLiteral("The relation %1 cannot be stored: its %2 end, %3 %4, does not exist")
                           .arg(table.descriptor->getName(), first ? QStringLiteral("first") : QStringLiteral("second"),
                                side.descriptor->getName(), QString::number(id)));
}

bool RelationChanges::isStored(const StoreMapping::EntityClass& side, int id) const
{
    QSqlQuery query = SqlRunner::run(
        _run.db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = ?").arg(_run.escape(side.table->name)), {id});
    return query.next() && query.value(0).toInt() > 0;
}

const StoreMapping::RelationTable& RelationChanges::tableOf(const RelationWithKeys& record) const
{
    const auto* table = record.relation ? _run.mapping.relationTable(int(record.relation->getType())) : nullptr;
    if (!table || !table->first || !table->second)
        throw APIException(APIException::InvalidData, QStringLiteral("A relation of an unknown type cannot be stored"));
    return *table;
}

int RelationChanges::resolve(const StoreMapping::EntityClass& side, int id) const
{
    if (id > 0)
        return id;
    const int stored = _run.newIds.value({side.table, id});
    if (stored <= 0)
        throw APIException(
            APIException::InvalidData,
            QStringLiteral("A relation refers to a %1 that is not stored").arg(side.descriptor->getName()));
    return stored;
}

int RelationChanges::findRow(const StoreMapping::RelationTable& table, int firstId, int secondId,
                             const db::Relation& relation)
{
    const QSqlDatabase& db = _run.db;
    QSqlQuery query =
        SqlRunner::run(db,
                       QStringLiteral("SELECT %1 FROM %2 r WHERE r.first_id = ? AND r.second_id = ? ORDER BY r.id")
                           .arg(EntityLoader::relationColumns(db, table, QStringLiteral("r")), _run.escape(table.name)),
                       {firstId, secondId});
    QList<int> current;
    while (query.next()) {
        const auto row = _run.parts.loader.readRelation(query, 0, table);
        if (row.relation && *row.relation == relation)
            return row.rowId;
        const auto* historic = dynamic_cast<const db::IHistoric*>(row.relation.get());
        if (!historic || !historic->isHistoricEnded())
            current << row.rowId;
    }
    return current.size() == 1 ? current.first() : 0;
}

QVariantList RelationChanges::attributeValues(const StoreMapping::RelationTable& table, const db::Relation& relation,
                                              bool inserting) const
{
    QVariantList values;
    for (const StoreMapping::Slot& slot : table.bindings) {
        QVariant value;
        _run.storedValue(slot, relation, false, inserting, value);
        values << value;
    }
    return values;
}

QStringList RelationChanges::attributeColumns(const StoreMapping::RelationTable& table) const
{
    QStringList columns;
    for (const StoreMapping::Slot& slot : table.bindings)
        columns << _run.escape(table.columns.at(slot.column).name);
    return columns;
}

RelationWithKeys RelationChanges::storedRecord(const StoreMapping::RelationTable& table, const db::Relation& relation,
                                               int firstId, int secondId, const QVariantList& values) const
{
    auto copy = relation.clone();
    for (int i = 0; i < table.bindings.size(); ++i) {
        const StoreMapping::Slot& slot = table.bindings.at(i);
        copy->loadFieldValue(slot.slot, SqlValueCodec::fromStorage(slot.kind, slot.complexType, values.at(i)));
    }
    return RelationWithKeys(copy, firstId, secondId);
}

} // namespace sarvik::backend
