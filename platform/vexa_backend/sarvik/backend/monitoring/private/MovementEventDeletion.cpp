/*
 * Purges old reader and plate-recognizer events with set-based SQL and reports how many of each
 * kind went. remove checks the operator's privilege, builds its statements from the store mapping
 * and runs them in one transaction: for each kind the location links, then the events, and the
 * orphaned recordings last. That order matters, since links are found through events still present
 * and orphans through events already gone.
 */
#include "sarvik/backend/monitoring/private/MovementEventDeletion.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/sessions/OperatorStore.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/StoreMapping.h"
#include "sarvik/backend/records/StoredFileStore.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/PrivilegeSetQueries.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/Recording.h"
#include "sarvik/db/RelationType.h"

#include <QDebug>
#include <QSqlDriver>
#include <QSqlQuery>

namespace sarvik::backend {

MovementEventDeletion::MovementEventDeletion(std::shared_ptr<StoreEntityService> store) : _store(std::move(store)) {}

QDateTime MovementEventDeletion::cutOff() const
{
    // Calendar months, not a fixed number of days: Qt falls back to the last day of a shorter
    // month, so 31 August leads to the last day of February.
    return _store->now().addMonths(-6);
}

MovementEventDeletion::Counts MovementEventDeletion::remove(const std::shared_ptr<db::Administrator>& admin)
{
    // A missing operator gets level 0 and is refused like one without the privilege, so the code
    // after the check can use admin without testing it.
    const auto level = admin
        ? common::getAccessLevel(OperatorStore(_store).privilegesOf(*admin),
                                 common::Privilege::to(common::SpecialPrivilege::PermanentDeletion))
        : db::AdminPrivilegeAccessLevel(0);
    if (int(level) < 2)
        throw common::AccessDeniedException(common::AccessDeniedException::AccessDenied);

    const auto& mapping = _store->mapping();
    const auto* events = mapping.entityClass(int(db::EntityType::Event));
    const QSqlDatabase db = _store->connections().database();
    // Identifiers cannot be bound, so names from the mapping are quoted by the driver; the kind
    // and the time are bound as values.
    const auto name = [&](const QString& plain) { return db.driver()->escapeIdentifier(plain, QSqlDriver::FieldName); };
    const auto column = [&](const common::Field& field) {
        return name(events->table->columns.at(mapping.fieldSlot(*events, field)->column).name);
    };
    // Millions of rows: by statement, one per kind, not entity by entity.
    const QString table = name(events->table->name);
    // Shared by the event and the link deletion, so both mean the same events; its placeholders
    // take the kind first, then the time in milliseconds.
    const QString old = QStringLiteral("%1 = ? AND %2 < ?").arg(column(db::Event::DeviceType), column(db::Event::Time));
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, old);
    // A last location keeps no link to a read that is gone.
    const QString links =
        QStringLiteral("DELETE FROM %1 WHERE second_id IN (SELECT id FROM %2 WHERE %3)")
            .arg(name(mapping.relationTable(int(db::RelationType::UserLastLocationLastValidReadRelation))->name), table,
                 old);
    const QDateTime cut = cutOff();
    const qint64 before = cut.toMSecsSinceEpoch();
    // The links go first: their statement finds the events by a subquery, which would come back
    // empty once the events were gone. The count returned is that of the events, not of the links.
    const auto removeKind = [&](db::EventDeviceType kind) {
        SqlRunner::run(db, links, {int(kind), before});
        return SqlRunner::run(db, sql, {int(kind), before}).numRowsAffected();
    };
    Counts counts;
    Transaction transaction(_store->transactions());
    counts.cardReads = removeKind(db::EventDeviceType::Reader);
    counts.plateReads = removeKind(db::EventDeviceType::LicencePlateRecognizer);
    // Runs after both kinds, since a recording counts as orphaned only when its event row no
    // longer exists.
    removeOrphanRecordings(db, table);
    transaction.commit();
    qCInfo(lcVexaBackend).noquote() << QStringLiteral(
                                           "Operator %1 deleted %2 card reads and %3 plate reads older than %4.")
                                           .arg(admin->getUsername())
                                           .arg(counts.cardReads)
                                           .arg(counts.plateReads)
                                           .arg(cut.toString(Qt::ISODate));
    return counts;
}

void MovementEventDeletion::removeOrphanRecordings(const QSqlDatabase& db, const QString& eventTable)
{
    const auto& mapping = _store->mapping();
    const auto* recordings = mapping.entityClass(int(db::EntityType::Recording));
    const auto name = [&](const QString& plain) { return db.driver()->escapeIdentifier(plain, QSqlDriver::FieldName); };
    const auto column = [&](const common::Field& field) {
        return name(recordings->table->columns.at(mapping.fieldSlot(*recordings, field)->column).name);
    };
    // By the recordings, which are few: each looks its event up by key.
    const QString orphans = QStringLiteral("FROM %1 r WHERE NOT EXISTS (SELECT 1 FROM %2 e WHERE e.id = r.%3)")
                                .arg(name(recordings->table->name), eventTable, column(db::Recording::EventId));
    // A database no picture was ever stored in has no file table.
    if (db.tables().contains(StoredFileStore::Table))
        SqlRunner::run(db,
                       QStringLiteral("DELETE FROM %1 WHERE file_id IN (SELECT r.%2 %3)")
                           .arg(name(StoredFileStore::Table), column(db::Recording::Content), orphans));
    // The files had to go first: they are found through the recordings' Content column, which
    // disappears with the rows deleted here.
    SqlRunner::run(
        db, QStringLiteral("DELETE FROM %1 WHERE id IN (SELECT r.id %2)").arg(name(recordings->table->name), orphans));
}

} // namespace sarvik::backend
