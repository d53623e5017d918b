#pragma once

#include "porvane_client_core_export.h"
#include "reports/BuiltInReportProviderBase.h"

namespace sarvik::client {

// The worktime balance of a profile's users over one balance period.
class PORVANE_CLIENT_CORE_EXPORT BalanceReportProvider : public BuiltInReportProviderBase
{
public:
    BalanceReportProvider(std::shared_ptr<common::IAttendanceAPIService> attendanceService,
                          std::shared_ptr<EntityManager> entityManager, std::shared_ptr<core::IAuthContext> authContext,
                          std::shared_ptr<core::ISettingsCache> settingsCache, common::IReportDialog::Context context);
    BalanceReportProvider(const BalanceReportProvider& other);
    BalanceReportProvider(BalanceReportProvider&& other) noexcept;
    BalanceReportProvider& operator=(const BalanceReportProvider& other);
    BalanceReportProvider& operator=(BalanceReportProvider&& other) noexcept;
    ~BalanceReportProvider() override;

    common::ReportTypes reportType() const override;
    QString name() const override;
    QString icon() const override;
    db::SavedFilterFilterType filterType() const override;
    bool save(std::shared_ptr<core::IMainWindow> mainWindow,
              std::shared_ptr<core::IFileDialogHandler> fileDialogHandler, const common::WorktimeReportParams& params,
              const common::ExportFormats& formats, const QList<common::FileResult>& files, QString path) override;

protected:
    // A new profile refills the periods, a new period narrows the users.
    ParamProviders initParamProviders(QWidget* parent) override;
    using ReportProviderBase::initParamProviders;
};

} // namespace sarvik::client
