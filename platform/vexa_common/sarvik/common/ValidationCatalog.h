#pragma once

#include "vexa_common_export.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

namespace sarvik::common {

// The named checks that editors apply to what an operator enters.
enum class ValidationType : int {
    // Any text but the empty one.
    NotEmpty = 0,
    // 3 to 50 characters once trimmed.
    Name3To50 = 1,
};

class VEXA_COMMON_EXPORT ValidationCatalog
{
public:
    // Takes whether a value is required, then the value; gives a message
    // when the value is rejected. Without the required flag an empty value passes.
    using Check = std::function<std::optional<QString>(const QVariantList& values)>;

    static Check getValidator(ValidationType type);
};

} // namespace sarvik::common
