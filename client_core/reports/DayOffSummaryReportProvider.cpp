/*
 * Describes the days-off summary, a report for batch exports that is an xlsx workbook whatever the
 * operator selects. Extension and file type are constants, so unlike DayOffReportProvider it keeps
 * no flag and asks for no document count. initParamProviders gathers period, users, day-off types
 * and layout options. After the export, save passes the files to direct delivery without
 * consulting the parameters.
 */
#include "reports/DayOffSummaryReportProvider.h"

#include "reports/DayOffSummaryIntervalProvider.h"
#include "reports/HideEmptyRowsProvider.h"
#include "reports/NameFormatProvider.h"
#include "reports/ReportDayOffTypeProvider.h"
#include "reports/ReportFileDelivery.h"
#include "reports/ReportLanguageProvider.h"
#include "reports/ReportTimeMonthlyAndYearlyProvider.h"
#include "reports/ReportUserParamProvider.h"

#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/WorktimeReportParams.h"

#include <QCoreApplication>

namespace sarvik::client {

// All arguments go on to the base; the pointers are moved, so only the inherited members are
// usable once the base is constructed.
DayOffSummaryReportProvider::DayOffSummaryReportProvider(
    std::shared_ptr<common::IAttendanceAPIService> attendanceService, std::shared_ptr<EntityManager> entityManager,
    std::shared_ptr<core::IAuthContext> authContext, std::shared_ptr<core::ISettingsCache> settingsCache,
    common::IReportDialog::Context context)
    : BuiltInReportProviderBase(std::move(attendanceService), std::move(entityManager), std::move(authContext),
                                std::move(settingsCache), context)
{
}

DayOffSummaryReportProvider::DayOffSummaryReportProvider(const DayOffSummaryReportProvider& other) = default;
DayOffSummaryReportProvider::DayOffSummaryReportProvider(DayOffSummaryReportProvider&& other) noexcept = default;
DayOffSummaryReportProvider& DayOffSummaryReportProvider::operator=(const DayOffSummaryReportProvider& other) = default;
DayOffSummaryReportProvider&
DayOffSummaryReportProvider::operator=(DayOffSummaryReportProvider&& other) noexcept = default;
DayOffSummaryReportProvider::~DayOffSummaryReportProvider() = default;

common::ReportTypes DayOffSummaryReportProvider::reportType() const
{
    return common::ReportTypes::DayOffSummary;
}

QString DayOffSummaryReportProvider::name() const
{
    return QCoreApplication::translate("common::ReportTypes", "Days off summary");
}

QString DayOffSummaryReportProvider::fileExtension() const
{
    // Has to name the same format as fileType: save delivers by fileType alone and does not look
    // at the extension.
    return QStringLiteral(".xlsx");
}

common::FileResult::FileType DayOffSummaryReportProvider::fileType() const
{
    return common::FileResult::FileType::Xlsx;
}

db::SavedFilterFilterType DayOffSummaryReportProvider::filterType() const
{
    return db::SavedFilterFilterType::DayOffSummary;
}

ReportTimeSpan DayOffSummaryReportProvider::timeSpan() const
{
    return ReportTimeSpan::DayOff;
}

bool DayOffSummaryReportProvider::batchExportOnly() const
{
    // A fixed answer, independent of the context given to the constructor.
    return true;
}

// Without a main window nothing is delivered and the result is false. Otherwise the files go out
// directly, as there is no archive variant to choose between.
bool DayOffSummaryReportProvider::save(std::shared_ptr<core::IMainWindow> mainWindow,
                                       std::shared_ptr<core::IFileDialogHandler> fileDialogHandler,
                                       const common::WorktimeReportParams& params, const common::ExportFormats& formats,
                                       const QList<common::FileResult>& files, QString path)
{
    Q_UNUSED(params)
    Q_UNUSED(formats)
    if (!mainWindow)
        return false;
    // The true returned after this call means that the files were handed over; it is not derived
    // from an outcome of the delivery.
    ReportFileDelivery::direct(mainWindow, fileDialogHandler, fileType(), files, path);
    return true;
}

IReportProvider::ParamProviders DayOffSummaryReportProvider::initParamProviders(QWidget* parent)
{
    // Users come from ReportUserParamProvider in every context, with no switch by
    // userProviderForBatch as in the days-off report. The status and document count entries of
    // that report are absent here; the choice to hide empty rows and the interval take their
    // place.
    paramProviders = {entry(obtainTime<ReportTimeMonthlyAndYearlyProvider>(parent)),
                      entry(obtain<ReportUserParamProvider>(entityManager, authContext, parent)),
                      entry(obtain<ReportDayOffTypeProvider>(entityManager, parent)),
                      entry(obtain<NameFormatProvider>(settingsCache, parent)),
                      entry(obtain<ReportLanguageProvider>(parent)),
                      entry(obtain<HideEmptyRowsProvider>(parent)),
                      entry(obtain<DayOffSummaryIntervalProvider>(parent))};
    return paramProviders;
}

} // namespace sarvik::client
