#pragma once

#include "porvane_client_core_export.h"
#include "reports/ReportProviderBase.h"

#include "sarvik/common/dto/DateFilterRegion.h"
#include "sarvik/common/ui/IReportDialog.h"

#include <memory>
#include <optional>

namespace sarvik::common {
class IAttendanceAPIService;
}

namespace sarvik::client {

class EntityManager;
class ReportDocumentCountProvider;
class SinglePageFormatProvider;

namespace core {
class ISettingsCache;
}

// The base of the system's own report providers: the export through the
// attendance service, as the logged-in operator.
class PORVANE_CLIENT_CORE_EXPORT BuiltInReportProviderBase : public ReportProviderBase
{
public:
    BuiltInReportProviderBase(std::shared_ptr<common::IAttendanceAPIService> attendanceService,
                              std::shared_ptr<EntityManager> entityManager,
                              std::shared_ptr<core::IAuthContext> authContext,
                              std::shared_ptr<core::ISettingsCache> settingsCache,
                              common::IReportDialog::Context context);
    BuiltInReportProviderBase(const BuiltInReportProviderBase& other);
    BuiltInReportProviderBase(BuiltInReportProviderBase&& other) noexcept;
    BuiltInReportProviderBase& operator=(const BuiltInReportProviderBase& other);
    BuiltInReportProviderBase& operator=(BuiltInReportProviderBase&& other) noexcept;
    ~BuiltInReportProviderBase() override;

    bool batchExportOnly() const override;
    // The caller context is the provider's own operator's; the argument is
    // only released.
    ExportTask getExportTask(const common::WorktimeReportParams& params, const common::ExportFormats& formats,
                             std::shared_ptr<core::IAuthContext> authContext) override;

protected:
    // The settings value the column lists are built for; 0 while the
    // settings lack it.
    int workingDayMap() const;
    // Several users unless the context is 0.
    QPair<ReportParamCategories, IReportParamProvider*> createUserProviderByContext(QWidget* parent);
    // The single-page box, which singleDocument follows from now on; the
    // connection is made at every set-up, also for a reused box.
    SinglePageFormatProvider* followSinglePage(QWidget* parent, bool& singleDocument);
    // The document count, which sets singleDocument now and, only when made
    // here, at every change: a reused one keeps the connection of the report
    // that made it.
    ReportDocumentCountProvider* followDocumentCount(QWidget* parent, bool& singleDocument);

    std::shared_ptr<common::IAttendanceAPIService> attendanceService;
    std::shared_ptr<EntityManager> entityManager;
    std::shared_ptr<core::IAuthContext> authContext;
    std::shared_ptr<core::ISettingsCache> settingsCache;
    common::IReportDialog::Context context;
};

} // namespace sarvik::client
