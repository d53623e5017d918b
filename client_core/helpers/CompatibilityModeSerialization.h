#pragma once

#include "porvane_client_core_export.h"

#include <QStringList>

namespace sarvik::client::core {

// JSON and variant serialization of sarvik::common::CompatibilityMode by name.
// The conversions enter the enumeration serializer registries once, when
// this library loads.
class PORVANE_CLIENT_CORE_EXPORT CompatibilityModeSerialization
{
public:
    // The registries' key, fixed so that it is the same for every compiler:
    // "sarvik::common::CompatibilityMode".
    static const char* typeName();
    // The texts of the compatibility modes, in value order from 0.
    static QStringList texts();
};

} // namespace sarvik::client::core
