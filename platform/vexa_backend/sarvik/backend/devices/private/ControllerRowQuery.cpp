/*
 * Builds and runs the SQL that reads controllers, their status and their reader numbers into plain
 * rows. Table and column names come from the store's mapping and are quoted by the connection's
 * driver, through small helpers that turn a type, a field and an alias into SQL text. Two more
 * helpers give the conditions for entities and links that are current, and each query puts them on
 * the tables it reads. The aliases are written into each query's text and have to match the ones
 * handed to the helpers.
 */
#include "sarvik/backend/devices/private/ControllerRowQuery.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/SqlPredicateCompiler.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/StoreMapping.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUStatus.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"
#include "sarvik/db/RelationType.h"

#include <QSet>
#include <QSqlDriver>
#include <QSqlQuery>

namespace sarvik::backend {

using db::RelationType;

namespace {

const int acuType = int(db::EntityType::ACU);
const int statusType = int(db::EntityType::ACUStatus);
const int readerType = int(db::EntityType::Reader);
const int statusLinks = int(RelationType::ACUCurrentStatusRelation);
const int readerLinks = int(RelationType::ReaderACURelation);
// Slot of the end column in a historic class's mapping; currentEntity takes a null there as the
// mark of a record still in force.
constexpr int endSlot = 1;

} // namespace

ControllerRowQuery::ControllerRowQuery(StoreEntityService& store) : _store(store) {}

// Quoting is left to the driver of the connection in use, so the names fit whichever database is
// behind it.
QString ControllerRowQuery::escape(const QString& identifier) const
{
    return _store.connections().database().driver()->escapeIdentifier(identifier, QSqlDriver::FieldName);
}

QString ControllerRowQuery::table(int entityType) const
{
    return escape(_store.mapping().entityClass(entityType)->table->name);
}

QString ControllerRowQuery::relationTable(int relationType) const
{
    return escape(_store.mapping().relationTable(relationType)->name);
}

// For a relation field, entityType holds a relation type: readerNumbers passes readerLinks with
// ReaderACURelation::Number. The two kinds are looked up in different parts of the mapping, so
// type and field have to be of the same kind. The alias goes in unescaped and must be a plain
// name.
QString ControllerRowQuery::column(const QString& alias, int entityType, const common::Field& field) const
{
    if (field.getKind() == common::Field::Kind::Relation) {
        const auto* relation = _store.mapping().relationTable(entityType);
        return alias + QLatin1Char('.') + escape(relation->columns.at(relation->slotAt(field.getIndex())->column).name);
    }
    const auto* cls = _store.mapping().entityClass(entityType);
    const auto* slot = _store.mapping().fieldSlot(*cls, field);
    // The field must have a slot in this class's mapping, as the column's position is taken from
    // it.
    Q_ASSERT(slot);
    return alias + QLatin1Char('.') + escape(cls->table->columns.at(slot->column).name);
}

// For alias a and a historic class this gives a.entity_type = N plus a test that the end column is
// null; a class without history gets the first term alone.
QString ControllerRowQuery::currentEntity(const QString& alias, int entityType) const
{
    const auto* cls = _store.mapping().entityClass(entityType);
    QString condition = QStringLiteral("%1.entity_type = %2").arg(alias).arg(entityType);
    if (cls->historic)
        condition += QStringLiteral(" AND %1.%2 IS NULL")
                         .arg(alias, escape(cls->table->columns.at(cls->slotAt(endSlot)->column).name));
    return condition;
}

QString ControllerRowQuery::currentRelation(const QString& alias, int relationType) const
{
    return SqlPredicateCompiler::currentRelationCondition(_store.connections().database(), alias,
                                                          *_store.mapping().relationTable(relationType));
}

QList<ControllerRowQuery::Row> ControllerRowQuery::pageRows() const
{
    const QString a = QStringLiteral("a");
    // A column's position here is the index by which the loop below reads it, so one added in the
    // middle shifts all that follow. Only CommunicationStatus, index 9, comes from the status
    // table.
    const QStringList selected{
        QStringLiteral("a.id"),
        column(a, acuType, db::ACU::Name),
        column(a, acuType, db::ACU::AcuType),
        column(a, acuType, db::ACU::Serial),
        column(a, acuType, db::ACU::MacAddress),
        column(a, acuType, db::ACU::HardwareVersion),
        column(a, acuType, db::ACU::FirmwareVersion),
        column(a, acuType, db::ACU::IpAddress),
        column(a, acuType, db::ACU::UdpPort),
        column(QStringLiteral("s"), statusType, db::ACUStatus::CommunicationStatus),
        column(a, acuType, db::ACU::CustomHost),
        column(a, acuType, db::ACU::LastKnownIpAddress),
        column(a, acuType, db::ACU::IsActive),
        column(a, acuType, db::ACU::IsInitialized),
        column(a, acuType, db::ACU::NeedsFirmwareUpgrade),
        column(a, acuType, db::ACU::HasServiceFirmware),
    };
    // The conditions on link and status stand in the ON clauses: in WHERE they would drop a
    // controller without a status. Such a controller comes out with a null there, and its
    // communicationStatus reads as 0. Sorting by a.id puts the repeats of a controller next to
    // each other, which the check against the last row needs. Of two current statuses 4 and 9, the
    // row with 4 comes first and is kept, the same one that statusId picks.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 a LEFT JOIN %3 r ON r.second_id = a.id AND %4 "
                                       "LEFT JOIN %5 s ON s.id = r.first_id AND %6 WHERE %7 ORDER BY a.id, s.id")
                            .arg(selected.join(QStringLiteral(", ")), table(acuType), relationTable(statusLinks),
                                 currentRelation(QStringLiteral("r"), statusLinks), table(statusType),
                                 currentEntity(QStringLiteral("s"), statusType), currentEntity(a, acuType));
    QSqlQuery query = SqlRunner::run(_store.connections().database(), sql);
    query.setForwardOnly(true);
    QList<Row> rows;
    while (query.next()) {
        const int id = query.value(0).toInt();
        // A second status link repeats the controller; its first status stands.
        if (!rows.isEmpty() && rows.last().acuId == id)
            continue;
        Row row;
        row.acuId = id;
        row.name = query.value(1).toString();
        row.acuType = query.value(2).toInt();
        row.serial = query.value(3).toString();
        row.macAddress = query.value(4).toString();
        row.hardwareVersion = query.value(5).toString();
        row.firmwareVersion = query.value(6).toString();
        // Read as 64 bits and then narrowed, so a stored value above the range of int wraps:
        // 4294967295 becomes -1. holders narrows in the same way, which keeps the two results
        // comparable.
        row.ipAddress = int(query.value(7).toLongLong());
        row.udpPort = query.value(8).toInt();
        row.communicationStatus = query.value(9).toInt();
        row.customHost = query.value(10).toString();
        row.lastKnownIpAddress = int(query.value(11).toLongLong());
        row.isActive = query.value(12).toBool();
        row.isInitialized = query.value(13).toBool();
        row.needsFirmwareUpgrade = query.value(14).toBool();
        row.hasServiceFirmware = query.value(15).toBool();
        rows << row;
    }
    return rows;
}

