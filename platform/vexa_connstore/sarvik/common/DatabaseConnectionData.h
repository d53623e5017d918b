#pragma once

#include "sarvik/common/dto/DatabaseType.h"

#include "vexa_connstore_export.h"

#include <QDateTime>
#include <QString>

namespace sarvik::common {

struct DatabaseNode;

// What a connection is opened with. An empty password leaves the lookup to
// libpq's own password file.
struct VEXA_CONNSTORE_EXPORT DatabaseConnectionData
{
    DatabaseType type_ = DatabaseType::SQLite3;
    QString path_; // SQLite file or PostgreSQL host
    int port_ = 0; // 0: the driver's default
    QString username_;
    QString password_;
    QString databaseName_;
    QString extra_; // carried along
    QDateTime time_; // carried along
    bool flag_ = false; // carried along

    static DatabaseConnectionData fromNode(const DatabaseNode& node);
};

} // namespace sarvik::common
