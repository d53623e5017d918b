#pragma once

#include <QString>

namespace sarvik::client {

// The connection wizard's first stage as the log-in dialog uses it.
class IDatabaseTypeStage
{
public:
    virtual ~IDatabaseTypeStage() = default;
    // 1 for PostgreSQL, otherwise 0 (SQLite).
    virtual int getDatabaseType() = 0;
    virtual QString getConnectionName() = 0;
    virtual void setDatabaseType(int type) = 0;
    virtual void setConnectionName(QString name) = 0;
};

} // namespace sarvik::client
