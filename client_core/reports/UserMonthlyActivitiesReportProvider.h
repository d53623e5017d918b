#pragma once

#include "porvane_client_core_export.h"
#include "reports/BuiltInReportProviderBase.h"

namespace sarvik::client {

// One user's activities of a month, shown in the dialog.
class PORVANE_CLIENT_CORE_EXPORT UserMonthlyActivitiesReportProvider : public BuiltInReportProviderBase
{
public:
    UserMonthlyActivitiesReportProvider(std::shared_ptr<common::IAttendanceAPIService> attendanceService,
                                        std::shared_ptr<EntityManager> entityManager,
                                        std::shared_ptr<core::IAuthContext> authContext,
                                        std::shared_ptr<core::ISettingsCache> settingsCache,
                                        common::IReportDialog::Context context);
    UserMonthlyActivitiesReportProvider(const UserMonthlyActivitiesReportProvider& other);
    UserMonthlyActivitiesReportProvider(UserMonthlyActivitiesReportProvider&& other) noexcept;
    UserMonthlyActivitiesReportProvider& operator=(const UserMonthlyActivitiesReportProvider& other);
    UserMonthlyActivitiesReportProvider& operator=(UserMonthlyActivitiesReportProvider&& other) noexcept;
    ~UserMonthlyActivitiesReportProvider() override;

    common::ReportTypes reportType() const override;
    QString name() const override;
    QString icon() const override;
    db::SavedFilterFilterType filterType() const override;

protected:
    ParamProviders initParamProviders(QWidget* parent) override;
    using ReportProviderBase::initParamProviders;
};

} // namespace sarvik::client
