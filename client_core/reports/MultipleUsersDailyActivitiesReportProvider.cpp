/*
 * Describes the report of several users' activities on one day to the report framework. The fixed
 * answers name its type, title, icon, filter kind and time span, and initParamProviders asks for a
 * day and for users. No saving step or file format is defined here, so the base class behaviour
 * applies to those.
 */
#include "reports/MultipleUsersDailyActivitiesReportProvider.h"

#include "reports/ReportTimeDailyProvider.h"
#include "reports/ReportUserParamProvider.h"

#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/WorktimeReportParams.h"

#include <QCoreApplication>

namespace sarvik::client {

// The services arrive by value and are moved on, which avoids a second change of the shared
// reference counts.
MultipleUsersDailyActivitiesReportProvider::MultipleUsersDailyActivitiesReportProvider(
    std::shared_ptr<common::IAttendanceAPIService> attendanceService, std::shared_ptr<EntityManager> entityManager,
    std::shared_ptr<core::IAuthContext> authContext, std::shared_ptr<core::ISettingsCache> settingsCache,
    common::IReportDialog::Context context)
    : BuiltInReportProviderBase(std::move(attendanceService), std::move(entityManager), std::move(authContext),
                                std::move(settingsCache), context)
{
}

MultipleUsersDailyActivitiesReportProvider::MultipleUsersDailyActivitiesReportProvider(
    const MultipleUsersDailyActivitiesReportProvider& other) = default;
MultipleUsersDailyActivitiesReportProvider::MultipleUsersDailyActivitiesReportProvider(
    MultipleUsersDailyActivitiesReportProvider&& other) noexcept = default;
MultipleUsersDailyActivitiesReportProvider& MultipleUsersDailyActivitiesReportProvider::operator=(
    const MultipleUsersDailyActivitiesReportProvider& other) = default;
MultipleUsersDailyActivitiesReportProvider& MultipleUsersDailyActivitiesReportProvider::operator=(
    MultipleUsersDailyActivitiesReportProvider&& other) noexcept = default;
MultipleUsersDailyActivitiesReportProvider::~MultipleUsersDailyActivitiesReportProvider() = default;

common::ReportTypes MultipleUsersDailyActivitiesReportProvider::reportType() const
{
    return common::ReportTypes::MultipleUsersDailyActivities;
}

QString MultipleUsersDailyActivitiesReportProvider::name() const
{
    // The context and the source text together form the lookup key of the translation; changing
    // either one loses the existing translations.
    return QCoreApplication::translate("common::ReportTypes", "Users' daily activities");
}

QString MultipleUsersDailyActivitiesReportProvider::icon() const
{
    return QStringLiteral(":images/report_icons/user_daily_activities.png");
}

db::SavedFilterFilterType MultipleUsersDailyActivitiesReportProvider::filterType() const
{
    return db::SavedFilterFilterType::MultipleUsersDailyActivities;
}

ReportTimeSpan MultipleUsersDailyActivitiesReportProvider::timeSpan() const
{
    // Matches the daily time provider obtained below; the two should change together.
    return ReportTimeSpan::Daily;
}

IReportProvider::ParamProviders MultipleUsersDailyActivitiesReportProvider::initParamProviders(QWidget* parent)
{
    // The list is replaced as a whole, so a repeated call does not add entries twice. The elements
    // are evaluated from left to right, which means the time provider is obtained before the user
    // provider.
    paramProviders = {entry(obtainTime<ReportTimeDailyProvider>(parent)),
                      entry(obtain<ReportUserParamProvider>(entityManager, authContext, parent))};
    return paramProviders;
}

} // namespace sarvik::client
