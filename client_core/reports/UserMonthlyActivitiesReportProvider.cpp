#include "reports/UserMonthlyActivitiesReportProvider.h"

#include "reports/ReportSingleUserParamProvider.h"
#include "reports/ReportTimeMonthlyProvider.h"

#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/WorktimeReportParams.h"

#include <QCoreApplication>

namespace sarvik::client {

UserMonthlyActivitiesReportProvider::UserMonthlyActivitiesReportProvider(
    std::shared_ptr<common::IAttendanceAPIService> attendanceService, std::shared_ptr<EntityManager> entityManager,
    std::shared_ptr<core::IAuthContext> authContext, std::shared_ptr<core::ISettingsCache> settingsCache,
    common::IReportDialog::Context context)
    : BuiltInReportProviderBase(std::move(attendanceService), std::move(entityManager), std::move(authContext),
                                std::move(settingsCache), context)
{
}

UserMonthlyActivitiesReportProvider::UserMonthlyActivitiesReportProvider(
    const UserMonthlyActivitiesReportProvider& other) = default;
UserMonthlyActivitiesReportProvider::UserMonthlyActivitiesReportProvider(
    UserMonthlyActivitiesReportProvider&& other) noexcept = default;
UserMonthlyActivitiesReportProvider&
UserMonthlyActivitiesReportProvider::operator=(const UserMonthlyActivitiesReportProvider& other) = default;
UserMonthlyActivitiesReportProvider&
UserMonthlyActivitiesReportProvider::operator=(UserMonthlyActivitiesReportProvider&& other) noexcept = default;
UserMonthlyActivitiesReportProvider::~UserMonthlyActivitiesReportProvider() = default;

common::ReportTypes UserMonthlyActivitiesReportProvider::reportType() const
{
    return common::ReportTypes::UserMonthlyActivities;
}

QString UserMonthlyActivitiesReportProvider::name() const
{
    return QCoreApplication::translate("common::ReportTypes", "Monthly activities");
}

QString UserMonthlyActivitiesReportProvider::icon() const
{
    return QStringLiteral(":images/report_icons/multiple_daily.png");
}

db::SavedFilterFilterType UserMonthlyActivitiesReportProvider::filterType() const
{
    return db::SavedFilterFilterType::UserMonthlyActivities;
}

IReportProvider::ParamProviders UserMonthlyActivitiesReportProvider::initParamProviders(QWidget* parent)
{
    paramProviders = {entry(obtainMonthly(parent)),
                      entry(obtain<ReportSingleUserParamProvider>(entityManager, authContext, parent))};
    return paramProviders;
}

} // namespace sarvik::client
