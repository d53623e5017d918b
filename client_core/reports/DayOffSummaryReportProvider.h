/*
 * Declares the days-off summary as a built-in report with a fixed output format. It has no data
 * members of its own, so its answers about itself do not change with the selected parameters, and
 * copies differ in nothing but base state. Export is inherited, while delivery is replaced by its
 * own save.
 */
#pragma once

#include "porvane_client_core_export.h"
#include "reports/BuiltInReportProviderBase.h"

namespace sarvik::client {

// The days off of users summed per type, for batch exports.
class PORVANE_CLIENT_CORE_EXPORT DayOffSummaryReportProvider : public BuiltInReportProviderBase
{
public:
    DayOffSummaryReportProvider(std::shared_ptr<common::IAttendanceAPIService> attendanceService,
                                std::shared_ptr<EntityManager> entityManager,
                                std::shared_ptr<core::IAuthContext> authContext,
                                std::shared_ptr<core::ISettingsCache> settingsCache,
                                common::IReportDialog::Context context);
    DayOffSummaryReportProvider(const DayOffSummaryReportProvider& other);
    DayOffSummaryReportProvider(DayOffSummaryReportProvider&& other) noexcept;
    DayOffSummaryReportProvider& operator=(const DayOffSummaryReportProvider& other);
    DayOffSummaryReportProvider& operator=(DayOffSummaryReportProvider&& other) noexcept;
    ~DayOffSummaryReportProvider() override;

    common::ReportTypes reportType() const override;
    QString name() const override;
    // Paired with fileType below; the two describe one format and have to change together.
    QString fileExtension() const override;
    common::FileResult::FileType fileType() const override;
    db::SavedFilterFilterType filterType() const override;
    ReportTimeSpan timeSpan() const override;
    bool batchExportOnly() const override;
    // Needs a main window: returns false, with nothing delivered, when it is null.
    bool save(std::shared_ptr<core::IMainWindow> mainWindow,
              std::shared_ptr<core::IFileDialogHandler> fileDialogHandler, const common::WorktimeReportParams& params,
              const common::ExportFormats& formats, const QList<common::FileResult>& files, QString path) override;

protected:
    // The using declaration that follows brings back the base overloads that this override would
    // hide.
    ParamProviders initParamProviders(QWidget* parent) override;
    using ReportProviderBase::initParamProviders;
};

} // namespace sarvik::client
