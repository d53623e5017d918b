/*
 * Supplies the monthly spreadsheet export of raw activities for chosen users. It answers the
 * framework's questions about type, title, format and filter, builds the parameter list and passes
 * finished files to direct delivery. Unlike the plain descriptive answers, the required report
 * level ties the export to a particular level of access.
 */
#include "reports/RawActivitiesReportProvider.h"

#include "reports/NameFormatProvider.h"
#include "reports/ReportFileDelivery.h"
#include "reports/ReportLanguageProvider.h"
#include "reports/ReportTimeMonthlyProvider.h"
#include "reports/ReportUserParamProvider.h"

#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/WorktimeReportParams.h"

#include <QCoreApplication>

namespace sarvik::client {

// The context is a plain argument and is passed on unchanged, while the shared services are moved
// into the base class.
RawActivitiesReportProvider::RawActivitiesReportProvider(
    std::shared_ptr<common::IAttendanceAPIService> attendanceService, std::shared_ptr<EntityManager> entityManager,
    std::shared_ptr<core::IAuthContext> authContext, std::shared_ptr<core::ISettingsCache> settingsCache,
    common::IReportDialog::Context context)
    : BuiltInReportProviderBase(std::move(attendanceService), std::move(entityManager), std::move(authContext),
                                std::move(settingsCache), context)
{
}

RawActivitiesReportProvider::RawActivitiesReportProvider(const RawActivitiesReportProvider& other) = default;
RawActivitiesReportProvider::RawActivitiesReportProvider(RawActivitiesReportProvider&& other) noexcept = default;
RawActivitiesReportProvider& RawActivitiesReportProvider::operator=(const RawActivitiesReportProvider& other) = default;
RawActivitiesReportProvider&
RawActivitiesReportProvider::operator=(RawActivitiesReportProvider&& other) noexcept = default;
RawActivitiesReportProvider::~RawActivitiesReportProvider() = default;

common::ReportTypes RawActivitiesReportProvider::reportType() const
{
    return common::ReportTypes::RawActivities;
}

QString RawActivitiesReportProvider::name() const
{
    return QCoreApplication::translate("common::ReportTypes", "Raw activities export");
}

QString RawActivitiesReportProvider::fileExtension() const
{
    // Belongs together with the type returned by fileType: whoever changes the format has to
    // change both.
    return QStringLiteral(".xlsx");
}

common::FileResult::FileType RawActivitiesReportProvider::fileType() const
{
    return common::FileResult::FileType::Xlsx;
}

db::SavedFilterFilterType RawActivitiesReportProvider::filterType() const
{
    return db::SavedFilterFilterType::RawActivities;
}

// Delivery depends on the files, their type and the target path alone; the caller gets the
// helper's success value unchanged.
bool RawActivitiesReportProvider::save(std::shared_ptr<core::IMainWindow> mainWindow,
                                       std::shared_ptr<core::IFileDialogHandler> fileDialogHandler,
                                       const common::WorktimeReportParams& params, const common::ExportFormats& formats,
                                       const QList<common::FileResult>& files, QString path)
{
    Q_UNUSED(params)
    Q_UNUSED(formats)
    return ReportFileDelivery::direct(mainWindow, fileDialogHandler, fileType(), files, path);
}

// Assigning the complete list discards the entries of an earlier call, so the parameters do not
// pile up when the widgets are set up again.
IReportProvider::ParamProviders RawActivitiesReportProvider::initParamProviders(QWidget* parent)
{
    // The time provider comes from the helper for monthly periods, not from a general obtain call
    // as the others do. No column choice is offered, so the columns cannot be set through these
    // parameters.
    paramProviders = {
        entry(obtainMonthly(parent)), entry(obtain<ReportUserParamProvider>(entityManager, authContext, parent)),
        entry(obtain<NameFormatProvider>(settingsCache, parent)), entry(obtain<ReportLanguageProvider>(parent))};
    return paramProviders;
}

// Names the level this report demands; this method only states it and performs no check itself.
common::ReportLevel RawActivitiesReportProvider::requiredReportLevel() const
{
    return common::ReportLevel::Raw;
}

} // namespace sarvik::client
