/*
 * Describes the days-off report and gathers its parameters, one of which, the document count,
 * decides the form of the output. obtainDocumentCount turns that choice into singleDocument, and
 * fileExtension and fileType answer from this flag: a workbook for one document, an archive for
 * several. They reflect the selection only once initParamProviders has run. save reads the count
 * from the params instead to choose the way of delivery.
 */
#include "reports/DayOffReportProvider.h"

#include "reports/NameFormatProvider.h"
#include "reports/ReportDayOffStatusProvider.h"
#include "reports/ReportDayOffTypeProvider.h"
#include "reports/ReportDocumentCountProvider.h"
#include "reports/ReportFileDelivery.h"
#include "reports/ReportLanguageProvider.h"
#include "reports/ReportTimeMonthlyAndYearlyProvider.h"

#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/WorktimeReportParams.h"

#include <QCoreApplication>

namespace sarvik::client {

DayOffReportProvider::DayOffReportProvider(std::shared_ptr<common::IAttendanceAPIService> attendanceService,
                                           std::shared_ptr<EntityManager> entityManager,
                                           std::shared_ptr<core::IAuthContext> authContext,
                                           std::shared_ptr<core::ISettingsCache> settingsCache,
                                           common::IReportDialog::Context context)
    : BuiltInReportProviderBase(std::move(attendanceService), std::move(entityManager), std::move(authContext),
                                std::move(settingsCache), context)
{
}

DayOffReportProvider::DayOffReportProvider(const DayOffReportProvider& other) = default;
DayOffReportProvider::DayOffReportProvider(DayOffReportProvider&& other) noexcept = default;
DayOffReportProvider& DayOffReportProvider::operator=(const DayOffReportProvider& other) = default;
DayOffReportProvider& DayOffReportProvider::operator=(DayOffReportProvider&& other) noexcept = default;
DayOffReportProvider::~DayOffReportProvider() = default;

common::ReportTypes DayOffReportProvider::reportType() const
{
    return common::ReportTypes::DayOff;
}

QString DayOffReportProvider::name() const
{
    return QCoreApplication::translate("common::ReportTypes", "Days off report");
}

QString DayOffReportProvider::icon() const
{
    return QStringLiteral(":images/report_icons/day_offs.png");
}

QString DayOffReportProvider::fileExtension() const
{
    // A count of Multiple makes singleDocument false and yields ".zip"; other counts yield
    // ".xlsx". fileType branches on the same flag, so a new format has to be added in both.
    return singleDocument ? QStringLiteral(".xlsx") : QStringLiteral(".zip");
}

common::FileResult::FileType DayOffReportProvider::fileType() const
{
    return singleDocument ? common::FileResult::FileType::Xlsx : common::FileResult::FileType::Zip;
}

db::SavedFilterFilterType DayOffReportProvider::filterType() const
{
    // Settings are stored under this type; with another value, those saved so far would no longer
    // belong to this report.
    return db::SavedFilterFilterType::DayOff;
}

ReportTimeSpan DayOffReportProvider::timeSpan() const
{
    // DayOffSummaryReportProvider answers with the same span, so a change to what
    // ReportTimeSpan::DayOff stands for touches both reports.
    return ReportTimeSpan::DayOff;
}

bool DayOffReportProvider::save(std::shared_ptr<core::IMainWindow> mainWindow,
                                std::shared_ptr<core::IFileDialogHandler> fileDialogHandler,
                                const common::WorktimeReportParams& params, const common::ExportFormats& formats,
                                const QList<common::FileResult>& files, QString path)
{
    Q_UNUSED(formats)
    const bool directly = params.documentCount_ != common::ReportDocumentCount::Multiple;
    // Two sources meet here: directly comes from the params of the export, fileType() from
    // singleDocument. Both test against Multiple, so they agree as long as the params carry the
    // count that singleDocument was last set from.
    return ReportFileDelivery::conditional(directly, mainWindow, fileDialogHandler, fileType(), files, path);
}

IReportProvider::ParamProviders DayOffReportProvider::initParamProviders(QWidget* parent)
{
    // Obtained ahead of the list, so singleDocument is set before the other providers are,
    // although the entry itself comes last.
    auto* documents = obtainDocumentCount(parent);
    // userProviderForBatch already returns a pair of category and provider, which is why it has no
    // entry() around it.
    paramProviders = {entry(obtainTime<ReportTimeMonthlyAndYearlyProvider>(parent)),
                      userProviderForBatch(parent),
                      entry(obtain<ReportDayOffTypeProvider>(entityManager, parent)),
                      entry(obtain<ReportDayOffStatusProvider>(entityManager, parent)),
                      entry(obtain<NameFormatProvider>(settingsCache, parent)),
                      entry(obtain<ReportLanguageProvider>(parent)),
                      entry(documents)};
    return paramProviders;
}

ReportDocumentCountProvider* DayOffReportProvider::obtainDocumentCount(QWidget* parent)
{
    const bool create = shouldCreate(ReportDocumentCountProvider::HandledCategory, reusableProviders);
    auto* documents = obtain<ReportDocumentCountProvider>(parent);
    // Done at every set-up, because a reused provider can arrive with a selection already made.
    // The test is against Multiple, so each other value counts as a single document.
    singleDocument = documents->getSelectedDocumentCount() != common::ReportDocumentCount::Multiple;
    if (create)
        QObject::connect(documents, &ReportDocumentCountProvider::documentCountChanged, parent,
                         [this](common::ReportDocumentCount count) {
                             singleDocument = count != common::ReportDocumentCount::Multiple;
                         });
    return documents;
}

} // namespace sarvik::client
