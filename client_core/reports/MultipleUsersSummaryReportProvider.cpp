/*
 * Supplies the spreadsheet report that sums up several users over a period. The parameter widgets
 * collect the period, users, columns, name format, language and treatment of empty rows; once
 * result files exist, save hands them to the shared delivery helper. The class keeps no data of
 * its own beyond what the base class holds.
 */
#include "reports/MultipleUsersSummaryReportProvider.h"

#include "reports/HideEmptyRowsProvider.h"
#include "reports/NameFormatProvider.h"
#include "reports/ReportColumnsProviderSummableOnly.h"
#include "reports/ReportFileDelivery.h"
#include "reports/ReportLanguageProvider.h"
#include "reports/ReportTimeDailyAndMonthlyProvider.h"
#include "reports/ReportUserParamProvider.h"
#include "selectors/WorktimeColumnSelectorModel.h"

#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/WorktimeReportParams.h"

#include <QCoreApplication>

namespace sarvik::client {

// Each service is passed by value and moved to the base class, which is the one to keep it; the
// parameters are empty afterwards.
MultipleUsersSummaryReportProvider::MultipleUsersSummaryReportProvider(
    std::shared_ptr<common::IAttendanceAPIService> attendanceService, std::shared_ptr<EntityManager> entityManager,
    std::shared_ptr<core::IAuthContext> authContext, std::shared_ptr<core::ISettingsCache> settingsCache,
    common::IReportDialog::Context context)
    : BuiltInReportProviderBase(std::move(attendanceService), std::move(entityManager), std::move(authContext),
                                std::move(settingsCache), context)
{
}

MultipleUsersSummaryReportProvider::MultipleUsersSummaryReportProvider(
    const MultipleUsersSummaryReportProvider& other) = default;
MultipleUsersSummaryReportProvider::MultipleUsersSummaryReportProvider(
    MultipleUsersSummaryReportProvider&& other) noexcept = default;
MultipleUsersSummaryReportProvider&
MultipleUsersSummaryReportProvider::operator=(const MultipleUsersSummaryReportProvider& other) = default;
MultipleUsersSummaryReportProvider&
MultipleUsersSummaryReportProvider::operator=(MultipleUsersSummaryReportProvider&& other) noexcept = default;
MultipleUsersSummaryReportProvider::~MultipleUsersSummaryReportProvider() = default;

common::ReportTypes MultipleUsersSummaryReportProvider::reportType() const
{
    return common::ReportTypes::MultipleUsersSummary;
}

QString MultipleUsersSummaryReportProvider::name() const
{
    // The text is looked up at each call, so the title follows the translators installed at that
    // moment.
    return QCoreApplication::translate("common::ReportTypes", "Users' summary");
}

QString MultipleUsersSummaryReportProvider::icon() const
{
    return QStringLiteral(":images/report_icons/multiple_user_details.png");
}

QString MultipleUsersSummaryReportProvider::fileExtension() const
{
    // Has to agree with fileType, since the two describe the same file to different callers.
    return QStringLiteral(".xlsx");
}

common::FileResult::FileType MultipleUsersSummaryReportProvider::fileType() const
{
    return common::FileResult::FileType::Xlsx;
}

db::SavedFilterFilterType MultipleUsersSummaryReportProvider::filterType() const
{
    return db::SavedFilterFilterType::MultipleUsersDetails;
}

// The result of the delivery is passed straight back to the caller. The report parameters and
// export formats have no influence on it.
bool MultipleUsersSummaryReportProvider::save(std::shared_ptr<core::IMainWindow> mainWindow,
                                              std::shared_ptr<core::IFileDialogHandler> fileDialogHandler,
                                              const common::WorktimeReportParams& params,
                                              const common::ExportFormats& formats,
                                              const QList<common::FileResult>& files, QString path)
{
    // The file type comes from the virtual method, not from a repeated constant, so a change or
    // override there carries over to the delivery.
    Q_UNUSED(params)
    Q_UNUSED(formats)
    return ReportFileDelivery::direct(mainWindow, fileDialogHandler, fileType(), files, path);
}

// The result is also stored in the inherited member, so the list held by the base class and the
// returned one have the same entries.
IReportProvider::ParamProviders MultipleUsersSummaryReportProvider::initParamProviders(QWidget* parent)
{
    // The period may be daily or monthly. The column choice is limited to summable ones because a
    // total over several days needs values that can be added. The list order is also the order in
    // which the providers are obtained.
    paramProviders = {entry(obtainTime<ReportTimeDailyAndMonthlyProvider>(parent)),
                      entry(obtain<ReportUserParamProvider>(entityManager, authContext, parent)),
                      entry(obtain<ReportColumnsProviderSummableOnly>(
                          entityManager, workingDayMap(), core::WorktimeColumnSelectorModel::AllLevels, parent)),
                      entry(obtain<NameFormatProvider>(settingsCache, parent)),
                      entry(obtain<ReportLanguageProvider>(parent)),
                      entry(obtain<HideEmptyRowsProvider>(parent))};
    return paramProviders;
}

} // namespace sarvik::client
