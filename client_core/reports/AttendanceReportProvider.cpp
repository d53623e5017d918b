/*
 * Describes the attendance report to the report dialogs and delivers its files. One flag,
 * singleDocument, decides between a PDF and an archive: the checkbox built in initParamProviders
 * writes it, and fileExtension and fileType read it whenever they are asked, so their answers can
 * change while the parameters are being edited.
 */
#include "reports/AttendanceReportProvider.h"

#include "reports/ReportFileDelivery.h"
#include "reports/ReportSingleUserParamProvider.h"
#include "reports/ReportTimeMonthlyProvider.h"
#include "reports/ReportUserParamProvider.h"
#include "reports/SinglePageFormatProvider.h"

#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/WorktimeReportParams.h"

#include <QCheckBox>

#include <QCoreApplication>

namespace sarvik::client {

AttendanceReportProvider::AttendanceReportProvider(std::shared_ptr<common::IAttendanceAPIService> attendanceService,
                                                   std::shared_ptr<EntityManager> entityManager,
                                                   std::shared_ptr<core::IAuthContext> authContext,
                                                   std::shared_ptr<core::ISettingsCache> settingsCache,
                                                   common::IReportDialog::Context context)
    : BuiltInReportProviderBase(std::move(attendanceService), std::move(entityManager), std::move(authContext),
                                std::move(settingsCache), context)
{
}

AttendanceReportProvider::AttendanceReportProvider(const AttendanceReportProvider& other) = default;
// Copies and moves carry singleDocument over but not the checkbox connection, whose lambda keeps
// the address of the provider that made it.
AttendanceReportProvider::AttendanceReportProvider(AttendanceReportProvider&& other) noexcept = default;
AttendanceReportProvider& AttendanceReportProvider::operator=(const AttendanceReportProvider& other) = default;
AttendanceReportProvider& AttendanceReportProvider::operator=(AttendanceReportProvider&& other) noexcept = default;
AttendanceReportProvider::~AttendanceReportProvider() = default;

common::ReportTypes AttendanceReportProvider::reportType() const
{
    return common::ReportTypes::AttendanceRegistry;
}

QString AttendanceReportProvider::name() const
{
    // Looked up under the context "common::ReportTypes", not this class's name; a translation is
    // found only if both the context and the text match the catalogue.
    return QCoreApplication::translate("common::ReportTypes", "Attendance");
}

QString AttendanceReportProvider::icon() const
{
    return QStringLiteral(":images/report_icons/attendance.png");
}

QString AttendanceReportProvider::fileExtension() const
{
    return singleDocument ? QStringLiteral(".pdf") : QStringLiteral(".zip");
}

common::FileResult::FileType AttendanceReportProvider::fileType() const
{
    return singleDocument ? common::FileResult::FileType::Pdf : common::FileResult::FileType::Zip;
}

db::SavedFilterFilterType AttendanceReportProvider::filterType() const
{
    return db::SavedFilterFilterType::AttendanceRegistry;
}

// The way of delivery follows formats.isSinglePage while the file type follows singleDocument, so
// the two have to describe the same choice when this is called. params plays no part.
bool AttendanceReportProvider::save(std::shared_ptr<core::IMainWindow> mainWindow,
                                    std::shared_ptr<core::IFileDialogHandler> fileDialogHandler,
                                    const common::WorktimeReportParams& params, const common::ExportFormats& formats,
                                    const QList<common::FileResult>& files, QString path)
{
    Q_UNUSED(params)
    return ReportFileDelivery::conditional(formats.isSinglePage, mainWindow, fileDialogHandler, fileType(), files,
                                           path);
}

IReportProvider::ParamProviders AttendanceReportProvider::initParamProviders(QWidget* parent)
{
    auto* time = obtainMonthly(parent);
    // The saved report editor gets the single-user provider and no single-page checkbox, so
    // nothing here sets singleDocument and a newly made provider stays with Zip.
    if (context != common::IReportDialog::SavedReportEditor) {
        auto* singlePage = obtain<SinglePageFormatProvider>(parent);
        // The parent is the connection's context, so the connection ends with it; until then, or
        // until the checkbox is gone, the captured provider has to stay alive at its address.
        QObject::connect(singlePage, &QCheckBox::toggled, parent, [this](bool checked) { singleDocument = checked; });
        paramProviders = {entry(time), entry(singlePage),
                          entry(obtain<ReportUserParamProvider>(entityManager, authContext, parent))};
    } else {
        paramProviders = {entry(time),
                          entry(obtain<ReportSingleUserParamProvider>(entityManager, authContext, parent))};
    }
    return paramProviders;
}

common::ReportLevel AttendanceReportProvider::requiredReportLevel() const
{
    return common::ReportLevel::Attendance;
}

} // namespace sarvik::client
