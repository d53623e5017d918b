/*
 * Describes the daily details of several users and gathers the parameters for them. The context
 * given to the constructor decides which periods can be chosen: batch exports get days and months,
 * other contexts days only. The document count decides the output, as obtainDocumentCount stores
 * it in singleDocument for fileExtension and fileType. These answers therefore depend on
 * initParamProviders having run, whereas save takes the count from the params it is given.
 */
#include "reports/MultipleUserDetailsReportProvider.h"

#include "reports/HideEmptyRowsProvider.h"
#include "reports/IncludeSummaryProvider.h"
#include "reports/NameFormatProvider.h"
#include "reports/ReportColumnsProviderAny.h"
#include "reports/ReportDocumentCountProvider.h"
#include "reports/ReportFileDelivery.h"
#include "reports/ReportLanguageProvider.h"
#include "reports/ReportTimeDailyAndMonthlyProvider.h"
#include "reports/ReportTimeDailyProvider.h"
#include "reports/ReportUserParamProvider.h"
#include "selectors/WorktimeColumnSelectorModel.h"

#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/WorktimeReportParams.h"

#include <QCoreApplication>

namespace sarvik::client {

// The context is stored by the base and read again in initParamProviders, where it selects the
// time provider. The pointers are moved and no longer usable through the parameters.
MultipleUserDetailsReportProvider::MultipleUserDetailsReportProvider(
    std::shared_ptr<common::IAttendanceAPIService> attendanceService, std::shared_ptr<EntityManager> entityManager,
    std::shared_ptr<core::IAuthContext> authContext, std::shared_ptr<core::ISettingsCache> settingsCache,
    common::IReportDialog::Context context)
    : BuiltInReportProviderBase(std::move(attendanceService), std::move(entityManager), std::move(authContext),
                                std::move(settingsCache), context)
{
}

MultipleUserDetailsReportProvider::MultipleUserDetailsReportProvider(const MultipleUserDetailsReportProvider& other) =
    default;
MultipleUserDetailsReportProvider::MultipleUserDetailsReportProvider(
    MultipleUserDetailsReportProvider&& other) noexcept = default;
MultipleUserDetailsReportProvider&
MultipleUserDetailsReportProvider::operator=(const MultipleUserDetailsReportProvider& other) = default;
MultipleUserDetailsReportProvider&
MultipleUserDetailsReportProvider::operator=(MultipleUserDetailsReportProvider&& other) noexcept = default;
MultipleUserDetailsReportProvider::~MultipleUserDetailsReportProvider() = default;

common::ReportTypes MultipleUserDetailsReportProvider::reportType() const
{
    return common::ReportTypes::MultipleUsersDetails;
}

QString MultipleUserDetailsReportProvider::name() const
{
    // The apostrophe is part of the lookup key: a text that differs in a single character finds no
    // translation and is shown as written here.
    return QCoreApplication::translate("common::ReportTypes", "Users' daily details");
}

QString MultipleUserDetailsReportProvider::icon() const
{
    return QStringLiteral(":images/report_icons/multiple_user_details.png");
}

QString MultipleUserDetailsReportProvider::fileExtension() const
{
    // Follows singleDocument just as fileType does. A single document gives a plain workbook;
    // several are named as one archive.
    return singleDocument ? QStringLiteral(".xlsx") : QStringLiteral(".zip");
}

common::FileResult::FileType MultipleUserDetailsReportProvider::fileType() const
{
    return singleDocument ? common::FileResult::FileType::Xlsx : common::FileResult::FileType::Zip;
}

db::SavedFilterFilterType MultipleUserDetailsReportProvider::filterType() const
{
    // The key under which the settings of this report are kept, so it has to stay stable for saved
    // filters to be found again.
    return db::SavedFilterFilterType::MultipleUsersDetails;
}

bool MultipleUserDetailsReportProvider::save(std::shared_ptr<core::IMainWindow> mainWindow,
                                             std::shared_ptr<core::IFileDialogHandler> fileDialogHandler,
                                             const common::WorktimeReportParams& params,
                                             const common::ExportFormats& formats,
                                             const QList<common::FileResult>& files, QString path)
{
    // The formats play no part in the delivery: the count in the params chooses the way and
    // fileType() the type.
    Q_UNUSED(formats)
    const bool directly = params.documentCount_ != common::ReportDocumentCount::Multiple;
    // For a count of Multiple, directly is false and, with singleDocument set from the same count,
    // the type is Zip. For other counts it is true and the type Xlsx.
    return ReportFileDelivery::conditional(directly, mainWindow, fileDialogHandler, fileType(), files, path);
}

IReportProvider::ParamProviders MultipleUserDetailsReportProvider::initParamProviders(QWidget* parent)
{
    // Comes first so that singleDocument is up to date before anything else is obtained; the
    // provider takes its place further down the list.
    auto* documents = obtainDocumentCount(parent);
    // Only the chosen branch of the conditional runs, so a single time provider is obtained. With
    // context equal to BatchExport it is the daily and monthly one; each other context, including
    // any added later, falls to the daily one. Both branches must yield the same pair type, which
    // entry() provides.
    const auto time = context == common::IReportDialog::BatchExport
        ? entry(obtainTime<ReportTimeDailyAndMonthlyProvider>(parent))
        : entry(obtainTime<ReportTimeDailyProvider>(parent));
    // The users always come from ReportUserParamProvider, whatever the context, unlike in
    // MonthlyDetailsReportProvider, which leaves the choice to userProviderForBatch. The new list
    // replaces that of an earlier set-up.
    paramProviders = {time,
                      entry(obtain<ReportUserParamProvider>(entityManager, authContext, parent)),
                      entry(obtain<ReportColumnsProviderAny>(entityManager, workingDayMap(),
                                                             core::WorktimeColumnSelectorModel::AllLevels, parent)),
                      entry(obtain<NameFormatProvider>(settingsCache, parent)),
                      entry(obtain<ReportLanguageProvider>(parent)),
                      entry(documents),
                      entry(obtain<IncludeSummaryProvider>(parent)),
                      entry(obtain<HideEmptyRowsProvider>(parent))};
    return paramProviders;
}

// Combines obtaining the provider with setting singleDocument, so initParamProviders has to go
// through here rather than call obtain itself.
ReportDocumentCountProvider* MultipleUserDetailsReportProvider::obtainDocumentCount(QWidget* parent)
{
    const bool create = shouldCreate(ReportDocumentCountProvider::HandledCategory, reusableProviders);
    auto* documents = obtain<ReportDocumentCountProvider>(parent);
    // Runs for new and reused providers alike. Every value except Multiple is taken as one
    // document, so a further count added to the enumeration would be treated as single.
    singleDocument = documents->getSelectedDocumentCount() != common::ReportDocumentCount::Multiple;
    if (create)
        QObject::connect(documents, &ReportDocumentCountProvider::documentCountChanged, parent,
                         [this](common::ReportDocumentCount count) {
                             singleDocument = count != common::ReportDocumentCount::Multiple;
                         });
    return documents;
}

} // namespace sarvik::client
