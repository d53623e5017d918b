#include "reports/BuiltInReportProviderBase.h"

#include "reports/ReportSingleUserParamProvider.h"
#include "reports/ReportTimeMonthlyProvider.h"
#include "reports/ReportUserParamProvider.h"
#include "session/IAuthContext.h"
#include "session/ISettingsCache.h"

#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/db/SettingsDataKey.h"

namespace sarvik::client {

BuiltInReportProviderBase::BuiltInReportProviderBase(std::shared_ptr<common::IAttendanceAPIService> attendanceService,
                                                     std::shared_ptr<EntityManager> entityManager,
                                                     std::shared_ptr<core::IAuthContext> authContext,
                                                     std::shared_ptr<core::ISettingsCache> settingsCache,
                                                     common::IReportDialog::Context context)
    : attendanceService(std::move(attendanceService)), entityManager(std::move(entityManager)),
      authContext(std::move(authContext)), settingsCache(std::move(settingsCache)), context(context)
{
}

BuiltInReportProviderBase::BuiltInReportProviderBase(const BuiltInReportProviderBase& other) = default;
BuiltInReportProviderBase::BuiltInReportProviderBase(BuiltInReportProviderBase&& other) noexcept = default;
BuiltInReportProviderBase& BuiltInReportProviderBase::operator=(const BuiltInReportProviderBase& other) = default;
BuiltInReportProviderBase& BuiltInReportProviderBase::operator=(BuiltInReportProviderBase&& other) noexcept = default;
BuiltInReportProviderBase::~BuiltInReportProviderBase() = default;

bool BuiltInReportProviderBase::batchExportOnly() const
{
    return false;
}

IReportProvider::ExportTask BuiltInReportProviderBase::getExportTask(const common::WorktimeReportParams& params,
                                                                     const common::ExportFormats& formats,
                                                                     std::shared_ptr<core::IAuthContext>)
{
    return attendanceService->exportReport(params, formats, authContext->getCallerContext());
}

int BuiltInReportProviderBase::workingDayMap() const
{
    const auto key = db::SettingsDataKey::WorkingDays;
    return settingsCache->hasKey(key) ? settingsCache->getValue(key).toInt() : 0;
}

ReportTimeMonthlyProvider* BuiltInReportProviderBase::obtainMonthly(QWidget* parent)
{
    return obtain<ReportTimeMonthlyProvider>(parent, settingsCache, false, common::DateFilterRegion::PastOnly,
                                             std::nullopt, std::nullopt, true);
}

QPair<ReportParamCategories, IReportParamProvider*>
BuiltInReportProviderBase::createUserProviderByContext(QWidget* parent)
{
    if (context != common::IReportDialog::SavedReportEditor)
        return entry(obtain<ReportUserParamProvider>(entityManager, authContext, parent));
    return entry(obtain<ReportSingleUserParamProvider>(entityManager, authContext, parent));
}

QPair<ReportParamCategories, IReportParamProvider*> BuiltInReportProviderBase::userProviderForBatch(QWidget* parent)
{
    if (context == common::IReportDialog::BatchExport)
        return entry(obtain<ReportUserParamProvider>(entityManager, authContext, parent));
    return entry(obtain<ReportSingleUserParamProvider>(entityManager, authContext, parent));
}

} // namespace sarvik::client
