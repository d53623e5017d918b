/*
 * Declares the provider that exports several users' days in detail as a file. The base class
 * receives the shared services, while the overrides here give the report its identity, file
 * format, saved filter kind, parameter widgets and saving step. The state kept between calls is a
 * flag that tells one plain document from an archive of several.
 */
#pragma once

#include "porvane_client_core_export.h"
#include "reports/BuiltInReportProviderBase.h"

namespace sarvik::client {

// A forward declaration is enough because the class appears here only behind a pointer; code that
// uses its members must include its header.
class ReportDocumentCountProvider;

// Several users' days in detail, by the chosen columns.
class PORVANE_CLIENT_CORE_EXPORT MultipleUserDetailsReportProvider : public BuiltInReportProviderBase
{
public:
    MultipleUserDetailsReportProvider(std::shared_ptr<common::IAttendanceAPIService> attendanceService,
                                      std::shared_ptr<EntityManager> entityManager,
                                      std::shared_ptr<core::IAuthContext> authContext,
                                      std::shared_ptr<core::ISettingsCache> settingsCache,
                                      common::IReportDialog::Context context);
    MultipleUserDetailsReportProvider(const MultipleUserDetailsReportProvider& other);
    MultipleUserDetailsReportProvider(MultipleUserDetailsReportProvider&& other) noexcept;
    MultipleUserDetailsReportProvider& operator=(const MultipleUserDetailsReportProvider& other);
    MultipleUserDetailsReportProvider& operator=(MultipleUserDetailsReportProvider&& other) noexcept;
    ~MultipleUserDetailsReportProvider() override;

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
    // Overriding one overload hides the base class overloads of the same name, so the using
    // declaration below makes them reachable again from this class and its descendants.
    ParamProviders initParamProviders(QWidget* parent) override;
    using ReportProviderBase::initParamProviders;

private:
    // Follows the count only when created here: a reused one keeps the
    // connection of the report that made it.
    ReportDocumentCountProvider* obtainDocumentCount(QWidget* parent);

    // One document saved directly rather than several archived.
    bool singleDocument = false;
};

} // namespace sarvik::client
