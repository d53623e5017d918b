/*
 * Ties qualified type names to the functions that enter their serializers, and runs the whole list
 * once during static initialisation. Two tables hold the records and the entity values, while the
 * names in between come from EnumBridges. Both typeNames and registerAll walk these three sources
 * in the same sequence, so the reported order is the order of entry. The tables never change at
 * run time; the state that registerAll changes lies in the registries behind the row functions and
 * EnumBridges. A new type needs its header above and a row in one of the tables, and both methods
 * then pick it up.
 */
#include "serialization/CoreSerializerRegistrations.h"

#include "serialization/SerializerRegistration.h"

#include "sarvik/common/dto/ACUUploadStatus.h"
#include "sarvik/common/dto/ActivityIntervalBase.h"
#include "sarvik/common/dto/ActivityIntervalsBase.h"
#include "sarvik/common/dto/AggregatedWorktimeBase.h"
#include "sarvik/common/dto/AutomatedReportTask.h"
#include "sarvik/common/dto/BalanceDataBase.h"
#include "sarvik/common/dto/BreaktimeData.h"
#include "sarvik/common/dto/DailyLastEvent.h"
#include "sarvik/common/dto/DataHandlingResult.h"
#include "sarvik/common/dto/DayOffLimitInfo.h"
#include "sarvik/common/dto/DetailedActivitiesBase.h"
#include "sarvik/common/dto/DetailedActivityBase.h"
#include "sarvik/common/dto/FileResultBase.h"
#include "sarvik/common/dto/FilterEntityChanges.h"
#include "sarvik/common/dto/FingerprintData.h"
#include "sarvik/common/dto/FingerprintDto.h"
#include "sarvik/common/dto/FirmwareInfo.h"
#include "sarvik/common/dto/ImportErrorErrors.h"
#include "sarvik/common/dto/LPRResult.h"
#include "sarvik/common/dto/LPRStatus.h"
#include "sarvik/common/dto/LoadedPlugin.h"
#include "sarvik/common/dto/LoginProvider.h"
#include "sarvik/common/dto/PatrolCheckpointData.h"
#include "sarvik/common/dto/PatrolTraversalData.h"
#include "sarvik/common/dto/PendingActivityIntervalBase.h"
#include "sarvik/common/dto/PendingCalendarEntryBase.h"
#include "sarvik/common/dto/PendingCorrectionBase.h"
#include "sarvik/common/dto/PrivilegeSet.h"
#include "sarvik/common/dto/RelativeBalancePeriodIntervalBase.h"
#include "sarvik/common/dto/RelativeIntervalBase.h"
#include "sarvik/common/dto/ReportColumnBase.h"
#include "sarvik/common/dto/SMTPConnection.h"
#include "sarvik/common/dto/TerminalFirmware.h"
#include "sarvik/common/dto/TerminalFirmwareBundle.h"
#include "sarvik/common/dto/TerminalFirmwareCatalog.h"
#include "sarvik/common/dto/TerminalFirmwareInfo.h"
#include "sarvik/common/dto/TerminalFirmwareSlice.h"
#include "sarvik/common/dto/TerminalHeartbeatResponse.h"
#include "sarvik/common/dto/TerminalInitializationData.h"
#include "sarvik/common/dto/WorkShiftExportFormat.h"
#include "sarvik/common/dto/WorktimeMeta.h"
#include "sarvik/common/dto/WorktimeReportParamsBase.h"
#include "sarvik/common/dto/XlsxExportTheme.h"
#include "sarvik/db/ActivityCodeArrayForCompany.h"
#include "sarvik/db/ActivityCodeArrayForCompany_Data.h"
#include "sarvik/db/AttendanceFixedValue.h"
#include "sarvik/db/AttendanceFixedValueArray.h"
#include "sarvik/db/BatteryTestData.h"
#include "sarvik/db/BatteryTestData_Data.h"
#include "sarvik/db/Categories.h"
#include "sarvik/db/CheckedItem.h"
#include "sarvik/db/CheckedItemArray.h"
#include "sarvik/db/CustomFieldValues.h"
#include "sarvik/db/CustomFieldValues_FieldValues.h"
#include "sarvik/db/DashboardNotifications.h"
#include "sarvik/db/DashboardWidgets.h"
#include "sarvik/db/DashboardWidgets_Widgets.h"
#include "sarvik/db/Foo.h"
#include "sarvik/db/Foo_v1.h"
#include "sarvik/db/Geo.h"
#include "sarvik/db/ImportExportFormats.h"
#include "sarvik/db/ImportExportFormats_v0.h"
#include "sarvik/db/JobRequirementSettings.h"
#include "sarvik/db/JobRequirementSettings_Requirements.h"
#include "sarvik/db/PageShortcuts.h"
#include "sarvik/db/PageShortcuts_Items.h"
#include "sarvik/db/Product.h"
#include "sarvik/db/Product_Asd.h"
#include "sarvik/db/Product_AsdTzu.h"
#include "sarvik/db/Product_Awards.h"
#include "sarvik/db/Product_Dimensions.h"
#include "sarvik/db/Product_Reqstatus.h"
#include "sarvik/db/Product_Status.h"
#include "sarvik/db/RecordingInfo.h"
#include "sarvik/db/RecordingInfoArray.h"
#include "sarvik/db/SavedComponent.h"
#include "sarvik/db/SavedComponent_ReportSettings.h"
#include "sarvik/db/SavedComponent_SavedFilter.h"
#include "sarvik/db/SavedComponent_Tables.h"
#include "sarvik/db/SavedComponent_TablesScroll.h"
#include "sarvik/db/SavedComponent_TablesSort.h"
#include "sarvik/db/SavedComponent_TablesSpecialIndexes.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilter_AdminSelection.h"
#include "sarvik/db/SavedFilterFilter_BalancePeriodSelection.h"
#include "sarvik/db/SavedFilterFilter_CardSelection.h"
#include "sarvik/db/SavedFilterFilter_DateSelection.h"
#include "sarvik/db/SavedFilterFilter_EmailLogFilter.h"
#include "sarvik/db/SavedFilterFilter_EventFilter.h"
#include "sarvik/db/SavedFilterFilter_EventSyncPluginFilter.h"
#include "sarvik/db/SavedFilterFilter_EventSyncPluginFilterWorktimeColumns.h"
#include "sarvik/db/SavedFilterFilter_ExportFormats.h"
#include "sarvik/db/SavedFilterFilter_KulcsPluginFilter.h"
#include "sarvik/db/SavedFilterFilter_LocationSelection.h"
#include "sarvik/db/SavedFilterFilter_LogaPluginFilter.h"
#include "sarvik/db/SavedFilterFilter_NexonPluginFilter.h"
#include "sarvik/db/SavedFilterFilter_OstrelPluginFilter.h"
#include "sarvik/db/SavedFilterFilter_PatrolFilter.h"
#include "sarvik/db/SavedFilterFilter_PersonLocationFilter.h"
#include "sarvik/db/SavedFilterFilter_ProfileSelection.h"
#include "sarvik/db/SavedFilterFilter_ReportColumns.h"
#include "sarvik/db/SavedFilterFilter_ReportDayOff.h"
#include "sarvik/db/SavedFilterFilter_ReportGeneral.h"
#include "sarvik/db/SavedFilterFilter_SubjectSelection.h"
#include "sarvik/db/SavedFilterFilter_Surveillance.h"
#include "sarvik/db/SavedFilterFilter_UserSelection.h"
#include "sarvik/db/SavedFilterFilter_VehicleSelection.h"
#include "sarvik/db/SavedFilterFilter_WorktimeCaching.h"
#include "sarvik/db/SavedFilterFilter_WorktimeSelection.h"
#include "sarvik/db/SavedPage.h"
#include "sarvik/db/SavedPage_TabData.h"
#include "sarvik/db/Store.h"
#include "sarvik/db/Store_Stuff.h"
#include "sarvik/db/TimeWithUnit.h"
#include "sarvik/db/TimeWithUnit_Unit.h"
#include "sarvik/db/TimeWithUnit_v0.h"
#include "sarvik/db/TimeWithUnit_v0_Measure.h"
#include "sarvik/db/WorktimeColumn.h"
#include "sarvik/db/WorktimeColumnArray.h"
#include "sarvik/db/WorktimeColumnArrayForCompany.h"
#include "sarvik/db/WorktimeColumnArrayForCompany_Data.h"

