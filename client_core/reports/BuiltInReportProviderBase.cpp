#include "reports/BuiltInReportProviderBase.h"

#include "reports/params/ReportDocumentCountProvider.h"
#include "reports/params/ReportSingleUserParamProvider.h"
#include "reports/params/ReportUserParamProvider.h"
#include "reports/params/SinglePageFormatProvider.h"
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

QPair<ReportParamCategories, IReportParamProvider*>
BuiltInReportProviderBase::createUserProviderByContext(QWidget* parent)
{
    if (context != common::IReportDialog::SavedReportEditor)
        return entry(obtain<ReportUserParamProvider>(entityManager, authContext, parent));
    return entry(obtain<ReportSingleUserParamProvider>(entityManager, authContext, parent));
}

SinglePageFormatProvider* BuiltInReportProviderBase::followSinglePage(QWidget* parent, bool& singleDocument)
{
    auto* singlePage = obtain<SinglePageFormatProvider>(parent);
    QObject::connect(singlePage, &QCheckBox::toggled, parent,
                     [single = &singleDocument](bool checked) { *single = checked; });
    return singlePage;
}

ReportDocumentCountProvider* BuiltInReportProviderBase::followDocumentCount(QWidget* parent, bool& singleDocument)
{
    const bool create = shouldCreate(ReportDocumentCountProvider::HandledCategory, reusableProviders);
    auto* documents = obtain<ReportDocumentCountProvider>(parent);
    singleDocument = documents->getSelectedDocumentCount() != common::ReportDocumentCount::Multiple;
    if (create)
        QObject::connect(documents, &ReportDocumentCountProvider::documentCountChanged, parent,
                         [single = &singleDocument](common::ReportDocumentCount count) {
                             *single = count != common::ReportDocumentCount::Multiple;
                         });
    return documents;
}

} // namespace sarvik::client
