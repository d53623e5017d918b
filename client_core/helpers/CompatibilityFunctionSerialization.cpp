/*
 * Registers the names of the compatibility functions with the enumeration serializer while the
 * library's static objects are initialized, so no caller has to do it. The key comes from typeName
 * and the names from texts, which both build their results from literals alone.
 */
#include "helpers/CompatibilityFunctionSerialization.h"

#include "sarvik/common/dto/CompatibilityFunction.h"

#include "qorb/serialization/EnumTextSerializer.h"

namespace sarvik::client::core {

namespace {

using Serializer = qorb::serialization::EnumTextSerializer<common::CompatibilityFunction>;

[[maybe_unused]] const bool registered = [] {
    Serializer::registerAs(CompatibilityFunctionSerialization::typeName(), CompatibilityFunctionSerialization::texts());
    return true;
}();

} // namespace

const char* CompatibilityFunctionSerialization::typeName()
{
    return "sarvik::common::CompatibilityFunction";
}

// registerAs receives no values beside the texts, so a text's position is all that ties it to its
// enumerator: one inserted in the middle would shift those after it.
QStringList CompatibilityFunctionSerialization::texts()
{
    // Peers read these texts: "Bistabil" stays as it is.
    return {QStringLiteral("DoorProfile"),  QStringLiteral("FirstCard"),      QStringLiteral("MultiCard"),
            QStringLiteral("AntiPassback"), QStringLiteral("Interlock"),      QStringLiteral("Masterlock"),
            QStringLiteral("DoNotDisturb"), QStringLiteral("HeadcountLimit"), QStringLiteral("Parking"),
            QStringLiteral("Patrol"),       QStringLiteral("Bistabil"),       QStringLiteral("Bagcheck")};
}

} // namespace sarvik::client::core
