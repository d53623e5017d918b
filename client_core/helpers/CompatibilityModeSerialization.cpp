/*
 * Enters the names of the compatibility modes in the enumeration serializer's registry from a
 * static initializer, with the key and the texts taken from the two public methods.
 */
#include "helpers/CompatibilityModeSerialization.h"

#include "sarvik/common/dto/CompatibilityMode.h"

#include "qorb/serialization/EnumTextSerializer.h"

namespace sarvik::client::core {

namespace {

using ModeSerializer = qorb::serialization::EnumTextSerializer<common::CompatibilityMode>;

[[maybe_unused]] const bool modesRegistered = [] {
    ModeSerializer::registerAs(CompatibilityModeSerialization::typeName(), CompatibilityModeSerialization::texts());
    return true;
}();

} // namespace

const char* CompatibilityModeSerialization::typeName()
{
    return "sarvik::common::CompatibilityMode";
}

// The position gives the value: "Enabled" is 0, "Warning" 1 and "Exclusion" 2, so another order
// would pair the names with other modes.
QStringList CompatibilityModeSerialization::texts()
{
    // Peers read these texts: never rename, only append.
    return {QStringLiteral("Enabled"), QStringLiteral("Warning"), QStringLiteral("Exclusion")};
}

} // namespace sarvik::client::core
