/*
 * Converts the enums and flag sets of sarvik::common to and from the texts that stand for them in
 * JSON. Each type has a constant table pairing numbers with texts, and an enumTexts overload that
 * picks the table by argument type. Saving runs from save_minimal through textOf to the table's
 * toText; loading runs from load_minimal through setFromText to fromText, and fromInt turns the
 * number back into the enum. Text the table does not accept leaves the target value unchanged. A
 * new type needs a table, an enumTexts overload and both cereal functions.
 */
#include "serialization/enums/EnumJson.h"

namespace sarvik::client::core {

namespace {

using Kind = EnumTextTable::Kind;
using Entry = EnumTextTable::Entry;

// Stored settings, saved reports and peers read these texts: never rename a
// text, only add new ones.

constexpr Entry activityLayerEntries[] = {
    {0, "Event"}, {1, "Profile"}, {2, "Custom"}, {3, "Correction"}, {4, "Allowance"}, {5, "Temporary"},
};
// The first argument tells the table how its numbers are meant. Kind::Simple goes with lists where
// each number is a value of its own, so 3 is just "Correction" here and not "Profile" and "Custom"
// together, although 3 is 1|2.
constexpr EnumTextTable activityLayerTexts{Kind::Simple, activityLayerEntries};

// Each page is one bit, so pages can be combined: 5 is 4|1, "BasicReportsPage" with
// "CalendarPage". The next free number is therefore 8; giving a new page 3 would make it the same
// as the first two pages together.
constexpr Entry adminAccessLevelEntries[] = {
    {0, "None"},
    {1, "CalendarPage"},
    {2, "WorktimeProfilesPage"},
    {4, "BasicReportsPage"},
};
// FlagsLedByNone goes with flag tables whose first entry is 0, "None". The tables declared with
// plain Kind::Flags have no entry for 0, so the kind and the presence of that first entry have to
// change together.
constexpr EnumTextTable adminAccessLevelTexts{Kind::FlagsLedByNone, adminAccessLevelEntries};

// The numbers must equal the enumerators' values in sarvik::common, since toInt hands the table a
// bare int. The compiler cannot compare the two lists, so renumbering the enum without this table
// would save the wrong text with no error at build time.
constexpr Entry balanceStatusEntries[] = {
    {0, "Pending"},
    {1, "Successful"},
    {2, "VerificationFailed"},
    {3, "Error"},
};
constexpr EnumTextTable balanceStatusTexts{Kind::Simple, balanceStatusEntries};

constexpr Entry cardDisplayFormatEntries[] = {
    {0, "F6h10d"}, {1, "F2h10d4h10d"}, {2, "F8h10d"}, {3, "F4h10d4h10d"}, {4, "F12h15d"}, {5, "F16h20d"}, {6, "F6h8d"},
};
constexpr EnumTextTable cardDisplayFormatTexts{Kind::Simple, cardDisplayFormatEntries};

// Zero is "All", so a zero-initialized CardState reads as every card, not as an unknown state,
// which has its own number 5.
constexpr Entry cardStateEntries[] = {
    {0, "All"}, {1, "Active"}, {2, "Inactive"}, {3, "Lost"}, {4, "Known"}, {5, "Unknown"},
};
constexpr EnumTextTable cardStateTexts{Kind::Simple, cardStateEntries};

// "None" is 4 and not 0, unlike in the other tables that have a "None". A zero-initialized
// ConnectionMode means "Http", so the absence of a connection must be set explicitly.
constexpr Entry connectionModeEntries[] = {
    {0, "Http"}, {1, "Https"}, {2, "HttpsSelfSigned"}, {3, "HttpsInternal"}, {4, "None"},
};
constexpr EnumTextTable connectionModeTexts{Kind::Simple, connectionModeEntries};

constexpr Entry databaseTypeEntries[] = {
    {0, "SQLite3"},
    {1, "PostgreSQL"},
    {2, "Server"},
    {3, "Empty"},
};
constexpr EnumTextTable databaseTypeTexts{Kind::Simple, databaseTypeEntries};

constexpr Entry dateFilterRegionEntries[] = {
    {0, "PastOnly"},
    {1, "IncludeFuture"},
};
constexpr EnumTextTable dateFilterRegionTexts{Kind::Simple, dateFilterRegionEntries};

// The single bits are 1, 2, 4, 8 and 16; the other entries name combinations. 3 is 1|2, 11 is
// 1|2|8 and so leaves out "Removing" (4), and 15 is 1|2|4|8. "HistoricChanged" (16) lies outside
// "Any", so a test against 15 does not catch it. A new single change needs bit 32, and whether it
// belongs in 11 or 15 has to be decided separately.
constexpr Entry entityChangeEntries[] = {
    {1, "Persisted"},          {2, "Updated"},       {4, "Removing"}, {8, "Removed"},
    {3, "PersistedOrUpdated"}, {11, "AnyCompleted"}, {15, "Any"},     {16, "HistoricChanged"},
};
// With Kind::Flags and no entry for 0, an EntityChange without any bit set has no text of its own
// in this table.
constexpr EnumTextTable entityChangeTexts{Kind::Flags, entityChangeEntries};

// The numbers do not rank the severities: "Critical" is 2 while "Warning" is 3, and "Unknown" is
// the highest. Comparing two values with < says nothing about which event is worse.
constexpr Entry eventSeverityEntries[] = {
    {0, "General"}, {1, "Alert"}, {2, "Critical"}, {3, "Warning"}, {4, "Grant"}, {5, "System"}, {6, "Unknown"},
};
constexpr EnumTextTable eventSeverityTexts{Kind::Simple, eventSeverityEntries};

// The numbers run from 97 to 176 with gaps, so an entry's position is not its number: "NotFound"
// is the fourth entry but stands for 105. There is no entry for 0, so a zero-initialized
// FingerprintResult matches no text here.
constexpr Entry fingerprintResultEntries[] = {
    {97, "Success"},       {98, "ScanSuccess"},    {99, "ScanFail"},   {105, "NotFound"},     {106, "NotMatch"},
    {107, "TryAgain"},     {108, "Timeout"},       {109, "MemFull"},   {110, "ExistId"},      {114, "FingerLimit"},
    {116, "Continue"},     {117, "Unsupported"},   {118, "InvalidId"}, {122, "TimeoutMatch"}, {128, "Busy"},
    {129, "Canceled"},     {130, "DataError"},     {131, "DataOk"},    {134, "ExistFinger"},  {144, "RejectedId"},
    {145, "DuressFinger"}, {148, "EntranceLimit"}, {161, "Locked"},    {176, "FakeDetected"},
};
constexpr EnumTextTable fingerprintResultTexts{Kind::Simple, fingerprintResultEntries};

constexpr Entry firmwareTargetEntries[] = {
    {0, "MainCPU"},
    {1, "CoCPU"},
};
constexpr EnumTextTable firmwareTargetTexts{Kind::Simple, firmwareTargetEntries};

// These texts also occur in the UploadRequestResult table with other numbers: "Finished" is 1 here
// and 2 there, "Failed" is 2 here and 3 there. Casting one enum to the other through int would
// change the meaning.
constexpr Entry firmwareUpdateStatusEntries[] = {
    {0, "InProgress"},
    {1, "Finished"},
    {2, "Failed"},
};
constexpr EnumTextTable firmwareUpdateStatusTexts{Kind::Simple, firmwareUpdateStatusEntries};

// Zero is the only number that means no error; the errors start at 100, and 109 has no entry. Keep
// the texts letter for letter, including "MoreThenOneCreatorColumns" and
// "CreatorFoundNonexistantEntity": a respelled text would no longer match data already written,
// and loading it would leave the old value in place.
constexpr Entry importExportErrorCodesEntries[] = {
    {0, "NoError"},
    {100, "Unknown"},
    {101, "InvalidData"},
    {102, "CreatorColumnMissing"},
    {103, "CreatorFoundNonexistantEntity"},
    {104, "MoreThenOneCreatorColumns"},
    {105, "NoEndOfDocument"},
    {106, "DuplicatedItem"},
    {107, "DuplicatedColumn"},
    {108, "MandatoryColumnMissing"},
    {110, "DuplicatedEmailAddress"},
    {111, "DuplicatedExternalId"},
    {112, "InvalidDate"},
    {113, "InvalidTime"},
    {114, "InvalidUser"},
    {115, "InvalidActivity"},
    {116, "UnknownColumn"},
};
constexpr EnumTextTable importExportErrorCodesTexts{Kind::Simple, importExportErrorCodesEntries};

// A flag table with two bits. Both files together make 3 (1|2), which has no entry of its own, so
// 3 is not free for a third file; that would have to be 4.
constexpr Entry kulcsIncludedFilesEntries[] = {
    {0, "None"},
    {1, "Assignments"},
    {2, "Overtimes"},
};
constexpr EnumTextTable kulcsIncludedFilesTexts{Kind::FlagsLedByNone, kulcsIncludedFilesEntries};

constexpr Entry nexonBerWorktimeHandlingEntries[] = {
    {0, "Assignment"},
    {1, "Actual"},
    {2, "Mixed"},
};
constexpr EnumTextTable nexonBerWorktimeHandlingTexts{Kind::Simple, nexonBerWorktimeHandlingEntries};

constexpr Entry patrolCheckpointStateEntries[] = {
    {0, "NotYet"},
    {1, "Checked"},
    {2, "Late"},
    {3, "Missed"},
};
constexpr EnumTextTable patrolCheckpointStateTexts{Kind::Simple, patrolCheckpointStateEntries};

// Zero is "Deleted" here, so a PendingEditType that was only zero-initialized reads as a deletion.
// That matters on loading too, because unrecognized text keeps whatever value was there before.
constexpr Entry pendingEditTypeEntries[] = {
    {0, "Deleted"},
    {1, "New"},
};
constexpr EnumTextTable pendingEditTypeTexts{Kind::Simple, pendingEditTypeEntries};

// The units run from the longest to the shortest, so a larger number means a shorter unit: "Year"
// is 0 and "Day" is 3.
constexpr Entry recurringHolidayTimeUnitEntries[] = {
    {0, "Year"},
    {1, "Month"},
    {2, "Week"},
    {3, "Day"},
};
constexpr EnumTextTable recurringHolidayTimeUnitTexts{Kind::Simple, recurringHolidayTimeUnitEntries};

// "Any" (3) is 1|2, "Linked" with "Unlinked". "HistoricChanged" (4) is a separate bit that "Any"
// does not cover; a value holding both would be 7. The same two texts stand for 15 and 16 in the
// EntityChange table, so the numbers cannot be carried over.
constexpr Entry relationChangeEntries[] = {
    {1, "Linked"},
    {2, "Unlinked"},
    {3, "Any"},
    {4, "HistoricChanged"},
};
constexpr EnumTextTable relationChangeTexts{Kind::Flags, relationChangeEntries};

// Despite names such as "DailyAndMonthly", these are not bit combinations. "Monthly" is 1 and
// "Yearly" is 2, but 1|2 gives 3, which is "DailyAndMonthly". Compare with the named values and do
// not test bits.
constexpr Entry relativeDateFiltersEntries[] = {
    {0, "Daily"}, {1, "Monthly"}, {2, "Yearly"}, {3, "DailyAndMonthly"}, {4, "MonthlyAndYearly"},
};
constexpr EnumTextTable relativeDateFiltersTexts{Kind::Simple, relativeDateFiltersEntries};

// The numbers follow neither length nor time: "Last30Days" is 5 while "Last7Days" is 11.
// "Absolute" takes 0, so a zero-initialized value selects no relative interval.
constexpr Entry relativeIntervalsEntries[] = {
    {0, "Absolute"},   {1, "Yesterday"},  {2, "Today"},      {3, "ThisMonth"}, {4, "LastMonth"},
    {5, "Last30Days"}, {6, "Next30Days"}, {7, "NextMonth"},  {8, "ThisYear"},  {9, "LastYear"},
    {10, "NextYear"},  {11, "Last7Days"}, {12, "Next7Days"},
};
constexpr EnumTextTable relativeIntervalsTexts{Kind::Simple, relativeIntervalsEntries};

// The numbers run from 0 to 24 without gaps, so the next free one is 25. Some texts also occur
// among the column types with other numbers: "Overtime" is 2 here and 16 there, "Balance" is 13
// here and 15 there.
constexpr Entry reportColumnCategoriesEntries[] = {
    {0, "Root"},
    {1, "AttendanceBasics"},
    {2, "Overtime"},
    {3, "ActivityCode"},
    {4, "ActivityCodeCount"},
    {5, "Violation"},
    {6, "Break"},
    {7, "Raw"},
    {8, "RestDay"},
    {9, "UserData"},
    {10, "Accepted"},
    {11, "Attendance"},
    {12, "DayOffType"},
    {13, "Balance"},
    {14, "Allowance"},
    {15, "Dramell"},
    {16, "Brenoa"},
    {17, "WorktimeInShift"},
    {18, "WorktimeProfile"},
    {19, "Kivrana"},
    {20, "BreaktimesByActivityCode"},
    {21, "BreaktimeActivityCode"},
    {22, "OvertimeSchedule"},
    {23, "Doltemo"},
    {24, "Zentop"},
};
constexpr EnumTextTable reportColumnCategoriesTexts{Kind::Simple, reportColumnCategoriesEntries};

// The numbers run from 0 to 88 without gaps, so a new column type takes 89 at the end. Inserting
// one in the middle and shifting the rest would break the match with the enum's values. The
// spelling of texts such as "AuthorizedBreatimeByCode" is part of the stored format and has to
// stay as it is.
constexpr Entry reportColumnTypesEntries[] = {
    {0, "Username"},
    {1, "UserData"},
    {2, "Date"},
    {3, "Profile"},
    {4, "Shift"},
    {5, "Attendance"},
    {6, "ArrivalLeaveDifference"},
    {7, "Arrival"},
    {8, "Leave"},
    {9, "Worktime"},
    {10, "LateArrival"},
    {11, "EarlyLeave"},
    {12, "MandatoryTimeViolation"},
    {13, "UnaccountedActivities"},
    {14, "BalanceDelta"},
    {15, "Balance"},
    {16, "Overtime"},
    {17, "UnauthorizedOvertime"},
    {18, "ActivityCodeTime"},
    {19, "DayOfWeek"},
    {20, "Breaks"},
    {21, "PaidBreaks"},
    {22, "FixBreak"},
    {23, "RestTime"},
    {24, "DayOffTime"},
    {25, "FirstActivity"},
    {26, "LastActivity"},
    {27, "DayOffTypeTime"},
    {28, "CombinedTime"},
    {29, "BalanceMultiplier"},
    {30, "AllocatedTime"},
    {31, "PerformedTime"},
    {32, "RemainingTime"},
    {33, "BaseBalanceDelta"},
    {34, "OvertimeStarts"},
    {35, "IsAbsent"},
    {36, "Department"},
    {37, "DepartmentPayrollCode"},
    {38, "ConvertedOvertime"},
    {39, "IsRestDay"},
    {40, "TimeSpentOutside"},
    {41, "ActivityCodeCount"},
    {42, "RollingUnaccountedTime"},
    {43, "HarmfulWorkRatio"},
    {44, "HarmfulWorktime"},
    {45, "TotalWorktimeInInterval"},
    {46, "TotalUnaccountedTimeInInterval"},
    {47, "BalanceDeltaInInterval"},
    {48, "DepartmentFullPath"},
    {49, "UnauthorizedBreak"},
    {50, "ShiftCode"},
    {51, "NormalTime"},
    {52, "BrenoaLineWorktime"},
    {53, "BrenoaCostCenterWorktime"},
    {54, "BrenoaWageWorktime"},
    {55, "DayOffDays"},
    {56, "ShiftWorktime"},
    {57, "ShiftDays"},
    {58, "ExtraShiftWorktime"},
    {59, "ExtraShiftDays"},
    {60, "SumShiftWorktime"},
    {61, "SumShiftDays"},
    {62, "CombinedTimeWithHolidays"},
    {63, "Delegacy"},
    {64, "DelegacyLocation"},
    {65, "DelegacyCategory"},
    {66, "DelegacyTime"},
    {67, "DelegacyRequester"},
    {68, "DelegacyApprover"},
    {69, "DelegacyReason"},
    {70, "DelegacyDate"},
    {71, "DayOffTimeOnWorkdays"},
    {72, "CalendarNotes"},
    {73, "UnpaidBreaktimeByCode"},
    {74, "PaidBreaktimeByCode"},
    {75, "AuthorizedBreatimeByCode"},
    {76, "UnauthorizedBreatimeByCode"},
    {77, "UnaccountedOvertime"},
    {78, "OvertimeScheduleByType"},
    {79, "OvertimeScheduleSummary"},
    {80, "PerformedDays"},
    {81, "PerformedWorkdays"},
    {82, "PerformedRestDays"},
    {83, "OvertimeViolation"},
    {84, "ViolatedRandomCheckings"},
    {85, "IsHolidayOnWorkday"},
    {86, "DoltemoPaidBreaktime"},
    {87, "DoltemoPaidTime"},
    {88, "ZentopProjectTime"},
};
constexpr EnumTextTable reportColumnTypesTexts{Kind::Simple, reportColumnTypesEntries};

constexpr Entry reportDebugLevelEntries[] = {
    {0, "None"},
    {1, "AtFinalization"},
    {2, "StepByStep"},
};
constexpr EnumTextTable reportDebugLevelTexts{Kind::Simple, reportDebugLevelEntries};

constexpr Entry reportDocumentCountEntries[] = {
    {0, "Multiple"},
    {1, "SingleTabbed"},
    {2, "SingleMerged"},
};
constexpr EnumTextTable reportDocumentCountTexts{Kind::Simple, reportDocumentCountEntries};

// "Raw", "Accepted" and "Attendance" are also column categories, numbered 7, 10 and 11 there but
// 1, 2 and 3 here. The shared texts do not make the two enums interchangeable.
constexpr Entry reportLevelEntries[] = {
    {0, "None"},
    {1, "Raw"},
    {2, "Accepted"},
    {3, "Attendance"},
};
constexpr EnumTextTable reportLevelTexts{Kind::Simple, reportLevelEntries};

// Numbers 0 to 30 are taken without gaps, so a new report type gets 31. Zero is "None", so a
// zero-initialized value names no report.
constexpr Entry reportTypesEntries[] = {
    {0, "None"},
    {1, "AttendanceRegistry"},
    {2, "UserMonthlyDetails"},
    {3, "MultipleUsersMonthlyActivities"},
    {4, "UserDailyActivities"},
    {5, "MultipleUsersDailyActivities"},
    {6, "UserCalendarReport"},
    {7, "PatrolReport"},
    {8, "MultipleUsersDetails"},
    {9, "Assignments"},
    {10, "NexonTime"},
    {11, "UserMonthlyActivities"},
    {12, "MultipleUsersSummary"},
    {13, "CompactJson"},
    {14, "Kulcs"},
    {15, "Novitax"},
    {16, "Kolvane"},
    {17, "BalanceReport"},
    {18, "DayOff"},
    {19, "ProHuman"},
    {20, "NexonBer"},
    {21, "EmployeeList"},
    {22, "QualitySoft"},
    {23, "ArmadaBer"},
    {24, "KolvaneEvent"},
    {25, "AbacusBer"},
    {26, "RawActivities"},
    {27, "Fernquist"},
    {28, "TruckActivity"},
    {29, "LogaEventsExport"},
    {30, "DayOffSummary"},
};
constexpr EnumTextTable reportTypesTexts{Kind::Simple, reportTypesEntries};

// "EmployeeNumber" and "TaxNumber" are 1 and 2 here but 21 and 19 among the user data columns, so
// an identifier cannot be turned into a column by casting its number.
constexpr Entry reportUserIdentifierEntries[] = {
    {0, "UserID"},
    {1, "EmployeeNumber"},
    {2, "TaxNumber"},
    {3, "ExternalID"},
};
constexpr EnumTextTable reportUserIdentifierTexts{Kind::Simple, reportUserIdentifierEntries};

// The numbers start at 1, so a zero-initialized lock type has no text. The kind is Simple, so
// "Read" and "Write" are alternatives, and 3 has no meaning as both together.
constexpr Entry resourceLockTypeEntries[] = {
    {1, "Read"},
    {2, "Write"},
};
constexpr EnumTextTable resourceLockTypeTexts{Kind::Simple, resourceLockTypeEntries};

constexpr Entry sMTPEncryptionTypeEntries[] = {
    {0, "Unencrypted"},
    {1, "SSL"},
    {2, "TLS"},
};
constexpr EnumTextTable sMTPEncryptionTypeTexts{Kind::Simple, sMTPEncryptionTypeEntries};

// Zero is "Strict" here, while zero in the encryption table above is "Unencrypted". A pair of
// settings that was only zero-initialized therefore combines strict certificate handling with no
// encryption.
constexpr Entry sMTPSSLToleranceEntries[] = {
    {0, "Strict"},
    {1, "AllowSelfSigned"},
    {2, "IgnoreAllErrors"},
};
constexpr EnumTextTable sMTPSSLToleranceTexts{Kind::Simple, sMTPSSLToleranceEntries};

// This is a different enum from FirmwareTarget, and the numbers overlap: 0 is "Application" here
// and "MainCPU" there. Only the C++ type of the value keeps the two apart, through the enumTexts
// overloads.
constexpr Entry terminalFirmwareTargetEntries[] = {
    {0, "Application"},
    {1, "Extension"},
};
constexpr EnumTextTable terminalFirmwareTargetTexts{Kind::Simple, terminalFirmwareTargetEntries};

constexpr Entry terminalHeartbeatResponseOperationEntries[] = {
    {0, "GetLog"},        {1, "GetStatus"},      {2, "UpdateFirmware"},        {3, "RebootDevice"},
    {4, "ResetDatabase"}, {5, "ResetAndUpload"}, {6, "SystemPasswordChanged"},
};
constexpr EnumTextTable terminalHeartbeatResponseOperationTexts{Kind::Simple,
                                                                terminalHeartbeatResponseOperationEntries};

constexpr Entry terminalIdleSetupEntries[] = {
    {0, "Logo"},
    {1, "StockImageSlide"},
    {2, "CustomImageSlide"},
};
constexpr EnumTextTable terminalIdleSetupTexts{Kind::Simple, terminalIdleSetupEntries};

// Number 2 has no entry, so position and number part ways from the third entry on: "DoorsAndMaps"
// sits at index 2 but stands for 3. Do not index this array with the enum's value, and do not
// close the gap by renumbering the later steps.
constexpr Entry tutorialStepEntries[] = {
    {0, "GlobalSettings"}, {1, "ControllerConfigurations"}, {3, "DoorsAndMaps"},
    {4, "AccessGroups"},   {5, "UsersAndDepartments"},      {6, "AccessZones"},
    {7, "TimeProfiles"},   {8, "AccessPrivileges"},         {9, "AccessMap"},
};
constexpr EnumTextTable tutorialStepTexts{Kind::Simple, tutorialStepEntries};

constexpr Entry tutorialStepStateEntries[] = {
    {0, "NotDone"},
    {1, "Done"},
    {2, "Current"},
    {3, "Skipped"},
};
constexpr EnumTextTable tutorialStepStateTexts{Kind::Simple, tutorialStepStateEntries};

constexpr Entry uploadRequestResultEntries[] = {
    {0, "Started"},
    {1, "Queued"},
    {2, "Finished"},
    {3, "Failed"},
};
constexpr EnumTextTable uploadRequestResultTexts{Kind::Simple, uploadRequestResultEntries};

// The numbers run from 0 to 27 without gaps, so a new column takes 28. The text for 6 is "UserId",
// whereas the ReportUserIdentifier table writes "UserID"; each spelling belongs to its own table.
constexpr Entry userDataColumnsEntries[] = {
    {0, "DisplayName"},
    {1, "FirstName"},
    {2, "LastName"},
    {3, "JobTitle"},
    {4, "ValidFrom"},
    {5, "ValidTo"},
    {6, "UserId"},
    {7, "Gender"},
    {8, "Phone"},
    {9, "Email"},
    {10, "LastLogin"},
    {11, "InactivationDate"},
    {12, "BirthDay"},
    {13, "IsGuest"},
    {14, "IsActive"},
    {15, "IsWatched"},
    {16, "IsAnonymous"},
    {17, "IsHandicapped"},
    {18, "Address"},
    {19, "TaxNumber"},
    {20, "IdentityCardNumber"},
    {21, "EmployeeNumber"},
    {22, "ProfessionCategoryNumber"},
    {23, "Qualification"},
    {24, "Office"},
    {25, "Room"},
    {26, "Nationality"},
    {27, "Language"},
};
constexpr EnumTextTable userDataColumnsTexts{Kind::Simple, userDataColumnsEntries};

// Each format is one bit from 1 to 32 and can be combined with others: "Intervals" with "Balance"
// is 1|8 = 9. The next free number is 64.
constexpr Entry worktimeDataFormatEntries[] = {
    {0, "None"},    {1, "Intervals"}, {2, "Aggregated"}, {4, "Detailed"},
    {8, "Balance"}, {16, "Common"},   {32, "ShiftOnly"},
};
constexpr EnumTextTable worktimeDataFormatTexts{Kind::FlagsLedByNone, worktimeDataFormatEntries};

// Three bits without a "None" entry, which is why the kind is Flags and not FlagsLedByNone. All
// three together make 7 (1|2|4), and the next free bit is 8.
constexpr Entry workShiftExportIncludesEntries[] = {{1, "Shift"}, {2, "ExtraShift"}, {4, "Restday"}};
constexpr EnumTextTable workShiftExportIncludesTexts{Kind::Flags, workShiftExportIncludesEntries};

constexpr Entry workShiftFormatEntries[] = {{0, "ShiftCode"}, {1, "ShiftName"}, {2, "NormalTimeLine"}};
constexpr EnumTextTable workShiftFormatTexts{Kind::Simple, workShiftFormatEntries};

// The numbers are negative: -1 is the current period and -2 the one before it. The value must stay
// a signed int all the way through toInt and fromInt, and a zero-initialized value has no text in
// this table.
constexpr Entry relativeBalancePeriodIntervalsEntries[] = {{-1, "CurrentPeriod"}, {-2, "PreviousPeriod"}};
constexpr EnumTextTable relativeBalancePeriodIntervalsTexts{Kind::Simple, relativeBalancePeriodIntervalsEntries};

} // namespace

// The parameter has no name because its value is not used; its type alone selects the overload,
// and so the table. Returning a reference is fine because the tables are constants with static
// storage that live as long as the program.
const EnumTextTable& enumTexts(common::ActivityLayer)
{
    return activityLayerTexts;
}

const EnumTextTable& enumTexts(common::AdminAccessLevel)
{
    return adminAccessLevelTexts;
}

const EnumTextTable& enumTexts(common::BalanceStatus)
{
    return balanceStatusTexts;
}

const EnumTextTable& enumTexts(common::CardDisplayFormat)
{
    return cardDisplayFormatTexts;
}

const EnumTextTable& enumTexts(common::CardState)
{
    return cardStateTexts;
}

const EnumTextTable& enumTexts(common::ConnectionMode)
{
    return connectionModeTexts;
}

const EnumTextTable& enumTexts(common::DatabaseType)
{
    return databaseTypeTexts;
}

const EnumTextTable& enumTexts(common::DateFilterRegion)
{
    return dateFilterRegionTexts;
}

// The table comes back whole, whatever bits the argument holds. Turning the bits into text is left
// to the table, which knows from its Kind that the numbers are flags.
const EnumTextTable& enumTexts(common::EntityChange)
{
    return entityChangeTexts;
}

const EnumTextTable& enumTexts(common::EventSeverity)
{
    return eventSeverityTexts;
}

const EnumTextTable& enumTexts(common::FingerprintResult)
{
    return fingerprintResultTexts;
}

const EnumTextTable& enumTexts(common::FirmwareTarget)
{
    return firmwareTargetTexts;
}

const EnumTextTable& enumTexts(common::FirmwareUpdateStatus)
{
    return firmwareUpdateStatusTexts;
}

const EnumTextTable& enumTexts(common::ImportExportErrorCodes)
{
    return importExportErrorCodesTexts;
}

const EnumTextTable& enumTexts(common::KulcsIncludedFiles)
{
    return kulcsIncludedFilesTexts;
}

const EnumTextTable& enumTexts(common::NexonBerWorktimeHandling)
{
    return nexonBerWorktimeHandlingTexts;
}

const EnumTextTable& enumTexts(common::PatrolCheckpointState)
{
    return patrolCheckpointStateTexts;
}

const EnumTextTable& enumTexts(common::PendingEditType)
{
    return pendingEditTypeTexts;
}

const EnumTextTable& enumTexts(common::RecurringHolidayTimeUnit)
{
    return recurringHolidayTimeUnitTexts;
}

const EnumTextTable& enumTexts(common::RelationChange)
{
    return relationChangeTexts;
}

const EnumTextTable& enumTexts(common::RelativeDateFilters)
{
    return relativeDateFiltersTexts;
}

const EnumTextTable& enumTexts(common::RelativeIntervals)
{
    return relativeIntervalsTexts;
}

const EnumTextTable& enumTexts(common::ReportColumnCategories)
{
    return reportColumnCategoriesTexts;
}

// Nothing ties the parameter type to the table being returned. Returning the column categories
// here would still compile, but "UserData" would then load as 9 instead of 1. When adding an
// overload by copying one, check the returned name as well as the parameter.
const EnumTextTable& enumTexts(common::ReportColumnTypes)
{
    return reportColumnTypesTexts;
}

const EnumTextTable& enumTexts(common::ReportDebugLevel)
{
    return reportDebugLevelTexts;
}

const EnumTextTable& enumTexts(common::ReportDocumentCount)
{
    return reportDocumentCountTexts;
}

const EnumTextTable& enumTexts(common::ReportLevel)
{
    return reportLevelTexts;
}

const EnumTextTable& enumTexts(common::ReportTypes)
{
    return reportTypesTexts;
}

const EnumTextTable& enumTexts(common::ReportUserIdentifier)
{
    return reportUserIdentifierTexts;
}

const EnumTextTable& enumTexts(common::ResourceLockType)
{
    return resourceLockTypeTexts;
}

const EnumTextTable& enumTexts(common::SMTPEncryptionType)
{
    return sMTPEncryptionTypeTexts;
}

const EnumTextTable& enumTexts(common::SMTPSSLTolerance)
{
    return sMTPSSLToleranceTexts;
}

const EnumTextTable& enumTexts(common::TerminalFirmwareTarget)
{
    return terminalFirmwareTargetTexts;
}

const EnumTextTable& enumTexts(common::TerminalHeartbeatResponseOperation)
{
    return terminalHeartbeatResponseOperationTexts;
}

const EnumTextTable& enumTexts(common::TerminalIdleSetup)
{
    return terminalIdleSetupTexts;
}

const EnumTextTable& enumTexts(common::TutorialStep)
{
    return tutorialStepTexts;
}

const EnumTextTable& enumTexts(common::TutorialStepState)
{
    return tutorialStepStateTexts;
}

const EnumTextTable& enumTexts(common::UploadRequestResult)
{
    return uploadRequestResultTexts;
}

const EnumTextTable& enumTexts(common::UserDataColumns)
{
    return userDataColumnsTexts;
}

const EnumTextTable& enumTexts(common::WorktimeDataFormat)
{
    return worktimeDataFormatTexts;
}

const EnumTextTable& enumTexts(common::WorkShiftExportIncludes)
{
    return workShiftExportIncludesTexts;
}

const EnumTextTable& enumTexts(common::WorkShiftFormat)
{
    return workShiftFormatTexts;
}

// Not to be confused with the RelativeIntervals overload: that table counts up from 0, while this
// one holds only -1 and -2.
const EnumTextTable& enumTexts(common::RelativeBalancePeriodIntervals)
{
    return relativeBalancePeriodIntervalsTexts;
}

} // namespace sarvik::client::core

