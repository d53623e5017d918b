#pragma once

#include "sarvik/common/DatabaseConnectionData.h"

#include <QSqlDatabase>
#include <QString>

// Holds a writer's commit inside its COMMIT, once the store has begun it, until let go: on SQLite in SQLite's commit
// hook of the writer's connection, on PostgreSQL behind the change log's order lock, which another session takes
// as another workstation's commit does. One at a time; main thread, but arm.
class HeldCommit
{
public:
    // On PostgreSQL the order lock is taken here: every commit that logs a change waits from now on.
    explicit HeldCommit(const sarvik::common::DatabaseConnectionData& data);
    ~HeldCommit();
    HeldCommit(const HeldCommit&) = delete;
    HeldCommit& operator=(const HeldCommit&) = delete;

    // On the writer's thread, inside its transaction: the next COMMIT of its connection waits (SQLite's).
    static void arm(const QSqlDatabase& writersConnection);
    // Whether the commit waits, within a minute.
    bool awaited();
    void letGo();

private:
    QString name;
    QSqlDatabase connection;
    bool postgres = false;
    bool held = false;
    bool reachedCommit = false;
};
