#include "reports/BalanceReportProvider.h"

#include "reports/BalancePeriodProvider.h"
#include "reports/BalanceReportProfileProvider.h"
#include "reports/BalanceReportUserProvider.h"
#include "reports/ExportFormatsPlaceholderProvider.h"
#include "reports/ReportFileDelivery.h"

#include <QCoreApplication>

namespace sarvik::client {

BalanceReportProvider::BalanceReportProvider(std::shared_ptr<common::IAttendanceAPIService> attendanceService,
                                             std::shared_ptr<EntityManager> entityManager,
                                             std::shared_ptr<core::IAuthContext> authContext,
                                             std::shared_ptr<core::ISettingsCache> settingsCache,
                                             common::IReportDialog::Context context)
    : BuiltInReportProviderBase(std::move(attendanceService), std::move(entityManager), std::move(authContext),
                                std::move(settingsCache), context)
{
}

BalanceReportProvider::BalanceReportProvider(const BalanceReportProvider& other) = default;
BalanceReportProvider::BalanceReportProvider(BalanceReportProvider&& other) noexcept = default;
BalanceReportProvider& BalanceReportProvider::operator=(const BalanceReportProvider& other) = default;
BalanceReportProvider& BalanceReportProvider::operator=(BalanceReportProvider&& other) noexcept = default;
BalanceReportProvider::~BalanceReportProvider() = default;

common::ReportTypes BalanceReportProvider::reportType() const
{
    return common::ReportTypes::BalanceReport;
}

QString BalanceReportProvider::name() const
{
    return QCoreApplication::translate("common::ReportTypes", "Balance report");
}

QString BalanceReportProvider::icon() const
{
    return QStringLiteral(":images/report_icons/balance_report.png");
}

db::SavedFilterFilterType BalanceReportProvider::filterType() const
{
    return db::SavedFilterFilterType::BalanceReport;
}

bool BalanceReportProvider::save(std::shared_ptr<core::IMainWindow> mainWindow,
                                 std::shared_ptr<core::IFileDialogHandler> fileDialogHandler,
                                 const common::WorktimeReportParams&, const common::ExportFormats&,
                                 const QList<common::FileResult>& files, QString path)
{
    return ReportFileDelivery::direct(mainWindow, fileDialogHandler, fileType(), files, path);
}

IReportProvider::ParamProviders BalanceReportProvider::initParamProviders(QWidget* parent)
{
    auto* profiles = obtain<BalanceReportProfileProvider>(entityManager, parent);
    auto* periods = obtain<BalancePeriodProvider>(entityManager, parent);
    auto* users = obtain<BalanceReportUserProvider>(entityManager, authContext, parent);
    QObject::connect(profiles, &BalanceReportProfileProvider::worktimeProfileSelected, periods,
                     &BalancePeriodProvider::onWorktimeProfileSelected, Qt::UniqueConnection);
    periods->onWorktimeProfileSelected(profiles->currentProfile());
    QObject::connect(periods, &BalancePeriodProvider::periodSelected, users,
                     &BalanceReportUserProvider::onPeriodSelected, Qt::UniqueConnection);
    users->onPeriodSelected(periods->currentPeriod());
    paramProviders = {entry(profiles), entry(periods), entry(users),
                      entry(obtain<ExportFormatsPlaceholderProvider>(parent))};
    return paramProviders;
}

} // namespace sarvik::client
