/*
 * Describes the monthly details report and gathers its parameters: month, users, columns, name
 * format, language, document count, summary and empty rows. The document count also shapes the
 * output. obtainDocumentCount keeps it as singleDocument, from which fileExtension and fileType
 * choose between workbook and archive, so these two follow the selection only after
 * initParamProviders has run. For delivery, save goes by the count in the params.
 */
#include "reports/MonthlyDetailsReportProvider.h"

#include "reports/HideEmptyRowsProvider.h"
#include "reports/IncludeSummaryProvider.h"
#include "reports/NameFormatProvider.h"
#include "reports/ReportColumnsProviderAny.h"
#include "reports/ReportDocumentCountProvider.h"
#include "reports/ReportFileDelivery.h"
#include "reports/ReportLanguageProvider.h"
#include "reports/ReportTimeMonthlyProvider.h"
#include "selectors/WorktimeColumnSelectorModel.h"

#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/WorktimeReportParams.h"

#include <QCoreApplication>

namespace sarvik::client {

// Nothing is set up here beyond the base. The parameter providers come into being later, in
// initParamProviders, when a parent widget is known.
MonthlyDetailsReportProvider::MonthlyDetailsReportProvider(
    std::shared_ptr<common::IAttendanceAPIService> attendanceService, std::shared_ptr<EntityManager> entityManager,
    std::shared_ptr<core::IAuthContext> authContext, std::shared_ptr<core::ISettingsCache> settingsCache,
    common::IReportDialog::Context context)
    : BuiltInReportProviderBase(std::move(attendanceService), std::move(entityManager), std::move(authContext),
                                std::move(settingsCache), context)
{
}

MonthlyDetailsReportProvider::MonthlyDetailsReportProvider(const MonthlyDetailsReportProvider& other) = default;
MonthlyDetailsReportProvider::MonthlyDetailsReportProvider(MonthlyDetailsReportProvider&& other) noexcept = default;
MonthlyDetailsReportProvider&
MonthlyDetailsReportProvider::operator=(const MonthlyDetailsReportProvider& other) = default;
MonthlyDetailsReportProvider&
MonthlyDetailsReportProvider::operator=(MonthlyDetailsReportProvider&& other) noexcept = default;
MonthlyDetailsReportProvider::~MonthlyDetailsReportProvider() = default;

common::ReportTypes MonthlyDetailsReportProvider::reportType() const
{
    return common::ReportTypes::UserMonthlyDetails;
}

QString MonthlyDetailsReportProvider::name() const
{
    // The text is looked up at each call, so the name follows the translation installed at that
    // time. It is also the lookup key and has to match the catalogs.
    return QCoreApplication::translate("common::ReportTypes", "Monthly details");
}

QString MonthlyDetailsReportProvider::icon() const
{
    return QStringLiteral(":images/report_icons/user_monthly_details.png");
}

QString MonthlyDetailsReportProvider::fileExtension() const
{
    // Example: with Multiple selected, singleDocument is false, the extension is ".zip" and
    // fileType gives Zip. With another count it is ".xlsx" and Xlsx.
    return singleDocument ? QStringLiteral(".xlsx") : QStringLiteral(".zip");
}

common::FileResult::FileType MonthlyDetailsReportProvider::fileType() const
{
    return singleDocument ? common::FileResult::FileType::Xlsx : common::FileResult::FileType::Zip;
}

db::SavedFilterFilterType MonthlyDetailsReportProvider::filterType() const
{
    // Ties stored settings to this report; a different value would cut it off from the ones
    // already saved.
    return db::SavedFilterFilterType::UserMonthlyDetails;
}

bool MonthlyDetailsReportProvider::save(std::shared_ptr<core::IMainWindow> mainWindow,
                                        std::shared_ptr<core::IFileDialogHandler> fileDialogHandler,
                                        const common::WorktimeReportParams& params,
                                        const common::ExportFormats& formats, const QList<common::FileResult>& files,
                                        QString path)
{
    Q_UNUSED(formats)
    const bool directly = params.documentCount_ != common::ReportDocumentCount::Multiple;
    // Multiple in the params makes directly false; other counts make it true. The file type passed
    // along rests on singleDocument, so it matches only while the flag and the params stem from
    // the same selection.
    return ReportFileDelivery::conditional(directly, mainWindow, fileDialogHandler, fileType(), files, path);
}

IReportProvider::ParamProviders MonthlyDetailsReportProvider::initParamProviders(QWidget* parent)
{
    // Taken out of the list below because it has a side effect: it sets singleDocument before the
    // remaining providers are obtained.
    auto* documents = obtainDocumentCount(parent);
    // The order here is the order of the returned list. The user entry arrives as a finished pair
    // from userProviderForBatch, while the others are paired with their category by entry().
    paramProviders = {entry(obtainMonthly(parent)),
                      userProviderForBatch(parent),
                      entry(obtain<ReportColumnsProviderAny>(entityManager, workingDayMap(),
                                                             core::WorktimeColumnSelectorModel::AllLevels, parent)),
                      entry(obtain<NameFormatProvider>(settingsCache, parent)),
                      entry(obtain<ReportLanguageProvider>(parent)),
                      entry(documents),
                      entry(obtain<IncludeSummaryProvider>(parent)),
                      entry(obtain<HideEmptyRowsProvider>(parent))};
    return paramProviders;
}

// Returns the provider for the list and, on the way, brings singleDocument in line with it.
// Calling plain obtain instead would leave the flag untouched and with it the extension and file
// type.
ReportDocumentCountProvider* MonthlyDetailsReportProvider::obtainDocumentCount(QWidget* parent)
{
    const bool create = shouldCreate(ReportDocumentCountProvider::HandledCategory, reusableProviders);
    auto* documents = obtain<ReportDocumentCountProvider>(parent);
    // Reads the current selection rather than assuming a default, since the provider may be a
    // reused one on which the operator has already chosen.
    singleDocument = documents->getSelectedDocumentCount() != common::ReportDocumentCount::Multiple;
    if (create)
        QObject::connect(documents, &ReportDocumentCountProvider::documentCountChanged, parent,
                         [this](common::ReportDocumentCount count) {
                             singleDocument = count != common::ReportDocumentCount::Multiple;
                         });
    return documents;
}

} // namespace sarvik::client
