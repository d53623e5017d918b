/*
 * Declares the provider that exports one summary of several users as a file. Beside the
 * descriptive queries it overrides the file format and the saving step, which must fit together,
 * and the set of parameter widgets.
 */
#pragma once

#include "porvane_client_core_export.h"
#include "reports/BuiltInReportProviderBase.h"

namespace sarvik::client {

// The summable columns of several users over a period.
class PORVANE_CLIENT_CORE_EXPORT MultipleUsersSummaryReportProvider : public BuiltInReportProviderBase
{
public:
    MultipleUsersSummaryReportProvider(std::shared_ptr<common::IAttendanceAPIService> attendanceService,
                                       std::shared_ptr<EntityManager> entityManager,
                                       std::shared_ptr<core::IAuthContext> authContext,
                                       std::shared_ptr<core::ISettingsCache> settingsCache,
                                       common::IReportDialog::Context context);
    MultipleUsersSummaryReportProvider(const MultipleUsersSummaryReportProvider& other);
    // The noexcept promise lets standard containers such as std::vector move these objects when
    // they grow, instead of copying them.
    MultipleUsersSummaryReportProvider(MultipleUsersSummaryReportProvider&& other) noexcept;
    MultipleUsersSummaryReportProvider& operator=(const MultipleUsersSummaryReportProvider& other);
    MultipleUsersSummaryReportProvider& operator=(MultipleUsersSummaryReportProvider&& other) noexcept;
    ~MultipleUsersSummaryReportProvider() override;

    common::ReportTypes reportType() const override;
    QString name() const override;
    QString icon() const override;
    QString fileExtension() const override;
    common::FileResult::FileType fileType() const override;
    db::SavedFilterFilterType filterType() const override;
    // The path is taken by value, so an implementation may work on its own copy without affecting
    // the caller.
    bool save(std::shared_ptr<core::IMainWindow> mainWindow,
              std::shared_ptr<core::IFileDialogHandler> fileDialogHandler, const common::WorktimeReportParams& params,
              const common::ExportFormats& formats, const QList<common::FileResult>& files, QString path) override;

protected:
    // The using declaration below keeps the base class overloads of this name visible beside the
    // override.
    ParamProviders initParamProviders(QWidget* parent) override;
    using ReportProviderBase::initParamProviders;
};

} // namespace sarvik::client