namespace {

using sarvik::client::core::enumTexts;

// The functional cast accepts plain enums, scoped enums and Qt flag sets alike, so this direction
// needs no special cases, unlike fromInt.
template <typename E>
int toInt(E value)
{
    return int(value);
}

// E appears only in the return type, so it cannot be deduced from the argument and callers must
// name it, as in fromInt<E>(number). The cast does no range check; the number is expected to come
// from a table's fromText.
template <typename E>
E fromInt(int value)
{
    return E(value);
}

// AdminAccessLevel is built through QFlag, Qt's wrapper for handing a raw integer to a flag set.
// This lets a combination such as 3 (1|2) through even though no single enumerator has that value.
// The specialization must be declared before setFromText is instantiated for this type, so keep it
// above the cereal functions.
template <>
sarvik::common::AdminAccessLevel fromInt(int value)
{
    return sarvik::common::AdminAccessLevel(QFlag(value));
}

// Same route through QFlag for the other flag set, so that 5, "Shift" with "Restday", can be
// rebuilt. The remaining types with flag tables, such as EntityChange, go through the general
// cast.
template <>
sarvik::common::WorkShiftExportIncludes fromInt(int value)
{
    return sarvik::common::WorkShiftExportIncludes(QFlag(value));
}

// The value is used twice: its type picks the table and its number is looked up in it. For a
// CardState of 3, toInt gives 3 and the CardState table pairs that with "Lost". The using
// declaration at the top of this namespace makes the enumTexts overloads visible here, since they
// live in sarvik::client::core and the enums are named in sarvik::common.
template <typename E>
std::string textOf(const E& value)
{
    return enumTexts(value).toText(toInt(value));
}

// The target is passed in by reference, for its type to choose the table and for its old content
// to survive a failed lookup. Nothing is thrown or reported when the text is not accepted, so a
// caller that must notice bad input has to check it some other way.
template <typename E>
void setFromText(E& value, const std::string& text)
{
    int number = 0;
    // The number is used only after fromText reports success. Assigning it regardless would turn
    // unrecognized text into the initial 0, which is a real value in many tables, such as
    // "Deleted" for PendingEditType.
    if (enumTexts(value).fromText(text, number))
        value = fromInt<E>(number);
}

} // namespace

