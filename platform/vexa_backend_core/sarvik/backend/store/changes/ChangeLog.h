#pragma once

#include "vexa_backend_core_export.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <atomic>
#include <functional>

class QSqlDatabase;

namespace sarvik::backend {

class ConnectionProvider;
class TransactionManager;

// The committed changes of every workstation on the database, in commit
// order, so that each can follow the others': one row per changed kind and
// type with the ids, written in the changing transaction just before it
// commits. On PostgreSQL an advisory lock hands out the ids in commit order
// (a reader after its last id never skips a row committed late) and the
// commit notifies the channel with the newest id.
class VEXA_BACKEND_CORE_EXPORT ChangeLog
{
public:
    enum Family { EntityFamily = 1, RelationFamily = 2, LockFamily = 3 };
    struct Entry
    {
        int family = EntityFamily;
        int kind = 0; // the hub's entity or relation kind bits; 0 for locks
        int type = 0; // entity or relation type; for locks the resources' entity type
        QList<int> ids;
        QByteArray data; // JSON, or empty
        QString session; // digest; empty: the calling service call's
    };

    static const QString Table;
    // One row (id 1): the highest id pruned.
    static const QString PrunedTable;
    static const QString Channel;

    ChangeLog(ConnectionProvider& connections, TransactionManager& transactions, std::function<QDateTime()> now);
    ~ChangeLog();
    ChangeLog(const ChangeLog&) = delete;
    ChangeLog& operator=(const ChangeLog&) = delete;

    // Creates the tables, and on PostgreSQL the function that appends a
    // commit's rows, when missing; on the calling thread's connection.
    static void install(ConnectionProvider& connections, TransactionManager& transactions);

    QUuid workstation() const { return _workstation; }
    // Off: nothing is written (a database nobody else follows).
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // Written with the calling thread's transaction, which it starts when
    // there is none.
    void append(Entry entry);
    // Removes the rows committed before the time and records the highest
    // id removed; the number of rows removed.
    int prune(const QDateTime& before);
    // The newest id the log has held, pruned ones included; 0 for none.
    static qint64 newestId(ConnectionProvider& connections);

    // Who holds a session, never its token.
    static QString sessionKey(const QString& token);
    // "1,2,5-9" and back.
    static QString compactIds(QList<int> ids);
    static QList<int> expandIds(const QString& text);

private:
    struct Pending;
    Pending& pending() const;
    void flush();
    void write(const QList<Entry>& entries);
    void writeSqlite(const QSqlDatabase& db, const QList<Entry>& entries);
    void writePostgres(const QSqlDatabase& db, const QList<Entry>& entries);

    ConnectionProvider& _connections;
    TransactionManager& _transactions;
    std::function<QDateTime()> _now;
    const QUuid _workstation;
    const quint64 _id;
    std::atomic<bool> _enabled{true};
};

} // namespace sarvik::backend
