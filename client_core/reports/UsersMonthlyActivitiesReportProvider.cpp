#include "reports/UsersMonthlyActivitiesReportProvider.h"

#include "reports/HideEmptyRowsProvider.h"
#include "reports/ReportTimeDailyAndMonthlyProvider.h"
#include "reports/ReportUserParamProvider.h"
#include "reports/ViolationFilterProvider.h"

#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/WorktimeReportParams.h"

#include <QCoreApplication>

namespace sarvik::client {

UsersMonthlyActivitiesReportProvider::UsersMonthlyActivitiesReportProvider(
    std::shared_ptr<common::IAttendanceAPIService> attendanceService, std::shared_ptr<EntityManager> entityManager,
    std::shared_ptr<core::IAuthContext> authContext, std::shared_ptr<core::ISettingsCache> settingsCache,
    common::IReportDialog::Context context)
    : BuiltInReportProviderBase(std::move(attendanceService), std::move(entityManager), std::move(authContext),
                                std::move(settingsCache), context)
{
}

UsersMonthlyActivitiesReportProvider::UsersMonthlyActivitiesReportProvider(
    const UsersMonthlyActivitiesReportProvider& other) = default;
UsersMonthlyActivitiesReportProvider::UsersMonthlyActivitiesReportProvider(
    UsersMonthlyActivitiesReportProvider&& other) noexcept = default;
UsersMonthlyActivitiesReportProvider&
UsersMonthlyActivitiesReportProvider::operator=(const UsersMonthlyActivitiesReportProvider& other) = default;
UsersMonthlyActivitiesReportProvider&
UsersMonthlyActivitiesReportProvider::operator=(UsersMonthlyActivitiesReportProvider&& other) noexcept = default;
UsersMonthlyActivitiesReportProvider::~UsersMonthlyActivitiesReportProvider() = default;

common::ReportTypes UsersMonthlyActivitiesReportProvider::reportType() const
{
    return common::ReportTypes::MultipleUsersMonthlyActivities;
}

QString UsersMonthlyActivitiesReportProvider::name() const
{
    return QCoreApplication::translate("common::ReportTypes", "Users' Monthly Activities");
}

QString UsersMonthlyActivitiesReportProvider::icon() const
{
    return QStringLiteral(":images/report_icons/multiple_mothly.png");
}

db::SavedFilterFilterType UsersMonthlyActivitiesReportProvider::filterType() const
{
    return db::SavedFilterFilterType::MultipleUsersMonthlyActivities;
}

IReportProvider::ParamProviders UsersMonthlyActivitiesReportProvider::initParamProviders(QWidget* parent)
{
    paramProviders = {entry(obtainTime<ReportTimeDailyAndMonthlyProvider>(parent)),
                      entry(obtain<ReportUserParamProvider>(entityManager, authContext, parent)),
                      entry(obtain<ViolationFilterProvider>(entityManager, parent)),
                      entry(obtain<HideEmptyRowsProvider>(parent))};
    return paramProviders;
}

} // namespace sarvik::client
