#include "reports/private/SavedReportPins.h"

#include "CoreLogging.h"

#include "entitymanager/EntityManager.h"
#include "helpers/uihelper.h"
#include "reports/ReportDialog.h"
#include "reports/ReportType.h"
#include "reports/SaveReportWidget.h"
#include "session/IAdminPreferenceCache.h"
#include "setup/tablehelper.h"
#include "ui/DashboardShortcutHelper.h"

#include "sarvik/common/ui/IBasicReportsPage.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SavedPage.h"

namespace sarvik::client {

namespace {

constexpr auto Current = common::EntityQueryMethod::Current;

QString keyOf(const std::shared_ptr<db::SavedFilter>& report)
{
    return DashboardShortcutHelper::createFilterShortcutKey(report, QString());
}

} // namespace

SavedReportPins::SavedReportPins(ReportDialog& dialog) : d(dialog) {}

void SavedReportPins::load()
{
    for (const auto& report : d.entityManager->getAll<db::SavedFilter>(Current))
        d.loadedPinStates[report->getId()] = isPinned(d, report);
    d.pinStates = d.loadedPinStates;
}

bool SavedReportPins::isPinned(const ReportDialog& dialog, const std::shared_ptr<db::SavedFilter>& report)
{
    if (dialog.pinStates.contains(report->getId()))
        return dialog.pinStates.value(report->getId());
    return DashboardShortcutHelper::hasShortcut(*dialog.adminPreferenceCache, keyOf(report));
}

void SavedReportPins::store(const QList<std::shared_ptr<db::SavedFilter>>& removed, const QMap<int, int>& storedIds)
{
    for (const auto& report : removed) {
        if (const auto loaded = d.loadedEntityManager->getById<db::SavedFilter>(report->getId(), Current))
            DashboardShortcutHelper::removeShortcut(*d.adminPreferenceCache, keyOf(loaded));
    }
    for (const auto& report : d.entityManager->getAll<db::SavedFilter>(Current)) {
        const int pinId = d.creationIds.contains(report) ? d.creationIds.value(report) : report->getId();
        if (const auto loaded = d.loadedEntityManager->getById<db::SavedFilter>(pinId, Current))
            DashboardShortcutHelper::removeShortcut(*d.adminPreferenceCache, keyOf(loaded));
        const auto filter = report->getFilter();
        const auto provider =
            filter ? d.providers.value(ReportType::getReportTypeFromFilterType(report->getFilterType())) : nullptr;
        if (!d.pinStates.value(pinId, false) || !filter || !provider)
            continue;
        const int storedId = storedIds.value(pinId, report->getId());
        if (storedId <= 0) {
            qCWarning(lcPorvaneCore) << "Saved report" << report->getName() << "has no stored id yet: not pinned";
            continue;
        }
        db::SavedPage page = uihelper::wrapPageFilter(*filter);
        page.initPageData()->initSavedFilter()->setLinkedId(storedId);
        DashboardShortcutHelper::addShortcut(*d.adminPreferenceCache, keyOf(report), report->getName(),
                                             provider->name(),
                                             common::PageShortcut(typeid(common::IBasicReportsPage), page));
    }
}

void SavedReportPins::storeEdited(const std::shared_ptr<db::SavedFilter>& before)
{
    DashboardShortcutHelper::removeShortcut(*d.adminPreferenceCache,
                                            DashboardShortcutHelper::createFilterShortcutKey(before, QString()));
    const auto filter = d.selectedReport->getFilter();
    const auto provider = d.getSelectedReportProvider();
    if (d.saveReportWidget->isPinChecked() && filter && provider)
        DashboardShortcutHelper::addShortcut(
            *d.adminPreferenceCache, keyOf(d.selectedReport), d.selectedReport->getName(), provider->name(),
            common::PageShortcut(typeid(common::IBasicReportsPage), uihelper::wrapPageFilter(*filter)));
}

} // namespace sarvik::client