#include "serialization/enums/EnumBridges.h"

namespace sarvik::client::core::serialization {

namespace {

// Pairs a name with a function that already knows the C++ type. The type is fixed as a template
// argument in the row, so rows for unrelated types share one plain struct and can be walked in a
// single loop.
struct Registration
{
    // The key under which the type is entered, and the text matched against the except set. It is
    // a plain literal rather than a std::string, so that the tables need no run-time construction
    // and are filled before any dynamic initialiser runs, including one in another source file
    // that calls typeNames.
    const char* typeName;
    // Receives the name as an argument because the instantiated function knows only the type. The
    // compiler checks that the type exists but cannot check that the name beside it belongs to
    // that type, so a row copied from another needs both halves changed.
    void (*enter)(const std::string& typeName);
};

// One row per type, entered in this order: the services' records, their
// enumerations (EnumBridges' table), the entity model's values and
// enumerations.
const Registration kRecords[] = {
    {"sarvik::common::ACUUploadStatus", &registerDto<common::ACUUploadStatus>},
    {"sarvik::common::ActivityIntervalBase", &registerDto<common::ActivityIntervalBase>},
    {"sarvik::common::ActivityIntervalsBase", &registerDto<common::ActivityIntervalsBase>},
    {"sarvik::common::AggregatedWorktimeBase", &registerDto<common::AggregatedWorktimeBase>},
    {"sarvik::common::BalanceDataBase", &registerDto<common::BalanceDataBase>},
    {"sarvik::common::BreaktimeData", &registerDto<common::BreaktimeData>},
    {"sarvik::common::DailyLastEvent", &registerDto<common::DailyLastEvent>},
    {"sarvik::common::DataHandlingResult", &registerDto<common::DataHandlingResult>},
    {"sarvik::common::DayOffLimitInfo", &registerDto<common::DayOffLimitInfo>},
    {"sarvik::common::DetailedActivitiesBase", &registerDto<common::DetailedActivitiesBase>},
    {"sarvik::common::DetailedActivityBase", &registerDto<common::DetailedActivityBase>},
    {"sarvik::common::FileResultBase", &registerDto<common::FileResultBase>},
    {"sarvik::common::FilterEntityChanges", &registerDto<common::FilterEntityChanges>},
    {"sarvik::common::FingerprintData", &registerDto<common::FingerprintData>},
    {"sarvik::common::FingerprintDto", &registerDto<common::FingerprintDto>},
    {"sarvik::common::FirmwareInfo", &registerDto<common::FirmwareInfo>},
    {"sarvik::common::ImportErrorErrors", &registerDto<common::ImportErrorErrors>},
    {"sarvik::common::LPRResult", &registerDto<common::LPRResult>},
    {"sarvik::common::LPRStatus", &registerDto<common::LPRStatus>},
    {"sarvik::common::LoadedPlugin", &registerDto<common::LoadedPlugin>},
    {"sarvik::common::LoginProvider", &registerDto<common::LoginProvider>},
    {"sarvik::common::PatrolCheckpointData", &registerDto<common::PatrolCheckpointData>},
    {"sarvik::common::PatrolTraversalData", &registerDto<common::PatrolTraversalData>},
    {"sarvik::common::PendingActivityIntervalBase", &registerDto<common::PendingActivityIntervalBase>},
    {"sarvik::common::PendingCalendarEntryBase", &registerDto<common::PendingCalendarEntryBase>},
    {"sarvik::common::PendingCorrectionBase", &registerDto<common::PendingCorrectionBase>},
    {"sarvik::common::PrivilegeSet", &registerDto<common::PrivilegeSet>},
    {"sarvik::common::RelativeBalancePeriodIntervalBase", &registerDto<common::RelativeBalancePeriodIntervalBase>},
    {"sarvik::common::RelativeIntervalBase", &registerDto<common::RelativeIntervalBase>},
    {"sarvik::common::ReportColumnBase", &registerDto<common::ReportColumnBase>},
    {"sarvik::common::SMTPConnection", &registerDto<common::SMTPConnection>},
    {"sarvik::common::TerminalFirmware", &registerDto<common::TerminalFirmware>},
    {"sarvik::common::TerminalFirmwareBundle", &registerDto<common::TerminalFirmwareBundle>},
    {"sarvik::common::TerminalFirmwareCatalog", &registerDto<common::TerminalFirmwareCatalog>},
    {"sarvik::common::TerminalFirmwareInfo", &registerDto<common::TerminalFirmwareInfo>},
    {"sarvik::common::TerminalFirmwareSlice", &registerDto<common::TerminalFirmwareSlice>},
    {"sarvik::common::TerminalHeartbeatResponse", &registerDto<common::TerminalHeartbeatResponse>},
    {"sarvik::common::TerminalInitializationData", &registerDto<common::TerminalInitializationData>},
    {"sarvik::common::WorkShiftExportFormat", &registerDto<common::WorkShiftExportFormat>},
    {"sarvik::common::WorktimeMeta", &registerDto<common::WorktimeMeta>},
    {"sarvik::common::WorktimeReportParamsBase", &registerDto<common::WorktimeReportParamsBase>},
    {"sarvik::common::XlsxExportTheme", &registerDto<common::XlsxExportTheme>},
    // Announced by the background-task signals.
    {"sarvik::common::AutomatedReportTask", &registerDto<common::AutomatedReportTask>},
};

// Names of nested types use "::" where the C++ class uses an underscore:
// "sarvik::db::BatteryTestData::Data" goes with db::BatteryTestData_Data. A version suffix keeps
// its underscore, so db::TimeWithUnit_v0_Measure is entered as
// "sarvik::db::TimeWithUnit_v0::Measure". The name therefore can't be derived by replacing every
// underscore, and each row spells it out. Enumerations of the entity model belong here and go
// through registerDto as well, not through EnumBridges. The rows are not sorted throughout; Foo,
// for example, follows the WorktimeColumn rows.
const Registration kEntityValues[] = {
    {"sarvik::db::ActivityCodeArrayForCompany", &registerDto<db::ActivityCodeArrayForCompany>},
    {"sarvik::db::ActivityCodeArrayForCompany::Data", &registerDto<db::ActivityCodeArrayForCompany_Data>},
    {"sarvik::db::AttendanceFixedValue", &registerDto<db::AttendanceFixedValue>},
    {"sarvik::db::AttendanceFixedValueArray", &registerDto<db::AttendanceFixedValueArray>},
    {"sarvik::db::BatteryTestData", &registerDto<db::BatteryTestData>},
    {"sarvik::db::BatteryTestData::Data", &registerDto<db::BatteryTestData_Data>},
    {"sarvik::db::Categories", &registerDto<db::Categories>},
    {"sarvik::db::CheckedItem", &registerDto<db::CheckedItem>},
    {"sarvik::db::CheckedItemArray", &registerDto<db::CheckedItemArray>},
    {"sarvik::db::CustomFieldValues", &registerDto<db::CustomFieldValues>},
    {"sarvik::db::CustomFieldValues::FieldValues", &registerDto<db::CustomFieldValues_FieldValues>},
    {"sarvik::db::DashboardNotifications", &registerDto<db::DashboardNotifications>},
    {"sarvik::db::DashboardWidgets", &registerDto<db::DashboardWidgets>},
    {"sarvik::db::DashboardWidgets::Widgets", &registerDto<db::DashboardWidgets_Widgets>},
    {"sarvik::db::ImportExportFormats", &registerDto<db::ImportExportFormats>},
    {"sarvik::db::ImportExportFormats_v0", &registerDto<db::ImportExportFormats_v0>},
    {"sarvik::db::JobRequirementSettings", &registerDto<db::JobRequirementSettings>},
    {"sarvik::db::JobRequirementSettings::Requirements", &registerDto<db::JobRequirementSettings_Requirements>},
    {"sarvik::db::PageShortcuts", &registerDto<db::PageShortcuts>},
    {"sarvik::db::PageShortcuts::Items", &registerDto<db::PageShortcuts_Items>},
    {"sarvik::db::RecordingInfo", &registerDto<db::RecordingInfo>},
    {"sarvik::db::RecordingInfoArray", &registerDto<db::RecordingInfoArray>},
    {"sarvik::db::SavedComponent", &registerDto<db::SavedComponent>},
    {"sarvik::db::SavedComponent::ReportSettings", &registerDto<db::SavedComponent_ReportSettings>},
    {"sarvik::db::SavedComponent::SavedFilter", &registerDto<db::SavedComponent_SavedFilter>},
    {"sarvik::db::SavedComponent::Tables", &registerDto<db::SavedComponent_Tables>},
    {"sarvik::db::SavedComponent::TablesScroll", &registerDto<db::SavedComponent_TablesScroll>},
    {"sarvik::db::SavedComponent::TablesSort", &registerDto<db::SavedComponent_TablesSort>},
    {"sarvik::db::SavedComponent::TablesSpecialIndexes", &registerDto<db::SavedComponent_TablesSpecialIndexes>},
    {"sarvik::db::SavedFilterFilter", &registerDto<db::SavedFilterFilter>},
    {"sarvik::db::SavedFilterFilter::AdminSelection", &registerDto<db::SavedFilterFilter_AdminSelection>},
    {"sarvik::db::SavedFilterFilter::BalancePeriodSelection",
     &registerDto<db::SavedFilterFilter_BalancePeriodSelection>},
    {"sarvik::db::SavedFilterFilter::CardSelection", &registerDto<db::SavedFilterFilter_CardSelection>},
    {"sarvik::db::SavedFilterFilter::DateSelection", &registerDto<db::SavedFilterFilter_DateSelection>},
    {"sarvik::db::SavedFilterFilter::EmailLogFilter", &registerDto<db::SavedFilterFilter_EmailLogFilter>},
    {"sarvik::db::SavedFilterFilter::EventFilter", &registerDto<db::SavedFilterFilter_EventFilter>},
    {"sarvik::db::SavedFilterFilter::EventSyncPluginFilter", &registerDto<db::SavedFilterFilter_EventSyncPluginFilter>},
    {"sarvik::db::SavedFilterFilter::EventSyncPluginFilterWorktimeColumns",
     &registerDto<db::SavedFilterFilter_EventSyncPluginFilterWorktimeColumns>},
    {"sarvik::db::SavedFilterFilter::KulcsPluginFilter", &registerDto<db::SavedFilterFilter_KulcsPluginFilter>},
    {"sarvik::db::SavedFilterFilter::LocationSelection", &registerDto<db::SavedFilterFilter_LocationSelection>},
    {"sarvik::db::SavedFilterFilter::LogaPluginFilter", &registerDto<db::SavedFilterFilter_LogaPluginFilter>},
    {"sarvik::db::SavedFilterFilter::NexonPluginFilter", &registerDto<db::SavedFilterFilter_NexonPluginFilter>},
    {"sarvik::db::SavedFilterFilter::OstrelPluginFilter", &registerDto<db::SavedFilterFilter_OstrelPluginFilter>},
    {"sarvik::db::SavedFilterFilter::PatrolFilter", &registerDto<db::SavedFilterFilter_PatrolFilter>},
    {"sarvik::db::SavedFilterFilter::PersonLocationFilter", &registerDto<db::SavedFilterFilter_PersonLocationFilter>},
    {"sarvik::db::SavedFilterFilter::ProfileSelection", &registerDto<db::SavedFilterFilter_ProfileSelection>},
    {"sarvik::db::SavedFilterFilter::ReportColumns", &registerDto<db::SavedFilterFilter_ReportColumns>},
    {"sarvik::db::SavedFilterFilter::ExportFormats", &registerDto<db::SavedFilterFilter_ExportFormats>},
    {"sarvik::db::SavedFilterFilter::ReportDayOff", &registerDto<db::SavedFilterFilter_ReportDayOff>},
    {"sarvik::db::SavedFilterFilter::ReportGeneral", &registerDto<db::SavedFilterFilter_ReportGeneral>},
    {"sarvik::db::SavedFilterFilter::SubjectSelection", &registerDto<db::SavedFilterFilter_SubjectSelection>},
    {"sarvik::db::SavedFilterFilter::Surveillance", &registerDto<db::SavedFilterFilter_Surveillance>},
    {"sarvik::db::SavedFilterFilter::UserSelection", &registerDto<db::SavedFilterFilter_UserSelection>},
    {"sarvik::db::SavedFilterFilter::VehicleSelection", &registerDto<db::SavedFilterFilter_VehicleSelection>},
    {"sarvik::db::SavedFilterFilter::WorktimeCaching", &registerDto<db::SavedFilterFilter_WorktimeCaching>},
    {"sarvik::db::SavedFilterFilter::WorktimeSelection", &registerDto<db::SavedFilterFilter_WorktimeSelection>},
    {"sarvik::db::SavedPage", &registerDto<db::SavedPage>},
    {"sarvik::db::SavedPage::TabData", &registerDto<db::SavedPage_TabData>},
    {"sarvik::db::TimeWithUnit", &registerDto<db::TimeWithUnit>},
    {"sarvik::db::TimeWithUnit::Unit", &registerDto<db::TimeWithUnit_Unit>},
    {"sarvik::db::TimeWithUnit_v0", &registerDto<db::TimeWithUnit_v0>},
    {"sarvik::db::TimeWithUnit_v0::Measure", &registerDto<db::TimeWithUnit_v0_Measure>},
    {"sarvik::db::WorktimeColumn", &registerDto<db::WorktimeColumn>},
    {"sarvik::db::WorktimeColumnArray", &registerDto<db::WorktimeColumnArray>},
    {"sarvik::db::WorktimeColumnArrayForCompany", &registerDto<db::WorktimeColumnArrayForCompany>},
    {"sarvik::db::WorktimeColumnArrayForCompany::Data", &registerDto<db::WorktimeColumnArrayForCompany_Data>},
    {"sarvik::db::Foo", &registerDto<db::Foo>},
    {"sarvik::db::Foo_v1", &registerDto<db::Foo_v1>},
    {"sarvik::db::Geo", &registerDto<db::Geo>},
    {"sarvik::db::Product", &registerDto<db::Product>},
    {"sarvik::db::Product::Asd", &registerDto<db::Product_Asd>},
    {"sarvik::db::Product::AsdTzu", &registerDto<db::Product_AsdTzu>},
    {"sarvik::db::Product::Awards", &registerDto<db::Product_Awards>},
    {"sarvik::db::Product::Dimensions", &registerDto<db::Product_Dimensions>},
    {"sarvik::db::Product::Reqstatus", &registerDto<db::Product_Reqstatus>},
    {"sarvik::db::Product::Status", &registerDto<db::Product_Status>},
    {"sarvik::db::Store", &registerDto<db::Store>},
    {"sarvik::db::Store::Stuff", &registerDto<db::Store_Stuff>},
};

// The variable exists only for its initialiser, whose side effect is the registration; its value
// is not read, hence maybe_unused. Both tables are already filled at this point because they
// consist of literals and function addresses. The call also reaches EnumBridges and the registries
// in other source files, whose dynamic initialisers have no fixed order relative to this one, so
// whatever they rely on must be usable that early. An exception escaping from here would end the
// program through std::terminate, since no caller can catch it.
[[maybe_unused]] const bool kRegistered = [] {
    // Called without an argument, so the except set is empty and no name is left out at load time.
    // Exclusions can apply only to later, explicit calls.
    CoreSerializerRegistrations::registerAll();
    // Gives the lambda a value to initialise the constant with; it does not report whether the
    // entries succeeded.
    return true;
}();

} // namespace

// Builds the list from the sources on each call and does not look into the registries. A name
// therefore appears even if a registerAll call was told to skip it, and calling this changes
// nothing. The result begins with "sarvik::common::ACUUploadStatus", passes from
// "sarvik::common::AutomatedReportTask" to the enumerations, and ends with
// "sarvik::db::Store::Stuff". It is not in alphabetical order, so a binary search on it would miss
// names. A name present in two sources would be listed twice, as duplicates are not removed.
std::vector<std::string> CoreSerializerRegistrations::typeNames()
{
    std::vector<std::string> names;
    for (const Registration& registration : kRecords)
        names.emplace_back(registration.typeName);
    // Bound once so that begin and end below come from the same container. The reference would
    // also keep a list returned by value alive to the end of the function.
    const auto& enums = core::EnumBridges::typeNames();
    names.insert(names.end(), enums.begin(), enums.end());
    // Must stay after the enumerations, as in registerAll; moving one loop without its counterpart
    // would make the reported order differ from the order of entry.
    for (const Registration& registration : kEntityValues)
        names.emplace_back(registration.typeName);
    return names;
}

// Can be called again at any time after load, for instance to restore entries that were replaced
// in the registries. Names in except are passed over, not removed: whatever the registries hold
// under them stays as it is. Entries are made one by one with no rollback, so if one of them
// throws, those before it remain entered and those after it are not reached.
void CoreSerializerRegistrations::registerAll(const std::set<std::string>& except)
{
    // The one place where the exclusion is applied, so that all three sources obey it alike. For
    // table rows the name is a temporary string made from the literal, which lives only until this
    // call returns; an entry function that keeps the name has to copy it.
    const auto enter = [&](const std::string& name, void (*entry)(const std::string&)) {
        // Whole names are compared, case included. With except holding "sarvik::db::TimeWithUnit",
        // that row is skipped but "sarvik::db::TimeWithUnit::Unit" is still entered, so nested
        // types must be listed separately. A short form such as "Geo" matches nothing, and an
        // unknown name is ignored without an error.
        if (!except.count(name))
            entry(name);
    };
    // Starts with the same table as typeNames. Should a name occur again in a later source, it
    // would be entered a second time and the later entry would replace this one.
    for (const Registration& registration : kRecords)
        enter(registration.typeName, registration.enter);
    // Enumerations have no row function here: EnumBridges supplies the names and finds the
    // matching bridges from the name alone. The lambda adapts that call to the function pointer
    // enter expects, which works only while it captures nothing. The name therefore reaches it as
    // a parameter and not from the loop variable.
    for (const std::string& name : core::EnumBridges::typeNames())
        enter(name, [](const std::string& typeName) { core::EnumBridges::registerBridges(typeName); });
    // These rows carry their own function again, so they are handled like the records. They run
    // last, which completes the sequence that typeNames reports.
    for (const Registration& registration : kEntityValues)
        enter(registration.typeName, registration.enter);
}

} // namespace sarvik::client::core::serialization
