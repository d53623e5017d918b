/*
 * Permanently deletes old card and plate reads on behalf of an operator. The operator's privilege
 * is checked first, then two DELETE statements, one for each device type, run before a single
 * commit. Table and column names come from the store mapping, and the values are bound as
 * parameters.
 */
#include "sarvik/backend/MovementEventDeletion.h"

#include "sarvik/backend/OperatorStore.h"
#include "sarvik/backend/SqlRunner.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/backend/StoreMapping.h"
#include "sarvik/backend/Transaction.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/PrivilegeSetQueries.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Event.h"

#include <QDebug>
#include <QSqlDriver>
#include <QSqlQuery>

namespace sarvik::backend {

MovementEventDeletion::MovementEventDeletion(std::shared_ptr<StoreEntityService> store) : _store(std::move(store)) {}

// Six calendar months back, not a fixed number of days: 15 August gives 15 February, and 31 August
// gives the last day of February.
QDateTime MovementEventDeletion::cutOff() const
{
    return _store->now().addMonths(-6);
}

MovementEventDeletion::Counts MovementEventDeletion::remove(const std::shared_ptr<db::Administrator>& admin)
{
    // No operator counts as level 0 and is refused below, which is why admin can be used without a
    // null check further down.
    const auto level = admin
        ? common::getAccessLevel(OperatorStore(_store).privilegesOf(*admin),
                                 common::Privilege::to(common::SpecialPrivilege::PermanentDeletion))
        : db::AdminPrivilegeAccessLevel(0);
    if (int(level) < 2)
        throw common::AccessDeniedException(common::AccessDeniedException::AccessDenied);

    const auto& mapping = _store->mapping();
    const auto* events = mapping.entityClass(int(db::EntityType::Event));
    const QSqlDatabase db = _store->connections().database();
    const auto name = [&](const QString& plain) { return db.driver()->escapeIdentifier(plain, QSqlDriver::FieldName); };
    // Goes from the field to its slot in the mapping, then to the column and its quoted name.
    const auto column = [&](const common::Field& field) {
        return name(events->table->columns.at(mapping.fieldSlot(*events, field)->column).name);
    };
    // Millions of rows: by statement, one per kind, not entity by entity.
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 < ?")
                            .arg(name(events->table->name), column(db::Event::DeviceType), column(db::Event::Time));
    const QDateTime cut = cutOff();
    // Event times are compared as milliseconds since the epoch. The comparison is strict, so an
    // event exactly at the cut-off stays.
    const qint64 before = cut.toMSecsSinceEpoch();
    const auto removeKind = [&](db::EventDeviceType kind) {
        return SqlRunner::run(db, sql, {int(kind), before}).numRowsAffected();
    };
    Counts counts;
    // One transaction for both kinds, committed only after both statements have run. The log line
    // follows the commit, so it reports only deletions that went through.
    Transaction transaction(_store->transactions());
    counts.cardReads = removeKind(db::EventDeviceType::Reader);
    counts.plateReads = removeKind(db::EventDeviceType::LicencePlateRecognizer);
    transaction.commit();
    qInfo().noquote() << QStringLiteral("Operator %1 deleted %2 card reads and %3 plate reads older than %4.")
                             .arg(admin->getUsername())
                             .arg(counts.cardReads)
                             .arg(counts.plateReads)
                             .arg(cut.toString(Qt::ISODate));
    return counts;
}

} // namespace sarvik::backend
