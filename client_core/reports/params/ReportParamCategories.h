#pragma once

namespace sarvik::client {

// The parameter a report parameter provider handles. The numbers key the
// report providers' maps of reusable providers and must not change.
enum ReportParamCategories : int {
    Users = 1,
    SingleUser = 2,
    ColumnsAny = 4,
    ColumnsSummableOnly = 5,
    ColumnsCalendarDetails = 6,
    ColumnsCalendarCells = 7,
    TimeMonthly = 8,
    TimeDailyAndMonthly = 9,
    TimeMonthlyAndYearly = 10,
    TimeDaily = 11,
    ViolationFilter = 14,
    IncludeSummary = 18,
    DocumentCount = 20,
    UserIdentifier = 23,
    DayOffType = 24,
    DayOffStatus = 25,
    DayOffSummaryInterval = 26,
    BalanceReportUser = 27,
    BalanceReportProfile = 28,
    BalanceReportPeriod = 29,
    NameFormat = 43,
    ReportLanguage = 44,
    SinglePageFormat = 45,
    HideEmptyRows = 46,
    ExportFormatsPlaceholder = 49,
};

} // namespace sarvik::client
