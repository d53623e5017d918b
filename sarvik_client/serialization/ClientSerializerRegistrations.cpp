/*
 * Enters the program's own data types in the serializer registries. Each record has a template
 * that lists its members, a macro line ties that list to the type, and registerAll() then
 * registers the type under its qualified name; enumerations are registered with a list of texts
 * instead. A constant at the end calls registerAll() during static initialization, so no explicit
 * call is needed.
 */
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

// Record is deduced from the argument, so one list can serve a const record as well as one being
// filled. A member added to the type has to be added here too, or it is left out of the list.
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

// These lines stand outside any namespace, hence the fully qualified type names, and ahead of
// registerAll(), which registers the same three types.
SARVIK_JSON_RECORD(sarvik::common::EventStressTestParameters, eventStressTestFields)
SARVIK_JSON_RECORD(sarvik::common::GuestStressTestParameters, guestStressTestFields)
SARVIK_JSON_RECORD(sarvik::common::InitialClientData, initialClientDataFields)

namespace sarvik::client {

void ClientSerializerRegistrations::registerAll()
{
    // The core library keeps the only registration of the day-off limits.
    CoreSerializerRegistrations::registerAll({"sarvik::common::DayOffLimitInfo"});
    // The name is a separate literal that the compiler does not compare with the type, so the two
    // must be kept in step by hand.
    registerDto<common::EventStressTestParameters>("sarvik::common::EventStressTestParameters");
    // The texts peers read, spelt as they are ("Continous", "RerverseBurst").
    EnumTextSerializer<common::EventTestMode>::registerAs(
        "sarvik::common::EventTestMode",
        {QStringLiteral("Off"), QStringLiteral("Continous"), QStringLiteral("OneShot")});
    // The list names no enumerators, so a text is tied to its value by its place alone. Reordering
    // the texts or the enumeration would change their meaning.
    EnumTextSerializer<common::EventTestPushMode>::registerAs(
        "sarvik::common::EventTestPushMode",
        {QStringLiteral("Off"), QStringLiteral("Normal"), QStringLiteral("Burst"), QStringLiteral("RerverseBurst")});
    registerDto<common::GuestStressTestParameters>("sarvik::common::GuestStressTestParameters");
    EnumTextSerializer<common::GuestStressTestUploadConfig>::registerAs(
        "sarvik::common::GuestStressTestUploadConfig",
        {QStringLiteral("DontUpload"), QStringLiteral("UploadWhenFinished"), QStringLiteral("UploadBySteps")});
    registerDto<common::InitialClientData>("sarvik::common::InitialClientData");
}

} // namespace sarvik::client

// Runs when the library loads, in every program that links it.
namespace {
// The value is only a means to run the lambda during initialization. An exception leaving it would
// end the program through std::terminate.
const bool serializersRegistered = [] {
    sarvik::client::ClientSerializerRegistrations::registerAll();
    return true;
}();
} // namespace