// Finds the current controllers with one of the serials or with the address; either match is
// enough, and an address of 0 means that none is sought. Several controllers can come back, in no
// set order.
QList<ControllerRowQuery::Holder> ControllerRowQuery::holders(const QStringList& serials, int address) const
{
    const QString a = QStringLiteral("a");
    QVariantList values;
    QStringList alternatives;
    // Values are bound by position, so they are added in the order in which their terms enter the
    // text. Two serials and an address need three values: both serials, then the address.
    if (!serials.isEmpty()) {
        alternatives << QStringLiteral("%1 IN (%2)")
                            .arg(column(a, acuType, db::ACU::Serial), SqlRunner::placeholders(serials.size()));
        for (const QString& serial : serials)
            values << serial;
    }
    if (address != 0) {
        alternatives << column(a, acuType, db::ACU::IpAddress) + QStringLiteral(" = ?");
        values << address;
    }
    // With nothing to look for, the parentheses in the query would be empty and the SQL invalid.
    if (alternatives.isEmpty())
        return {};
    // A scan: the type's index holds every controller, and reading them
    // through it costs a seek per row. The plus keeps SQLite off the index.
    const QString current = QLatin1Char('+') + currentEntity(a, acuType);
    // The plus binds only to the first term of the condition, so currentEntity has to keep
    // entity_type in front for it to work.
    const QString sql = QStringLiteral("SELECT a.id, %1, %2, %3 FROM %4 a WHERE %5 AND (%6)")
                            .arg(column(a, acuType, db::ACU::Serial), column(a, acuType, db::ACU::IpAddress),
                                 column(a, acuType, db::ACU::CustomHost), table(acuType), current,
                                 alternatives.join(QStringLiteral(" OR ")));
    QList<Holder> found;
    SqlRunner::runReused(_store.connections().database(), sql, values, [&found](QSqlQuery& query) {
        while (query.next())
            found << Holder{query.value(0).toInt(), query.value(1).toString(), int(query.value(2).toLongLong()),
                            query.value(3).toString()};
    });
    return found;
}

// The number belongs to the link between reader and controller, not to the reader. The reader is
// joined all the same, so that a current link to a reader no longer current gives no number. The
// list has no set order.
QList<int> ControllerRowQuery::readerNumbers(int acuId) const
{
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 l JOIN %3 r ON r.id = l.first_id WHERE l.second_id = ? AND %4 AND %5")
            .arg(column(QStringLiteral("l"), readerLinks, db::ReaderACURelation::Number), relationTable(readerLinks),
                 table(readerType), currentRelation(QStringLiteral("l"), readerLinks),
                 currentEntity(QStringLiteral("r"), readerType));
    QList<int> numbers;
    SqlRunner::runReused(_store.connections().database(), sql, {acuId}, [&numbers](QSqlQuery& query) {
        while (query.next())
            numbers << query.value(0).toInt();
    });
    return numbers;
}

// Covers the current controllers in one query; one without a stored digest is listed too, with an
// empty string.
QList<QPair<int, QString>> ControllerRowQuery::passwordDigests() const
{
    const QString a = QStringLiteral("a");
    const QString sql = QStringLiteral("SELECT a.id, %1 FROM %2 a WHERE %3")
                            .arg(column(a, acuType, db::ACU::PasswordHash), table(acuType), currentEntity(a, acuType));
    QSqlQuery query = SqlRunner::run(_store.connections().database(), sql);
    QList<QPair<int, QString>> digests;
    while (query.next())
        digests << qMakePair(query.value(0).toInt(), query.value(1).toString());
    return digests;
}

// Returns 0 when the controller has no current status: MIN over no rows still yields one row,
// whose null reads as 0.
int ControllerRowQuery::statusId(int acuId) const
{
    const QString sql =
        QStringLiteral("SELECT MIN(s.id) FROM %1 r JOIN %2 s ON s.id = r.first_id WHERE r.second_id = ? AND %3 AND %4")
            .arg(relationTable(statusLinks), table(statusType), currentRelation(QStringLiteral("r"), statusLinks),
                 currentEntity(QStringLiteral("s"), statusType));
    int id = 0;
    SqlRunner::runReused(_store.connections().database(), sql, {acuId}, [&id](QSqlQuery& query) {
        if (query.next())
            id = query.value(0).toInt();
    });
    return id;
}

} // namespace sarvik::backend
