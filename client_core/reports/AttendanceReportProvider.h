/*
 * Declares the built-in attendance report with its type, name, parameter editors and a choice
 * between one PDF and an archive. The choice is a member that the parameter editors change, so the
 * file type and the extension should be asked for once the user has finished with them, not kept
 * from earlier.
 */
#pragma once

#include "porvane_client_core_export.h"
#include "reports/BuiltInReportProviderBase.h"

namespace sarvik::client {

// The attendance sheets: one PDF, or one per user in an archive.
class PORVANE_CLIENT_CORE_EXPORT AttendanceReportProvider : public BuiltInReportProviderBase
{
public:
    AttendanceReportProvider(std::shared_ptr<common::IAttendanceAPIService> attendanceService,
                             std::shared_ptr<EntityManager> entityManager,
                             std::shared_ptr<core::IAuthContext> authContext,
                             std::shared_ptr<core::ISettingsCache> settingsCache,
                             common::IReportDialog::Context context);
    AttendanceReportProvider(const AttendanceReportProvider& other);
    AttendanceReportProvider(AttendanceReportProvider&& other) noexcept;
    AttendanceReportProvider& operator=(const AttendanceReportProvider& other);
    AttendanceReportProvider& operator=(AttendanceReportProvider&& other) noexcept;
    ~AttendanceReportProvider() override;

    common::ReportTypes reportType() const override;
    QString name() const override;
    QString icon() const override;
    QString fileExtension() const override;
    common::FileResult::FileType fileType() const override;
    db::SavedFilterFilterType filterType() const override;
    bool save(std::shared_ptr<core::IMainWindow> mainWindow,
              std::shared_ptr<core::IFileDialogHandler> fileDialogHandler, const common::WorktimeReportParams& params,
              const common::ExportFormats& formats, const QList<common::FileResult>& files, QString path) override;

protected:
    // An override hides the base's other overloads of the same name; the using declaration below
    // keeps them callable.
    ParamProviders initParamProviders(QWidget* parent) override;
    using ReportProviderBase::initParamProviders;

private:
    // Private here, yet still reached by virtual calls through a base class.
    common::ReportLevel requiredReportLevel() const override;

    // One document saved directly rather than several archived.
    bool singleDocument = false;
};

} // namespace sarvik::client
