#pragma once

#include "porvane_client_core_export.h"

#include <QStringList>

namespace sarvik::client::core {

// JSON and variant serialization of sarvik::common::AttendanceReportInfoField
// by name. The conversions enter the enumeration serializer registries once,
// when this library loads.
class PORVANE_CLIENT_CORE_EXPORT AttendanceReportInfoFieldSerialization
{
public:
    // The registries' key: "sarvik::common::AttendanceReportInfoField".
    static const char* typeName();
    // The stored names, in value order from 0.
    static QStringList texts();
};

} // namespace sarvik::client::core
