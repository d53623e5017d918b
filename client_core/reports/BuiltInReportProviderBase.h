#pragma once

#include "porvane_client_core_export.h"
#include "reports/ReportProviderBase.h"

#include "sarvik/common/dto/DateFilterRegion.h"
#include "sarvik/common/ui/IReportDialog.h"

#include <optional>

#include <memory>

namespace sarvik::common {
class IAttendanceAPIService;
}

namespace sarvik::client {

class EntityManager;
class ReportTimeMonthlyProvider;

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
    // A period provider over the past, relative intervals offered.
    template <typename T>
    T* obtainTime(QWidget* parent)
    {
        return obtain<T>(parent, settingsCache, common::DateFilterRegion::PastOnly, std::nullopt, std::nullopt, true);
    }
    // Months only.
    ReportTimeMonthlyProvider* obtainMonthly(QWidget* parent);
    // Several users unless the context is 0.
    QPair<ReportParamCategories, IReportParamProvider*> createUserProviderByContext(QWidget* parent);
    // Several users in the batch export, one user otherwise.
    QPair<ReportParamCategories, IReportParamProvider*> userProviderForBatch(QWidget* parent);

    std::shared_ptr<common::IAttendanceAPIService> attendanceService;
    std::shared_ptr<EntityManager> entityManager;
    std::shared_ptr<core::IAuthContext> authContext;
    std::shared_ptr<core::ISettingsCache> settingsCache;
    common::IReportDialog::Context context;
};

} // namespace sarvik::client
