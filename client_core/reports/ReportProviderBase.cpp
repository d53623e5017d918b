/*
 * Supplies the default answers of a report provider and the shared steps around its parameter
 * providers. Stored parameters are pushed into the widgets by updateParamProviders, and
 * buildRequest collects them back for an export. Both directions walk the same paramProviders.
 * When an export task fails, onFailed turns the exception stored in it into a message for the
 * operator.
 */
#include "reports/ReportProviderBase.h"

#include "CoreLogging.h"
#include "helpers/ImportExportHelper.h"
#include "reports/params/IReportParamProvider.h"
#include "session/IMainWindow.h"
#include "text/ModalMessageBox.h"

#include "qorb/common/AsyncTask.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/WorktimeReportParams.h"

#include <QCoreApplication>

namespace sarvik::client {

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("ReportProviderBase", source);
}

// Dereferences mainWindow, so the caller has to check it first, as onFailed does.
void warn(const std::shared_ptr<core::IMainWindow>& mainWindow, const QString& title, const QString& message)
{
    ModalMessageBox::ask(mainWindow->widget(), QMessageBox::Warning, title, message, QMessageBox::Ok);
}

} // namespace

IReportInfo::~IReportInfo() = default;

IReportProvider::~IReportProvider() = default;

ReportProviderBase::ReportProviderBase() = default;
ReportProviderBase::ReportProviderBase(const ReportProviderBase& other) = default;
ReportProviderBase::ReportProviderBase(ReportProviderBase&& other) noexcept = default;
ReportProviderBase& ReportProviderBase::operator=(const ReportProviderBase& other) = default;
ReportProviderBase& ReportProviderBase::operator=(ReportProviderBase&& other) noexcept = default;
ReportProviderBase::~ReportProviderBase() = default;

QString ReportProviderBase::description() const
{
    return QString();
}

QString ReportProviderBase::icon() const
{
    return QStringLiteral(":images/menu_icons/06_attendance/604.png");
}

QString ReportProviderBase::fileExtension() const
{
    return QString();
}

common::FileResult::FileType ReportProviderBase::fileType() const
{
    return common::FileResult::FileType::Xlsx;
}

ReportTimeSpan ReportProviderBase::timeSpan() const
{
    return ReportTimeSpan::Monthly;
}

bool ReportProviderBase::batchExportOnly() const
{
    return true;
}

bool ReportProviderBase::allowedForEventsOnly() const
{
    return false;
}

void ReportProviderBase::initialize() {}

IReportProvider::ParamProviders ReportProviderBase::initParamProviders(QWidget* parent,
                                                                       const ExistingProviders& existing)
{
    // Stored before the call below, so that the overload with only a parent can already read
    // reusableProviders.
    reusableProviders = existing;
    return initParamProviders(parent);
}

void ReportProviderBase::updateParamProviders(const common::WorktimeReportParams& params,
                                              const common::ExportFormats& formats)
{
    for (const auto& [category, provider] : paramProviders) {
        // The try sits inside the loop, so a provider that throws is logged and the next ones are
        // still updated. If showing the parameters fails, the formats of that provider are not
        // tried.
        try {
            provider->updateWidget(params);
            provider->updateWidget(formats);
        } catch (const std::exception& error) {
            qCWarning(lcPorvaneCore) << "Report parameter" << int(category) << "not shown:" << error.what();
        }
    }
}

void ReportProviderBase::setReportTypeInParams(common::WorktimeReportParams& params)
{
    params.reportType_ = reportType();
}

void ReportProviderBase::buildReportParams(common::WorktimeReportParams& params)
{
    // Set before the loop, so a provider that writes this member has the last word. Exceptions are
    // not caught here; buildRequest turns them into its result.
    params.requiredReportLevel_ = requiredReportLevel();
    for (const auto& entry : qAsConst(paramProviders))
        entry.second->updateParams(params);
}

void ReportProviderBase::buildReportFormats(common::ExportFormats& formats)
{
    for (const auto& entry : qAsConst(paramProviders))
        entry.second->updateParams(formats);
}

bool ReportProviderBase::isAccepting()
{
    return true;
}

// Ignores its arguments and writes nothing, so true from this default does not mean that a file
// exists.
bool ReportProviderBase::save(std::shared_ptr<core::IMainWindow>, std::shared_ptr<core::IFileDialogHandler>,
                              const common::WorktimeReportParams&, const common::ExportFormats&,
                              const QList<common::FileResult>&, QString)
{
    return true;
}

void ReportProviderBase::onFailed(std::shared_ptr<qorb::common::AsyncTask> task,
                                  std::shared_ptr<core::IMainWindow> mainWindow, const QString& path)
{
    // Runs before the window check, so the path is dealt with even when there is no window to show
    // a message in.
    ImportExportHelper::removeSavedFile(path);
    if (!mainWindow)
        return;
    try {
        // Rethrowing gives the stored error its type back. Only the first part of the code pair is
        // compared below, and anything other than an APIException ends in the unknown-error
        // message. If nothing is thrown, no message appears.
        task->throwStoredException();
    } catch (const common::APIException& error) {
        if (error.getCode().first == common::APIException::NothingToExport.first)
            warn(mainWindow, text("Nothing to export"), text("There is no available data for export"));
        else
            warn(mainWindow, text("Export failed"), text("The report could not be exported: %1").arg(error.getInfo()));
    } catch (...) {
        warn(mainWindow, text("Unknown error"), text("There was an unknown error during export"));
    }
}

QString ReportProviderBase::buildRequest(common::WorktimeReportParams& params, common::ExportFormats& formats)
{
    return buildRequest(*this, params, formats);
}

// Takes the interface, so a provider need not derive from this class. The caller's objects are
// filled in place: if buildReportParams throws, params keeps what was already written and
// buildReportFormats does not run. The result is the exception's text, or a null string when all
// three steps passed.
QString ReportProviderBase::buildRequest(IReportProvider& provider, common::WorktimeReportParams& params,
                                         common::ExportFormats& formats)
{
    try {
        provider.setReportTypeInParams(params);
        provider.buildReportParams(params);
        provider.buildReportFormats(formats);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return QString();
}

QList<ReportParamCategories> ReportProviderBase::forceProviderReplacement()
{
    return {};
}

bool ReportProviderBase::shouldCreate(ReportParamCategories category, const ExistingProviders& existing) const
{
    // forceProviderReplacement is not const, hence the cast; an override should leave the object
    // unchanged. The base list is empty, so without an override a category is created exactly when
    // existing lacks it.
    if (const_cast<ReportProviderBase*>(this)->forceProviderReplacement().contains(category))
        return true;
    return !existing.contains(category);
}

// Reaches the request through buildReportParams; a report that needs another level overrides it.
common::ReportLevel ReportProviderBase::requiredReportLevel() const
{
    return common::ReportLevel::Accepted;
}

} // namespace sarvik::client
