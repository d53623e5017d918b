#include "helpers/IncompatibilityCodeSerialization.h"

#include "sarvik/common/dto/IncompatibilityCode.h"

#include "qorb/serialization/EnumTextSerializer.h"

namespace sarvik::client::core {

namespace {

using CodeSerializer = qorb::serialization::EnumTextSerializer<common::IncompatibilityCode>;

[[maybe_unused]] const bool codesRegistered = [] {
    CodeSerializer::registerAs(IncompatibilityCodeSerialization::typeName(), IncompatibilityCodeSerialization::texts());
    return true;
}();

} // namespace

const char* IncompatibilityCodeSerialization::typeName()
{
    return "sarvik::common::IncompatibilityCode";
}

QStringList IncompatibilityCodeSerialization::texts()
{
    // Peers read these texts, capitals as they are: never rename, only append.
    return {QStringLiteral("WInterlockKeptOpen"),     QStringLiteral("WCountParkingKeptOpen"),
            QStringLiteral("ExMulticardFirstcard"),   QStringLiteral("WABPFirstCard"),
            QStringLiteral("WMulticardAPB"),          QStringLiteral("ExMulticardCountParking"),
            QStringLiteral("ExMulticardBagcheck"),    QStringLiteral("ExAPBBistable"),
            QStringLiteral("WParkingMasterlock"),     QStringLiteral("ExMasterlockBistable"),
            QStringLiteral("ExDisturbBistable"),      QStringLiteral("ExCountParking"),
            QStringLiteral("ExCountParkingBistable"), QStringLiteral("ExBagcheckBistable"),
            QStringLiteral("ExPatrolBistable")};
}

} // namespace sarvik::client::core
