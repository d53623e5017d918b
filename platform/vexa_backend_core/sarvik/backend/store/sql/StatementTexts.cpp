/*
 * Remembers statement texts by mapped address, kind and dialect, building each on its first use.
 */
#include "sarvik/backend/store/sql/StatementTexts.h"

#include "sarvik/backend/store/sql/SqlDialect.h"

namespace sarvik::backend {

QString StatementTexts::get(Kind kind, const void* mapped, const QSqlDatabase& db, const std::function<QString()>& make)
{
    // Doubling the kind frees the lowest bit for the dialect: RelationInsert gives 3 on SQLite, 2
    // elsewhere.
    const QPair<const void*, int> key{mapped, int(kind) * 2 + int(SqlDialect::of(db).isSQLite())};
    {
        std::lock_guard<std::mutex> lock(_mutex);
        const auto it = _texts.constFind(key);
        if (it != _texts.constEnd())
            return it.value();
    }
    // Made outside the lock: two first uses make the same text.
    const QString text = make();
    std::lock_guard<std::mutex> lock(_mutex);
    _texts.insert(key, text);
    return text;
}

} // namespace sarvik::backend
