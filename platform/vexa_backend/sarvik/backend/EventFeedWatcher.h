#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <functional>
#include <mutex>
#include <optional>

namespace sarvik::backend {

class StoreEntityService;

// Events that other workstations store on the shared database reach this
// one's listeners too: once a second the newest event ids are read, and
// those not announced here already are announced. A window behind the
// newest id is read again, so that an id committed late (PostgreSQL hands
// out ids before commit) is not missed. A new database choice starts
// afresh from its newest event; nothing older is announced.
class EventFeedWatcher : public QObject
{
public:
    using Announce = std::function<void(const QList<int>& eventIds)>;
    static constexpr int Window = 200;
    static constexpr int MaxBatch = 1000;

    EventFeedWatcher(StoreEntityService& store, Announce announce, int intervalMs = 1000);

    // Of the ids this process stored, those it is still to announce: each id
    // is announced once, here or by a look at the store, whichever comes
    // first. Safe from any thread.
    QList<int> claim(const QList<int>& eventIds);
    // One look at the store; the timer calls it.
    void poll();

private:
    QString databaseKey();
    QString eventTable(const QSqlDatabase& db) const;
    int newestId();
    QList<int> idsAbove(int floor);

    StoreEntityService& _store;
    Announce _announce;
    QTimer _timer;
    QString _database;
    std::optional<int> _newest;
    int _baseline = 0; // the newest id when the database was chosen
    std::mutex _seenLock;
    QSet<int> _seen; // ids within the window, announced here or by a poll
};

} // namespace sarvik::backend
