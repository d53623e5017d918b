/*
 * Registers the text names of the report field enumeration with the serializer while static
 * objects are initialised, so no caller has to start it.
 */
#include "models/AttendanceReportInfoFieldSerialization.h"

#include "sarvik/common/dto/AttendanceReportInfoField.h"

#include "qorb/serialization/EnumTextSerializer.h"

namespace sarvik::client::core {

namespace {

// Stored in saved report settings: never rename, only append.
[[maybe_unused]] const bool registered = [] {
    // Runs during static initialisation, so typeName and texts must not depend on static objects
    // of other source files, which may not be constructed yet. The flag exists just to trigger
    // this call.
    qorb::serialization::EnumTextSerializer<common::AttendanceReportInfoField>::registerAs(
        AttendanceReportInfoFieldSerialization::typeName(), AttendanceReportInfoFieldSerialization::texts());
    return true;
}();

} // namespace

const char* AttendanceReportInfoFieldSerialization::typeName()
{
    return "sarvik::common::AttendanceReportInfoField";
}

QStringList AttendanceReportInfoFieldSerialization::texts()
{
    // The position is the value: "Month" is 0, "Company" 1 and "HolidaysOnWorkday" 15. An entry
    // inserted in the middle would shift the values of those after it.
    return {QStringLiteral("Month"),
            QStringLiteral("Company"),
            QStringLiteral("Employee"),
            QStringLiteral("TaxNumber"),
            QStringLiteral("Department"),
            QStringLiteral("JobTitle"),
            QStringLiteral("RegistartionNumber"),
            QStringLiteral("Location"),
            QStringLiteral("WorktimeProfile"),
            QStringLiteral("ReportName"),
            QStringLiteral("StartingBalance"),
            QStringLiteral("EndBalance"),
            QStringLiteral("CompletedDays"),
            QStringLiteral("WorkedAssignedHours"),
            QStringLiteral("OvertimeSummary"),
            QStringLiteral("HolidaysOnWorkday")};
}

} // namespace sarvik::client::core
