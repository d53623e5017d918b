#pragma once

#include "porvane_client_core_export.h"

#include <string>
#include <vector>

namespace sarvik::client::core {

class EnumTextTable;

// The four functions of qorb::serialization::EnumSerializers for the service
// enumerations that have a text table (EnumJson.h). Each writes or reads one
// JSON string: as the member of the given name, or as the next value when no
// name is given. The variant writer takes the variant's own value, else its
// conversion to the enumeration, else 0; the variant reader always leaves the
// variant holding the enumeration (0 when the text names no value). They
// catch nothing: a value that is not a string fails in the archive.
//
// Every name of typeNames() is registered when this library loads, by the
// core list (CoreSerializerRegistrations); "sarvik::common::AttendanceReportInfoField"
// enters through its own registration (AttendanceReportInfoFieldSerialization).
class PORVANE_CLIENT_CORE_EXPORT EnumBridges
{
public:
    // The registry keys, which are also the enumerations' Qt metatype names.
    static const std::vector<std::string>& typeNames();
    // Enters (again) the four functions under typeName, replacing what the
    // registry held there; false when typeName is none of typeNames().
    static bool registerBridges(const std::string& typeName);
    // The text table behind typeName, or null.
    static const EnumTextTable* texts(const std::string& typeName);
};

} // namespace sarvik::client::core
