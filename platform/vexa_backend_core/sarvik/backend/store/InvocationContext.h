#pragma once

#include "vexa_backend_core_export.h"

#include "sarvik/common/dto/CallerContext.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace sarvik::backend {

// The backend work of one service call on the current thread: its nesting
// depth, its caller and a cache that lives as long as the outermost call.
// Facade task bodies open it first and dispose of it last.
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
    // The context the facade checked the outermost call with, for methods
    // that take none; nothing outside a context or when none was set. Only
    // the backend's session look-up tells whose session it is.
    static std::optional<common::CallerContext> caller();
    // Ignored outside a context.
    static void setCaller(const common::CallerContext& caller);
};

} // namespace sarvik::backend
