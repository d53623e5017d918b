/*
 * Declares the report type that offers recorded activities to the report dialog through the common
 * provider interface, with the built-in provider base supplying the rest. Its overrides identify
 * the report, its file type and the saved-filter type it maps to, choose the parameter editors,
 * and take over saving of the finished result files.
 */
#pragma once

#include "porvane_client_core_export.h"
#include "reports/BuiltInReportProviderBase.h"

namespace sarvik::client {

// The recorded activities as they are, before acceptance.
class PORVANE_CLIENT_CORE_EXPORT RawActivitiesReportProvider : public BuiltInReportProviderBase
{
public:
    RawActivitiesReportProvider(std::shared_ptr<common::IAttendanceAPIService> attendanceService,
                                std::shared_ptr<EntityManager> entityManager,
                                std::shared_ptr<core::IAuthContext> authContext,
                                std::shared_ptr<core::ISettingsCache> settingsCache,
                                common::IReportDialog::Context context);
    RawActivitiesReportProvider(const RawActivitiesReportProvider& other);
    RawActivitiesReportProvider(RawActivitiesReportProvider&& other) noexcept;
    RawActivitiesReportProvider& operator=(const RawActivitiesReportProvider& other);
    RawActivitiesReportProvider& operator=(RawActivitiesReportProvider&& other) noexcept;
    ~RawActivitiesReportProvider() override;

    // The report dialog keys its providers by this value, so two providers returning the same type
    // cannot be offered side by side.
    common::ReportTypes reportType() const override;
    QString name() const override;
    QString fileExtension() const override;
    common::FileResult::FileType fileType() const override;
    db::SavedFilterFilterType filterType() const override;
    bool save(std::shared_ptr<core::IMainWindow> mainWindow,
              std::shared_ptr<core::IFileDialogHandler> fileDialogHandler, const common::WorktimeReportParams& params,
              const common::ExportFormats& formats, const QList<common::FileResult>& files, QString path) override;

protected:
    // Declaring this overload would hide the base class overloads of the same name, so the
    // using-declaration below brings them back into scope.
    ParamProviders initParamProviders(QWidget* parent) override;
    using ReportProviderBase::initParamProviders;

private:
    common::ReportLevel requiredReportLevel() const override;
};

} // namespace sarvik::client
