#pragma once

#include "vexa_backend_core_export.h"

#include <QHash>
#include <QPair>
#include <QString>

#include <functional>
#include <mutex>

class QSqlDatabase;

namespace sarvik::backend {

// Statement texts that follow from the store's mapping and the connection's
// dialect alone: made once per store instead of with every save.
class VEXA_BACKEND_CORE_EXPORT StatementTexts
{
public:
    enum Kind { EntityInsert, RelationInsert };

    // The text of the kind for the mapped class or table on the dialect of
    // db; make gives it the first time.
    QString get(Kind kind, const void* mapped, const QSqlDatabase& db, const std::function<QString()>& make);

private:
    std::mutex _mutex;
    QHash<QPair<const void*, int>, QString> _texts;
};

} // namespace sarvik::backend
