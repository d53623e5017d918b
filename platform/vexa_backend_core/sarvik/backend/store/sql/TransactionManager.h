#pragma once

#include "vexa_backend_core_export.h"

#include "qorb/common/Delegate.h"

#include <QStringList>

#include <functional>
#include <memory>

class QSqlDatabase;

namespace sarvik::backend {

class ConnectionProvider;

// Transactions of the calling thread on its own connection. The outermost
// begin starts a database transaction (on SQLite under the process-wide
// write lock, with BEGIN IMMEDIATE) and pins the thread to its connection,
// so that choosing another database meanwhile neither drops nor splits the
// transaction; inner ones are savepoints. Callbacks registered during a
// transaction, and the committed and rolled-back delegates, run after the
// outermost commit, or after its rollback, once no lock is held any more.
// A transaction of a call given up (CancellableWrites) neither begins nor
// commits: its commit and the give-up meet at the outermost commit.
class VEXA_BACKEND_CORE_EXPORT TransactionManager
{
public:
    explicit TransactionManager(ConnectionProvider& connections);
    ~TransactionManager();
    TransactionManager(const TransactionManager&) = delete;
    TransactionManager& operator=(const TransactionManager&) = delete;

    void begin();
    void commit();
    void rollback();
    bool isInTransaction() const;
    int depth() const;

    // For the current outermost transaction of this thread; outside a
    // transaction afterCommit runs at once and the others are dropped.
    void beforeCommit(std::function<void()> fn);
    void afterCommit(std::function<void()> fn);
    void afterRollback(std::function<void()> fn);
    // From a beforeCommit callback: a statement without values that runs
    // with the COMMIT, on PostgreSQL in its round trip; its failure rolls
    // back and throws as the commit's would.
    void commitWith(const QString& statement);
    // Kept until the transaction ends.
    void keepAlive(std::shared_ptr<void> object);
    // A named lock, taken now and held until the transaction ends: in this
    // process, and on PostgreSQL across processes too (an advisory lock of
    // the transaction; on SQLite the transaction itself excludes other writers).
    void keepLocked(const QString& resource);
    // The advisory lock key keepLocked takes for a name: the same in every process.
    static qint64 advisoryKeyOf(const QString& resource);
    // How many of this process's threads wait for its SQLite write turn: for
    // the tests that close a store under them.
    static int queuedWriters();

    // Every outermost transaction of every thread.
    qorb::common::Delegate<>& committing() { return _committing; }
    qorb::common::Delegate<>& committed() { return _committed; }
    qorb::common::Delegate<>& rollingBack() { return _rollingBack; }
    qorb::common::Delegate<>& rolledBack() { return _rolledBack; }

private:
    struct ThreadState;
    ThreadState& state() const;
    void rollbackSavepoint(int level);
    void finish(bool committed);
    static void runCommit(const QSqlDatabase& db, QStringList statements);

    ConnectionProvider& _connections;
    const quint64 _id;
    qorb::common::Delegate<> _committing;
    qorb::common::Delegate<> _committed;
    qorb::common::Delegate<> _rollingBack;
    qorb::common::Delegate<> _rolledBack;
};

} // namespace sarvik::backend
