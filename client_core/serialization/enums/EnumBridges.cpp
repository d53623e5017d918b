#include "serialization/enums/EnumBridges.h"

#include "serialization/enums/EnumJson.h"

#include "qorb/serialization/EnumSerializers.h"

#include <cereal/types/string.hpp>

#include <QMetaType>
#include <QVariant>

#include <algorithm>

namespace sarvik::client::core {

namespace {

using qorb::serialization::EnumSerializers;
using qorb::serialization::JsonInputArchive;
using qorb::serialization::JsonOutputArchive;
using NodeName = EnumSerializers::NodeName;

// The value a variant holds: its own, else its conversion, else 0.
template <typename E>
E fromVariant(const QVariant& variant)
{
    const int id = qMetaTypeId<E>();
    if (variant.userType() == id)
        return *static_cast<const E*>(variant.constData());
    QVariant converted = variant;
    return converted.convert(id) ? *static_cast<const E*>(converted.constData()) : E{};
}

// The archive names the member after the text the name holds until it has
// written or found it, which happens before these return.
template <typename E>
void writeValue(JsonOutputArchive& ar, const E& value, const NodeName& name)
{
    if (name)
        ar(cereal::make_nvp(name->c_str(), value));
    else
        ar(value);
}

template <typename E>
void readValue(JsonInputArchive& ar, E& value, const NodeName& name)
{
    if (name)
        ar(cereal::make_nvp(name->c_str(), value));
    else
        ar(value);
}

template <typename E>
void enter(const std::string& typeName)
{
    // Registered by name at once: the variant envelope looks the type up by it.
    qRegisterMetaType<E>();
    EnumSerializers::serializers[typeName] = [](JsonOutputArchive& ar, const void* value, const NodeName& name) {
        writeValue(ar, *static_cast<const E*>(value), name);
    };
    EnumSerializers::deserializers[typeName] = [](JsonInputArchive& ar, void* value, const NodeName& name) {
        readValue(ar, *static_cast<E*>(value), name);
    };
    EnumSerializers::qserializers[typeName] = [](JsonOutputArchive& ar, const QVariant& variant, const NodeName& name) {
        writeValue(ar, fromVariant<E>(variant), name);
    };
    // Set only once the read succeeded, so a failure leaves the variant as it was.
    EnumSerializers::qdeserializers[typeName] = [](JsonInputArchive& ar, QVariant& variant, const NodeName& name) {
        E value{};
        readValue(ar, value, name);
        variant.setValue(value);
    };
}

template <typename E>
const EnumTextTable& textsOf()
{
    return enumTexts(E{});
}

struct Row
{
    const char* typeName;
    void (*enter)(const std::string& typeName);
    const EnumTextTable& (*texts)();
};

template <typename E>
constexpr Row row(const char* typeName)
{
    return {typeName, &enter<E>, &textsOf<E>};
}

constexpr Row rows[] = {
    row<common::ActivityLayer>("sarvik::common::ActivityLayer"),
    row<common::AdminAccessLevel>("sarvik::common::AdminAccessLevel"),
    row<common::BalanceStatus>("sarvik::common::BalanceStatus"),
    row<common::CardDisplayFormat>("sarvik::common::CardDisplayFormat"),
    row<common::CardState>("sarvik::common::CardState"),
    row<common::ConnectionMode>("sarvik::common::ConnectionMode"),
    row<common::DatabaseType>("sarvik::common::DatabaseType"),
    row<common::DateFilterRegion>("sarvik::common::DateFilterRegion"),
    row<common::EntityChange>("sarvik::common::EntityChange"),
    row<common::EventSeverity>("sarvik::common::EventSeverity"),
    row<common::FingerprintResult>("sarvik::common::FingerprintResult"),
    row<common::FirmwareTarget>("sarvik::common::FirmwareTarget"),
    row<common::FirmwareUpdateStatus>("sarvik::common::FirmwareUpdateStatus"),
    row<common::ImportExportErrorCodes>("sarvik::common::ImportExportErrorCodes"),
    row<common::KulcsIncludedFiles>("sarvik::common::KulcsIncludedFiles"),
    row<common::NexonBerWorktimeHandling>("sarvik::common::NexonBerWorktimeHandling"),
    row<common::PatrolCheckpointState>("sarvik::common::PatrolCheckpointState"),
    row<common::PendingEditType>("sarvik::common::PendingEditType"),
    row<common::RecurringHolidayTimeUnit>("sarvik::common::RecurringHolidayTimeUnit"),
    row<common::RelationChange>("sarvik::common::RelationChange"),
    row<common::RelativeBalancePeriodIntervals>("sarvik::common::RelativeBalancePeriodIntervals"),
    row<common::RelativeDateFilters>("sarvik::common::RelativeDateFilters"),
    row<common::RelativeIntervals>("sarvik::common::RelativeIntervals"),
    row<common::ReportColumnCategories>("sarvik::common::ReportColumnCategories"),
    row<common::ReportColumnTypes>("sarvik::common::ReportColumnTypes"),
    row<common::ReportDebugLevel>("sarvik::common::ReportDebugLevel"),
    row<common::ReportDocumentCount>("sarvik::common::ReportDocumentCount"),
    row<common::ReportLevel>("sarvik::common::ReportLevel"),
    row<common::ReportTypes>("sarvik::common::ReportTypes"),
    row<common::ReportUserIdentifier>("sarvik::common::ReportUserIdentifier"),
    row<common::ResourceLockType>("sarvik::common::ResourceLockType"),
    row<common::SMTPEncryptionType>("sarvik::common::SMTPEncryptionType"),
    row<common::SMTPSSLTolerance>("sarvik::common::SMTPSSLTolerance"),
    row<common::TerminalFirmwareTarget>("sarvik::common::TerminalFirmwareTarget"),
    row<common::TerminalHeartbeatResponseOperation>("sarvik::common::TerminalHeartbeatResponseOperation"),
    row<common::TerminalIdleSetup>("sarvik::common::TerminalIdleSetup"),
    row<common::TutorialStep>("sarvik::common::TutorialStep"),
    row<common::TutorialStepState>("sarvik::common::TutorialStepState"),
    row<common::UploadRequestResult>("sarvik::common::UploadRequestResult"),
    row<common::UserDataColumns>("sarvik::common::UserDataColumns"),
    row<common::WorkShiftExportIncludes>("sarvik::common::WorkShiftExportIncludes"),
    row<common::WorkShiftFormat>("sarvik::common::WorkShiftFormat"),
    row<common::WorktimeDataFormat>("sarvik::common::WorktimeDataFormat"),
};

const Row* find(const std::string& typeName)
{
    const auto it =
        std::find_if(std::begin(rows), std::end(rows), [&](const Row& r) { return typeName == r.typeName; });
    return it != std::end(rows) ? it : nullptr;
}

} // namespace

const std::vector<std::string>& EnumBridges::typeNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const Row& r : rows)
            all.emplace_back(r.typeName);
        return all;
    }();
    return names;
}

bool EnumBridges::registerBridges(const std::string& typeName)
{
    const Row* r = find(typeName);
    if (r)
        r->enter(typeName);
    return r;
}

const EnumTextTable* EnumBridges::texts(const std::string& typeName)
{
    const Row* r = find(typeName);
    return r ? &r->texts() : nullptr;
}

} // namespace sarvik::client::core
