/*
 * Polls the shared event table and announces ids that were not announced here before. The timer's
 * poll() and claim(), which may run on other threads, meet in the set of seen ids: whoever inserts
 * an id first announces it. Only that set is under the lock; the other progress values belong to
 * poll() alone.
 */
#include "sarvik/backend/EventFeedWatcher.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/SqlRunner.h"
#include "sarvik/backend/StoreEntityService.h"

#include "sarvik/db/EntityType.h"

#include <QDebug>
#include <QSqlDriver>

#include <algorithm>

namespace sarvik::backend {

EventFeedWatcher::EventFeedWatcher(StoreEntityService& store, Announce announce, int intervalMs)
    : _store(store), _announce(std::move(announce))
{
    _timer.setInterval(intervalMs);
    connect(&_timer, &QTimer::timeout, this, &EventFeedWatcher::poll);
    _timer.start();
}

QList<int> EventFeedWatcher::claim(const QList<int>& eventIds)
{
    const std::lock_guard<std::mutex> lock(_seenLock);
    QList<int> claimed;
    for (const int id : eventIds) {
        if (!_seen.contains(id)) {
            // Inserting at once also drops an id that occurs twice in the same list.
            _seen.insert(id);
            claimed << id;
        }
    }
    return claimed;
}

QString EventFeedWatcher::databaseKey()
{
    if (!_store.connections().isSet())
        return {};
    const auto data = _store.connections().connectionData();
    return QStringLiteral("%1|%2|%3|%4").arg(int(data.type_)).arg(data.path_).arg(data.port_).arg(data.databaseName_);
}

QString EventFeedWatcher::eventTable(const QSqlDatabase& db) const
{
    return db.driver()->escapeIdentifier(_store.mapping().entityClass(int(db::EntityType::Event))->table->name,
                                         QSqlDriver::TableName);
}

int EventFeedWatcher::newestId()
{
    const QSqlDatabase db = _store.connections().database();
    QSqlQuery query = SqlRunner::run(db, QStringLiteral("SELECT MAX(id) FROM %1").arg(eventTable(db)));
    // MAX over an empty table gives one row holding NULL, which reads as 0, so the first event
    // stored later is news.
    return query.next() ? query.value(0).toInt() : 0;
}

QList<int> EventFeedWatcher::idsAbove(int floor)
{
    const QSqlDatabase db = _store.connections().database();
    // Ascending order matters: the limit then cuts off the highest ids, which later polls fetch,
    // and the last id is the largest read.
    QSqlQuery query = SqlRunner::run(
        db, QStringLiteral("SELECT id FROM %1 WHERE id > ? ORDER BY id LIMIT %2").arg(eventTable(db)).arg(MaxBatch),
        {floor});
    QList<int> ids;
    while (query.next())
        ids << query.value(0).toInt();
    return ids;
}

void EventFeedWatcher::poll()
{
    const QString database = databaseKey();
    if (database.isEmpty())
        return;
    QList<int> ids;
    try {
        if (database != _database || !_newest) {
            // Start from the newest event there is: nothing older is news.
            _newest = newestId();
            // Set only after newestId() succeeded; if that throws, the old values stay and the
            // next poll starts over.
            _baseline = *_newest;
            _database = database;
            const std::lock_guard<std::mutex> lock(_seenLock);
            _seen.clear();
            return;
        }
        // With the newest id at 5000, ids from 4801 on are read, up to 1000 of them. MaxBatch must
        // stay above Window, or a full batch could end at the old newest id and never advance.
        ids = idsAbove(std::max(0, *_newest - Window));
    } catch (const std::exception& error) {
        qCDebug(lcVexaBackend) << "The newest events could not be read:" << error.what();
        return;
    }
    QList<int> fresh;
    {
        const std::lock_guard<std::mutex> lock(_seenLock);
        for (const int id : std::as_const(ids)) {
            // The window can reach back before the start; the baseline keeps those older ids
            // quiet.
            if (id > _baseline && !_seen.contains(id)) {
                _seen.insert(id);
                fresh << id;
            }
        }
        if (!ids.isEmpty())
            _newest = std::max(*_newest, ids.last());
        // The next poll reads only ids above this floor, so those at or below it need not be
        // remembered.
        const int floor = *_newest - Window;
        for (auto it = _seen.begin(); it != _seen.end();)
            it = *it <= floor ? _seen.erase(it) : std::next(it);
    }
    // Called after the lock is released, so a listener may call claim() without a deadlock.
    if (!fresh.isEmpty())
        _announce(fresh);
}

} // namespace sarvik::backend
