#pragma once

#include "sarvik/common/DatabaseConnectionData.h"

#include <QString>

namespace sarvik::client {

// The connection wizard's SQLite stage as the log-in dialog uses it.
class IDatabaseSQLiteStage
{
public:
    virtual ~IDatabaseSQLiteStage() = default;
    virtual QString getDatabasePath() = 0;
    virtual void setDatabasePath(QString path) = 0;
    virtual common::DatabaseConnectionData getConnectionData() = 0;
};

} // namespace sarvik::client
