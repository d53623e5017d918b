#include "reports/UserDailyActivitiesReportProvider.h"

#include "reports/ReportSingleUserParamProvider.h"
#include "reports/ReportTimeDailyProvider.h"

#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/WorktimeReportParams.h"

#include <QCoreApplication>

namespace sarvik::client {

UserDailyActivitiesReportProvider::UserDailyActivitiesReportProvider(
    std::shared_ptr<common::IAttendanceAPIService> attendanceService, std::shared_ptr<EntityManager> entityManager,
    std::shared_ptr<core::IAuthContext> authContext, std::shared_ptr<core::ISettingsCache> settingsCache,
    common::IReportDialog::Context context)
    : BuiltInReportProviderBase(std::move(attendanceService), std::move(entityManager), std::move(authContext),
                                std::move(settingsCache), context)
{
}

UserDailyActivitiesReportProvider::UserDailyActivitiesReportProvider(const UserDailyActivitiesReportProvider& other) =
    default;
UserDailyActivitiesReportProvider::UserDailyActivitiesReportProvider(
    UserDailyActivitiesReportProvider&& other) noexcept = default;
UserDailyActivitiesReportProvider&
UserDailyActivitiesReportProvider::operator=(const UserDailyActivitiesReportProvider& other) = default;
UserDailyActivitiesReportProvider&
UserDailyActivitiesReportProvider::operator=(UserDailyActivitiesReportProvider&& other) noexcept = default;
UserDailyActivitiesReportProvider::~UserDailyActivitiesReportProvider() = default;

common::ReportTypes UserDailyActivitiesReportProvider::reportType() const
{
    return common::ReportTypes::UserDailyActivities;
}

QString UserDailyActivitiesReportProvider::name() const
{
    return QCoreApplication::translate("common::ReportTypes", "Daily Activities");
}

QString UserDailyActivitiesReportProvider::icon() const
{
    return QStringLiteral(":images/report_icons/user_daily_activities.png");
}

db::SavedFilterFilterType UserDailyActivitiesReportProvider::filterType() const
{
    return db::SavedFilterFilterType::DayOff;
}

ReportTimeSpan UserDailyActivitiesReportProvider::timeSpan() const
{
    return ReportTimeSpan::Daily;
}

IReportProvider::ParamProviders UserDailyActivitiesReportProvider::initParamProviders(QWidget* parent)
{
    paramProviders = {entry(obtainTime<ReportTimeDailyProvider>(parent)),
                      entry(obtain<ReportSingleUserParamProvider>(entityManager, authContext, parent))};
    return paramProviders;
}

} // namespace sarvik::client
