#pragma once

#include "vexa_backend_core_export.h"

#include <QSqlQuery>
#include <QString>

#include <optional>

namespace sarvik::backend {

// Prepared statements kept per connection and statement text, so that the
// store's frequent statements are bound and run instead of prepared anew.
// A statement leaves the cache while in use and comes back finished: a
// nested use of the same text, or a caller still reading a result, never
// shares one with another use. Only SQLite's statements are kept.
class VEXA_BACKEND_CORE_EXPORT StatementCache
{
public:
    // The connection's free statement of that text, if it has one.
    static std::optional<QSqlQuery> take(const QSqlDatabase& db, const QString& sql);
    // Keeps a statement that take() gave for the next use, finished.
    static void giveBack(const QSqlDatabase& db, const QString& sql, QSqlQuery query);
    // Drops the connection's statements: before it closes, and when the
    // schema changes.
    static void forget(const QString& connectionName);
};

} // namespace sarvik::backend
