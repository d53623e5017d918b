#pragma once

#include "sarvik/common/DatabaseConnectionData.h"

#include <QSqlDatabase>
#include <QString>

// Another session on a test database, as another workstation or program has: it reads, and holds what a save
// writes until it lets go or the process ends: on SQLite with a write transaction (the whole file), on PostgreSQL
// with the table locked. Main thread only; once made, before the application object goes.
class HoldingSession
{
public:
    explicit HoldingSession(const sarvik::common::DatabaseConnectionData& data);
    ~HoldingSession();
    HoldingSession(const HoldingSession&) = delete;
    HoldingSession& operator=(const HoldingSession&) = delete;

    // What of the table a PostgreSQL hold keeps from others: what they write, or also what they read (ACCESS
    // EXCLUSIVE, as another program's LOCK TABLE takes it by default).
    enum class Held { Writes, ReadsToo };
    bool hold(const QString& table, Held held = Held::Writes);
    // On PostgreSQL whether a statement waits for the hold; SQLite's writers wait without a sign.
    bool awaited() const;
    // The statements waiting for the hold fail: on PostgreSQL they are cancelled, on SQLite a writer gives up at its
    // busy timeout by itself.
    void refuseWaiting() const;
    void letGo();
    // The first column of the query's first row (-1 when it cannot be read).
    int count(const QString& query) const;

    bool isHolding() const { return held; }
    bool isPostgres() const { return postgres; }

private:
    QString name;
    QSqlDatabase connection;
    bool held = false;
    bool postgres = false;
};
