/*
 * Declares the calendar report on top of BuiltInReportProviderBase, overriding only what
 * identifies it and which parameters it asks for. It adds no data members, so copying and moving
 * concern just the state of the base classes.
 */
#pragma once

#include "porvane_client_core_export.h"
#include "reports/BuiltInReportProviderBase.h"

namespace sarvik::client {

// One user's month as a calendar, shown in the dialog.
class PORVANE_CLIENT_CORE_EXPORT CalendarReportProvider : public BuiltInReportProviderBase
{
public:
    CalendarReportProvider(std::shared_ptr<common::IAttendanceAPIService> attendanceService,
                           std::shared_ptr<EntityManager> entityManager,
                           std::shared_ptr<core::IAuthContext> authContext,
                           std::shared_ptr<core::ISettingsCache> settingsCache, common::IReportDialog::Context context);
    CalendarReportProvider(const CalendarReportProvider& other);
    CalendarReportProvider(CalendarReportProvider&& other) noexcept;
    CalendarReportProvider& operator=(const CalendarReportProvider& other);
    CalendarReportProvider& operator=(CalendarReportProvider&& other) noexcept;
    ~CalendarReportProvider() override;

    common::ReportTypes reportType() const override;
    QString name() const override;
    QString icon() const override;
    db::SavedFilterFilterType filterType() const override;

protected:
    // This override alone would hide the base's other overloads of the name; the using declaration
    // below keeps them visible, though as protected members of this class.
    ParamProviders initParamProviders(QWidget* parent) override;
    using ReportProviderBase::initParamProviders;
};

} // namespace sarvik::client
