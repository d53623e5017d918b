/*
 * Describes the calendar report to the report dialog and gathers its parameters: a month, one user
 * and two sets of columns. The methods that identify the report return fixed values and depend on
 * no set-up. initParamProviders fills paramProviders, the list kept by the base classes, and
 * returns it. File type, time span, export and saving are left to those base classes.
 */
#include "reports/CalendarReportProvider.h"

#include "reports/ReportColumnsProviderCalendarCells.h"
#include "reports/ReportColumnsProviderCalendarDetails.h"
#include "reports/ReportSingleUserParamProvider.h"
#include "reports/ReportTimeMonthlyProvider.h"
#include "selectors/WorktimeColumnSelectorModel.h"

#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/WorktimeReportParams.h"

#include <QCoreApplication>

namespace sarvik::client {

// The shared pointers are moved on to the base, so a body added here would find the parameters
// empty and has to use the inherited members.
CalendarReportProvider::CalendarReportProvider(std::shared_ptr<common::IAttendanceAPIService> attendanceService,
                                               std::shared_ptr<EntityManager> entityManager,
                                               std::shared_ptr<core::IAuthContext> authContext,
                                               std::shared_ptr<core::ISettingsCache> settingsCache,
                                               common::IReportDialog::Context context)
    : BuiltInReportProviderBase(std::move(attendanceService), std::move(entityManager), std::move(authContext),
                                std::move(settingsCache), context)
{
}

CalendarReportProvider::CalendarReportProvider(const CalendarReportProvider& other) = default;
CalendarReportProvider::CalendarReportProvider(CalendarReportProvider&& other) noexcept = default;
CalendarReportProvider& CalendarReportProvider::operator=(const CalendarReportProvider& other) = default;
CalendarReportProvider& CalendarReportProvider::operator=(CalendarReportProvider&& other) noexcept = default;
CalendarReportProvider::~CalendarReportProvider() = default;

common::ReportTypes CalendarReportProvider::reportType() const
{
    return common::ReportTypes::UserCalendarReport;
}

QString CalendarReportProvider::name() const
{
    // Context and text together form the lookup key of the translation. A changed text appears
    // untranslated until the catalogs carry it too.
    return QCoreApplication::translate("common::ReportTypes", "Calendar report");
}

QString CalendarReportProvider::icon() const
{
    return QStringLiteral(":images/report_icons/user_monthly_activities.png");
}

db::SavedFilterFilterType CalendarReportProvider::filterType() const
{
    return db::SavedFilterFilterType::UserCalendarReport;
}

IReportProvider::ParamProviders CalendarReportProvider::initParamProviders(QWidget* parent)
{
    // Read once, so that the cell columns and the detail columns are built for the same value.
    const int map = workingDayMap();
    // Braced lists are evaluated left to right: the month is obtained first, the detail columns
    // last. The assignment replaces the entries of an earlier set-up.
    paramProviders = {entry(obtainMonthly(parent)),
                      entry(obtain<ReportSingleUserParamProvider>(entityManager, authContext, parent)),
                      entry(obtain<ReportColumnsProviderCalendarCells>(entityManager, map, parent)),
                      entry(obtain<ReportColumnsProviderCalendarDetails>(entityManager, map, parent))};
    return paramProviders;
}

} // namespace sarvik::client