namespace cereal {

using qorb::serialization::JsonInputArchive;
using qorb::serialization::JsonOutputArchive;

// cereal uses a save_minimal and load_minimal pair to store a value as one plain item instead of
// an object, here a string. Both functions name the JSON archive types directly instead of being
// templates over the archive, so they apply to JSON only. The type returned here and the text
// parameter of load_minimal must agree, or cereal rejects the pair at compile time.
std::string save_minimal(const JsonOutputArchive&, const sarvik::common::ActivityLayer& value)
{
    return textOf(value);
}

// Text from a newer writer that this table lacks does not stop the load: the value keeps what it
// held before. Objects read from JSON should therefore give their enum members a sensible value
// first. For known text such as "Custom", the value becomes 2.
void load_minimal(const JsonInputArchive&, sarvik::common::ActivityLayer& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::AdminAccessLevel& value)
{
    return textOf(value);
}

// Loading this type ends in the fromInt specialization that uses QFlag, because the number from
// fromText may be several bits joined together.
void load_minimal(const JsonInputArchive&, sarvik::common::AdminAccessLevel& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::BalanceStatus& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::BalanceStatus& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::CardDisplayFormat& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::CardDisplayFormat& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::CardState& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::CardState& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::ConnectionMode& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::ConnectionMode& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::DatabaseType& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::DatabaseType& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::DateFilterRegion& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::DateFilterRegion& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::EntityChange& value)
{
    return textOf(value);
}

// The number goes through the general cast in fromInt. "AnyCompleted", for example, stands for 11
// and sets bits 1, 2 and 8 in one go.
void load_minimal(const JsonInputArchive&, sarvik::common::EntityChange& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::EventSeverity& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::EventSeverity& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::FingerprintResult& value)
{
    return textOf(value);
}

// Known text gives back the sparse number from the table, so "Timeout" becomes 108. On unknown
// text an earlier result stays in place, so an object reused between loads can keep the previous
// outcome.
void load_minimal(const JsonInputArchive&, sarvik::common::FingerprintResult& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::FirmwareTarget& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::FirmwareTarget& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::FirmwareUpdateStatus& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::FirmwareUpdateStatus& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::ImportExportErrorCodes& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::ImportExportErrorCodes& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::KulcsIncludedFiles& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::KulcsIncludedFiles& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::NexonBerWorktimeHandling& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::NexonBerWorktimeHandling& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::PatrolCheckpointState& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::PatrolCheckpointState& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::PendingEditType& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::PendingEditType& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::RecurringHolidayTimeUnit& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::RecurringHolidayTimeUnit& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::RelationChange& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::RelationChange& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::RelativeDateFilters& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::RelativeDateFilters& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::RelativeIntervals& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::RelativeIntervals& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::ReportColumnCategories& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::ReportColumnCategories& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::ReportColumnTypes& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::ReportColumnTypes& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::ReportDebugLevel& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::ReportDebugLevel& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::ReportDocumentCount& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::ReportDocumentCount& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::ReportLevel& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::ReportLevel& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::ReportTypes& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::ReportTypes& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::ReportUserIdentifier& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::ReportUserIdentifier& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::ResourceLockType& value)
{
    return textOf(value);
}

// A lock type that was zero before the load stays zero on unknown text, and zero is neither "Read"
// nor "Write".
void load_minimal(const JsonInputArchive&, sarvik::common::ResourceLockType& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::SMTPEncryptionType& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::SMTPEncryptionType& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::SMTPSSLTolerance& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::SMTPSSLTolerance& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::TerminalFirmwareTarget& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::TerminalFirmwareTarget& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::TerminalHeartbeatResponseOperation& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::TerminalHeartbeatResponseOperation& value,
                  const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::TerminalIdleSetup& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::TerminalIdleSetup& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::TutorialStep& value)
{
    return textOf(value);
}

// Since number 2 has no entry in the table, no single text loads as 2; "ControllerConfigurations"
// gives 1 and "DoorsAndMaps" gives 3.
void load_minimal(const JsonInputArchive&, sarvik::common::TutorialStep& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::TutorialStepState& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::TutorialStepState& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::UploadRequestResult& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::UploadRequestResult& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::UserDataColumns& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::UserDataColumns& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::WorktimeDataFormat& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::WorktimeDataFormat& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::WorkShiftExportIncludes& value)
{
    return textOf(value);
}

// The second type rebuilt through QFlag. Its table has no "None" entry, so an empty selection has
// no named text to load from, unlike AdminAccessLevel.
void load_minimal(const JsonInputArchive&, sarvik::common::WorkShiftExportIncludes& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::WorkShiftFormat& value)
{
    return textOf(value);
}

void load_minimal(const JsonInputArchive&, sarvik::common::WorkShiftFormat& value, const std::string& text)
{
    setFromText(value, text);
}

std::string save_minimal(const JsonOutputArchive&, const sarvik::common::RelativeBalancePeriodIntervals& value)
{
    return textOf(value);
}

// "PreviousPeriod" arrives as -2 and is cast back with its sign. Unknown text leaves the earlier
// period selected, the same as for the other types.
void load_minimal(const JsonInputArchive&, sarvik::common::RelativeBalancePeriodIntervals& value,
                  const std::string& text)
{
    setFromText(value, text);
}

} // namespace cereal
