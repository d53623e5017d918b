#pragma once

#include "vexa_backend_core_export.h"

#include <QString>
#include <QVariant>

namespace sarvik::backend {

// The backend work of one service call on the current thread: its nesting
// depth and a cache that lives as long as the outermost call. Facade task
// bodies open it first and dispose of it last.
class VEXA_BACKEND_CORE_EXPORT InvocationContext
{
public:
    static void CreateContext();
    // A dispose without a matching create is logged and otherwise ignored.
    static void DisposeContext();

    static bool isActive();
    static int depth();
    // Empty outside a context.
    static QVariant cached(const QString& key);
    // Ignored outside a context.
    static void setCached(const QString& key, const QVariant& value);
};

} // namespace sarvik::backend
