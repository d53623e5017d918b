/*
 * Keeps one row for each pair of serial and source, holding a sequence number and the time it was
 * written. install prepares the table in a transaction of its own, whereas read and write open
 * none and work on the store's current connection, so their caller must already be inside the
 * transaction that stores the events.
 */
#include "sarvik/backend/devices/EventMarks.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/SchemaManager.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/Transaction.h"

#include <QSqlQuery>

namespace sarvik::backend {

namespace {

// Key of the PostgreSQL advisory lock that serialises making the table.
constexpr qint64 installLockKey = 0x766578614d61726b; // "vexaMark"

const QString& table()
{
    return SchemaManager::DeviceEventMarkTable;
}

} // namespace

// _store is declared before _installation and so is set when the callback is registered through
// it.
EventMarks::EventMarks(std::shared_ptr<StoreEntityService> store)
    : _store(std::move(store)), _installation(_store->onConnectionChosen([this] { install(); }))
{
    // A connection chosen before this object existed gets its table here.
    if (_store->connections().isSet())
        install();
}

EventMarks::~EventMarks()
{
    // The callback captures this and must not run once the object is gone.
    _installation.disconnect();
}

// Runs for each connection chosen, so its statements must bear repeating. The cutoff follows the
// store's clock: a mark written exactly 30 days ago stays, an older one goes.
void EventMarks::install()
{
    const QSqlDatabase db = _store->connections().database();
    Transaction transaction(_store->transactions());
    SqlRunner::lockAcrossWorkstations(db, installLockKey);
    // The primary key backs what write relies on: an update meets one row at most.
    SqlRunner::run(db,
                   QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (serial TEXT NOT NULL, source TEXT NOT NULL, "
                                  "sequence BIGINT NOT NULL, stored_at BIGINT NOT NULL, "
                                  "PRIMARY KEY (serial, source))")
                       .arg(table()));
    // A program started again numbers under another source: its old marks
    // only wait to be forgotten.
    SqlRunner::run(db, QStringLiteral("DELETE FROM %1 WHERE stored_at < ?").arg(table()),
                   {_store->now().addDays(-MarkDays).toMSecsSinceEpoch()});
    transaction.commit();
}

QHash<QString, quint64> EventMarks::read(const QString& source, const QList<QString>& serials) const
{
    QHash<QString, quint64> marks;
    const QSqlDatabase db = _store->connections().database();
    for (const QString& serial : serials) {
        // Starts at 0 for each serial, so that one without a row still gets an entry and does not
        // inherit the mark before it.
        quint64 mark = 0;
        SqlRunner::runReused(db, QStringLiteral("SELECT sequence FROM %1 WHERE serial = ? AND source = ?").arg(table()),
                             {serial, source}, [&](QSqlQuery& query) {
                                 if (query.next())
                                     mark = query.value(0).toULongLong();
                             });
        marks.insert(serial, mark);
    }
    return marks;
}

// Numbers are written as given, without comparing them to the stored ones: a lower number would
// move a mark back.
void EventMarks::write(const QString& source, const QHash<QString, quint64>& marks) const
{
    const QSqlDatabase db = _store->connections().database();
    const qint64 now = _store->now().toMSecsSinceEpoch();
    for (auto it = marks.cbegin(); it != marks.cend(); ++it) {
        // The order fits the placeholders of both statements below: sequence, time, serial,
        // source. Change one and the other must follow.
        const QVariantList values{qint64(it.value()), now, it.key(), source};
        int updated = 0;
        SqlRunner::runReused(
            db,
            QStringLiteral("UPDATE %1 SET sequence = ?, stored_at = ? WHERE serial = ? AND source = ?").arg(table()),
            values, [&](QSqlQuery& query) { updated = query.numRowsAffected(); });
        // The first mark of a pair updates 0 rows and is inserted; later ones end with the update.
        if (updated == 0)
            SqlRunner::runReused(
                db,
                QStringLiteral("INSERT INTO %1 (sequence, stored_at, serial, source) VALUES (?, ?, ?, ?)").arg(table()),
                values);
    }
}

} // namespace sarvik::backend
