#pragma once

#include <QMetaType>

namespace sarvik::common {

// Kind of a saved connection.
enum class DatabaseType : int {
    SQLite3 = 0,
    PostgreSQL = 1,
    Server = 2,
    Empty = 3,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::DatabaseType)
