/*
 * Tracks which saved reports are marked as pinned and writes those marks to the dashboard
 * shortcuts once a save has gone through. Marks are keyed by report id and kept apart from the
 * states load() read, so revert() can go back to them. store() then compares the working reports
 * with the loaded copy to find each old shortcut, and moves or removes it. storeEdited() does the
 * same for a single report without touching the marks.
 */
#include "reports/private/SavedReportPins.h"

#include "CoreLogging.h"

#include "entitymanager/EntityManager.h"
#include "helpers/uihelper.h"
#include "reports/IReportProvider.h"
#include "reports/ReportType.h"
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

SavedReportPins::SavedReportPins(Services services) : services(std::move(services)) {}

void SavedReportPins::load()
{
    // With no marks yet, isPinned() falls through to the preferences, so this loop records what
    // the dashboard holds.
    for (const auto& report : services.entityManager->getAll<db::SavedFilter>(Current))
        loadedPinStates[report->getId()] = isPinned(report);
    pinStates = loadedPinStates;
}

bool SavedReportPins::isPinned(const SavedFilterPtr& report) const
{
    // A mark wins over the dashboard, even when it says unpinned.
    if (pinStates.contains(report->getId()))
        return pinStates.value(report->getId());
    return DashboardShortcutHelper::hasShortcut(*services.preferences, keyOf(report));
}

void SavedReportPins::setPinned(int reportId, bool pinned)
{
    pinStates[reportId] = pinned;
}

void SavedReportPins::noteCreated(const SavedFilterPtr& report)
{
    pinStates[report->getId()] = false;
    // Keyed by the report object, since its id may differ by the time store() runs.
    creationIds[report] = report->getId();
}

void SavedReportPins::forget(int reportId)
{
    pinStates.remove(reportId);
}

void SavedReportPins::revert(int reportId)
{
    // An id that was not there at load time goes back to unpinned.
    pinStates[reportId] = loadedPinStates.value(reportId, false);
}

void SavedReportPins::store(const QList<SavedFilterPtr>& removed, const QMap<int, int>& storedIds,
                            const Providers& providers)
{
    for (const auto& report : removed) {
        // A report both made and removed here has no loaded copy, and so no shortcut to take away.
        if (const auto loaded = services.loadedEntityManager->getById<db::SavedFilter>(report->getId(), Current))
            DashboardShortcutHelper::removeShortcut(*services.preferences, keyOf(loaded));
    }
    for (const auto& report : services.entityManager->getAll<db::SavedFilter>(Current)) {
        // Marks stay under the creation id. For a report made as -2 with storedIds mapping -2 to
        // 41, the mark is read under -2 and the page links to 41.
        const int pinId = creationIds.contains(report) ? creationIds.value(report) : report->getId();
        const auto loaded = services.loadedEntityManager->getById<db::SavedFilter>(pinId, Current);
        // The existing shortcut sits under the key of the report as loaded, which an edit may have
        // changed.
        const QString loadedKey = loaded ? keyOf(loaded) : keyOf(report);
        const auto filter = report->getFilter();
        const auto provider =
            filter ? providers.value(ReportType::getReportTypeFromFilterType(report->getFilterType())) : nullptr;
        const int storedId = storedIds.value(pinId, report->getId());
        // Without a filter there is no page to open, and without a provider no name to pass on, so
        // either one missing counts as unpinned.
        const bool pinned = pinStates.value(pinId, false) && filter && provider;
        if (pinned && storedId <= 0)
            qCWarning(lcPorvaneCore) << "Saved report" << report->getName() << "has no stored id yet: not pinned";
        if (!pinned || storedId <= 0) {
            if (loaded)
                DashboardShortcutHelper::removeShortcut(*services.preferences, loadedKey);
            continue;
        }
        db::SavedPage page = uihelper::wrapPageFilter(*filter);
        page.initPageData()->initSavedFilter()->setLinkedId(storedId);
        // In one write: a pin removed and put again in two would be missing
        // from the dashboard in between.
        DashboardShortcutHelper::moveShortcut(*services.preferences, loadedKey, keyOf(report), report->getName(),
                                              provider->name(),
                                              common::PageShortcut(typeid(common::IBasicReportsPage), page));
    }
}

void SavedReportPins::storeEdited(const SavedFilterPtr& before, const SavedFilterPtr& edited, bool pinned,
                                  const std::shared_ptr<IReportProvider>& provider)
{
    // The old key is used on both paths: as the source of the move, or as the shortcut to remove.
    const QString beforeKey = keyOf(before);
    const auto filter = edited->getFilter();
    if (pinned && filter && provider)
        DashboardShortcutHelper::moveShortcut(
            *services.preferences, beforeKey, keyOf(edited), edited->getName(), provider->name(),
            common::PageShortcut(typeid(common::IBasicReportsPage), uihelper::wrapPageFilter(*filter)));
    else
        DashboardShortcutHelper::removeShortcut(*services.preferences, beforeKey);
}

} // namespace sarvik::client
