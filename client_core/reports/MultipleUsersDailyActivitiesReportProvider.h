/*
 * Declares the provider for a daily view of several users' activities. It overrides the
 * descriptive queries and the choice of parameter widgets, and leaves the rest, saving included,
 * to the base class.
 */
#pragma once

#include "porvane_client_core_export.h"
#include "reports/BuiltInReportProviderBase.h"

namespace sarvik::client {

// Several users' activities of a day, shown in the dialog.
class PORVANE_CLIENT_CORE_EXPORT MultipleUsersDailyActivitiesReportProvider : public BuiltInReportProviderBase
{
public:
    MultipleUsersDailyActivitiesReportProvider(std::shared_ptr<common::IAttendanceAPIService> attendanceService,
                                               std::shared_ptr<EntityManager> entityManager,
                                               std::shared_ptr<core::IAuthContext> authContext,
                                               std::shared_ptr<core::ISettingsCache> settingsCache,
                                               common::IReportDialog::Context context);
    // Copy, move and destruction are declared here and defined in the source file, so a change to
    // their definitions does not touch this header.
    MultipleUsersDailyActivitiesReportProvider(const MultipleUsersDailyActivitiesReportProvider& other);
    MultipleUsersDailyActivitiesReportProvider(MultipleUsersDailyActivitiesReportProvider&& other) noexcept;
    MultipleUsersDailyActivitiesReportProvider& operator=(const MultipleUsersDailyActivitiesReportProvider& other);
    MultipleUsersDailyActivitiesReportProvider& operator=(MultipleUsersDailyActivitiesReportProvider&& other) noexcept;
    ~MultipleUsersDailyActivitiesReportProvider() override;

    common::ReportTypes reportType() const override;
    QString name() const override;
    QString icon() const override;
    db::SavedFilterFilterType filterType() const override;
    ReportTimeSpan timeSpan() const override;

protected:
    // Without the using declaration below, this override would hide the base class overloads of
    // the same name.
    ParamProviders initParamProviders(QWidget* parent) override;
    using ReportProviderBase::initParamProviders;
};

} // namespace sarvik::client
