#pragma once

#include "porvane_client_core_export.h"
#include "reports/BuiltInReportProviderBase.h"

namespace sarvik::client {

// Several users' activities of a period, shown in the dialog.
class PORVANE_CLIENT_CORE_EXPORT UsersMonthlyActivitiesReportProvider : public BuiltInReportProviderBase
{
public:
    UsersMonthlyActivitiesReportProvider(std::shared_ptr<common::IAttendanceAPIService> attendanceService,
                                         std::shared_ptr<EntityManager> entityManager,
                                         std::shared_ptr<core::IAuthContext> authContext,
                                         std::shared_ptr<core::ISettingsCache> settingsCache,
                                         common::IReportDialog::Context context);
    UsersMonthlyActivitiesReportProvider(const UsersMonthlyActivitiesReportProvider& other);
    UsersMonthlyActivitiesReportProvider(UsersMonthlyActivitiesReportProvider&& other) noexcept;
    UsersMonthlyActivitiesReportProvider& operator=(const UsersMonthlyActivitiesReportProvider& other);
    UsersMonthlyActivitiesReportProvider& operator=(UsersMonthlyActivitiesReportProvider&& other) noexcept;
    ~UsersMonthlyActivitiesReportProvider() override;

    common::ReportTypes reportType() const override;
    QString name() const override;
    QString icon() const override;
    db::SavedFilterFilterType filterType() const override;

protected:
    ParamProviders initParamProviders(QWidget* parent) override;
    using ReportProviderBase::initParamProviders;
};

} // namespace sarvik::client
