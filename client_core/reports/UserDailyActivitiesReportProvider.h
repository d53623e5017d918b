#pragma once

#include "porvane_client_core_export.h"
#include "reports/BuiltInReportProviderBase.h"

namespace sarvik::client {

// One user's activities of a day, shown in the dialog.
class PORVANE_CLIENT_CORE_EXPORT UserDailyActivitiesReportProvider : public BuiltInReportProviderBase
{
public:
    UserDailyActivitiesReportProvider(std::shared_ptr<common::IAttendanceAPIService> attendanceService,
                                      std::shared_ptr<EntityManager> entityManager,
                                      std::shared_ptr<core::IAuthContext> authContext,
                                      std::shared_ptr<core::ISettingsCache> settingsCache,
                                      common::IReportDialog::Context context);
    UserDailyActivitiesReportProvider(const UserDailyActivitiesReportProvider& other);
    UserDailyActivitiesReportProvider(UserDailyActivitiesReportProvider&& other) noexcept;
    UserDailyActivitiesReportProvider& operator=(const UserDailyActivitiesReportProvider& other);
    UserDailyActivitiesReportProvider& operator=(UserDailyActivitiesReportProvider&& other) noexcept;
    ~UserDailyActivitiesReportProvider() override;

    common::ReportTypes reportType() const override;
    QString name() const override;
    QString icon() const override;
    db::SavedFilterFilterType filterType() const override;
    ReportTimeSpan timeSpan() const override;

protected:
    ParamProviders initParamProviders(QWidget* parent) override;
    using ReportProviderBase::initParamProviders;
};

} // namespace sarvik::client
