#pragma once

#include "sarvik/common/dto/ConnectionMode.h"
#include "sarvik/common/dto/DatabaseType.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <tuple>

namespace sarvik::common {

// One saved database connection. password_ never reaches the settings file: DatabaseHelper keeps it
// through SecretStore.
struct DatabaseNode
{
    DatabaseType type_ = DatabaseType::Empty;
    ConnectionMode connectionMode_ = ConnectionMode::None; // None for databases
    QString name_;
    QString path_; // SQLite file or PostgreSQL host
    int port_ = 0;
    QString username_;
    QString password_;
    QString databaseName_;
    int extra1_ = 0; // carried along, not read by the client
    int extra2_ = 0; // carried along, not read by the client
    QDateTime lastUsed_;
    bool chosen_ = false; // the connection to open

    bool operator==(const DatabaseNode& other) const
    {
        return std::tie(type_, connectionMode_, name_, path_, port_, username_, password_, databaseName_, extra1_,
                        extra2_, lastUsed_, chosen_)
            == std::tie(other.type_, other.connectionMode_, other.name_, other.path_, other.port_, other.username_,
                        other.password_, other.databaseName_, other.extra1_, other.extra2_, other.lastUsed_,
                        other.chosen_);
    }
    bool operator!=(const DatabaseNode& other) const { return !(*this == other); }

    // Whether both open the same database as the same user: what a password belongs to.
    bool hasSameTarget(const DatabaseNode& other) const
    {
        return std::tie(type_, path_, port_, databaseName_, username_)
            == std::tie(other.type_, other.path_, other.port_, other.databaseName_, other.username_);
    }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::DatabaseNode)
