#include "serialization/ClientSerializerRegistrations.h"

#include "serialization/CoreSerializerRegistrations.h"
#include "serialization/FieldSerializers.h"
#include "serialization/SerializerRegistration.h"

#include "qorb/serialization/EnumTextSerializer.h"

#include "sarvik/common/dto/EventStressTestParameters.h"
#include "sarvik/common/dto/EventTestMode.h"
#include "sarvik/common/dto/EventTestPushMode.h"
#include "sarvik/common/dto/GuestStressTestParameters.h"
#include "sarvik/common/dto/GuestStressTestUploadConfig.h"
#include "sarvik/common/dto/InitialClientData.h"

namespace {

using namespace sarvik::client::core::serialization;
using qorb::serialization::EnumTextSerializer;
namespace common = sarvik::common;

// The texts peers read, spelt as they are ("Continous", "RerverseBurst").
const EnumTextSerializer<common::EventTestMode>& eventTestModeTexts()
{
    static const EnumTextSerializer<common::EventTestMode> texts(
        {QStringLiteral("Off"), QStringLiteral("Continous"), QStringLiteral("OneShot")});
    return texts;
}

const EnumTextSerializer<common::EventTestPushMode>& eventTestPushModeTexts()
{
    static const EnumTextSerializer<common::EventTestPushMode> texts(
        {QStringLiteral("Off"), QStringLiteral("Normal"), QStringLiteral("Burst"), QStringLiteral("RerverseBurst")});
    return texts;
}

const EnumTextSerializer<common::GuestStressTestUploadConfig>& uploadConfigTexts()
{
    static const EnumTextSerializer<common::GuestStressTestUploadConfig> texts(
        {QStringLiteral("DontUpload"), QStringLiteral("UploadWhenFinished"), QStringLiteral("UploadBySteps")});
    return texts;
}

template <class Record>
auto eventStressTestFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, acuId_), SARVIK_JSON_FIELD(r, eventTestMode_),
                     SARVIK_JSON_FIELD(r, eventTestPushMode_), SARVIK_JSON_FIELD(r, eventCount_));
}

template <class Record>
auto guestStressTestFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, guestsToCreate_), SARVIK_JSON_FIELD(r, uploadConfig_),
                     SARVIK_JSON_FIELD(r, createCards_), SARVIK_JSON_FIELD(r, deleteGuets_));
}

template <class Record>
auto initialClientDataFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, latestSchemaXml_));
}

} // namespace

// The enumerations' text forms: one JSON string each, "" for a value without
// a text; a text that names no value leaves the target as it was.
namespace cereal {

#define SARVIK_CLIENT_ENUM_JSON(Type, texts)                                                                           \
    std::string save_minimal(const qorb::serialization::JsonOutputArchive&, const Type& value)                         \
    {                                                                                                                  \
        return texts().toText(value).toStdString();                                                                    \
    }                                                                                                                  \
    void load_minimal(const qorb::serialization::JsonInputArchive&, Type& value, const std::string& text)              \
    {                                                                                                                  \
        texts().fromText(QString::fromStdString(text), value);                                                         \
    }

SARVIK_CLIENT_ENUM_JSON(common::EventTestMode, eventTestModeTexts)
SARVIK_CLIENT_ENUM_JSON(common::EventTestPushMode, eventTestPushModeTexts)
SARVIK_CLIENT_ENUM_JSON(common::GuestStressTestUploadConfig, uploadConfigTexts)

#undef SARVIK_CLIENT_ENUM_JSON

} // namespace cereal

SARVIK_JSON_RECORD(sarvik::common::EventStressTestParameters, eventStressTestFields)
SARVIK_JSON_RECORD(sarvik::common::GuestStressTestParameters, guestStressTestFields)
SARVIK_JSON_RECORD(sarvik::common::InitialClientData, initialClientDataFields)

namespace sarvik::client {

void ClientSerializerRegistrations::registerAll()
{
    using qorb::serialization::EnumSerializers;
    // The core library keeps the only registration of the day-off limits.
    CoreSerializerRegistrations::registerAll({"sarvik::common::DayOffLimitInfo"});
    registerDto<common::EventStressTestParameters>("sarvik::common::EventStressTestParameters");
    RegisteredFunctions<common::EventTestMode>::enter<EnumSerializers>("sarvik::common::EventTestMode");
    RegisteredFunctions<common::EventTestPushMode>::enter<EnumSerializers>("sarvik::common::EventTestPushMode");
    registerDto<common::GuestStressTestParameters>("sarvik::common::GuestStressTestParameters");
    RegisteredFunctions<common::GuestStressTestUploadConfig>::enter<EnumSerializers>(
        "sarvik::common::GuestStressTestUploadConfig");
    registerDto<common::InitialClientData>("sarvik::common::InitialClientData");
}

} // namespace sarvik::client

// Linked into every program of porvane_client_lib (the library is static, so
// nothing else would pull this unit in): see sarvik_client/CMakeLists.txt.
extern "C" {
extern const bool porvane_client_serializers;
const bool porvane_client_serializers = [] {
    sarvik::client::ClientSerializerRegistrations::registerAll();
    return true;
}();
}
