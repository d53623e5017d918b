/*
 * Lays the listed providers out in three columns and brings the map of placed ones into line with
 * the list. What is still marked stale after the walk through the list is taken out of the map and
 * its widget deleted.
 */
#include "reports/private/ReportParamArea.h"

#include "reports/params/IReportParamProvider.h"
#include "reports/params/IReportParamProviderMeta.h"
#include "reports/params/ReportParamProviderBase.h"

#include <QSet>
#include <QVBoxLayout>

namespace sarvik::client {

ReportParamArea::ReportParamArea(Services services) : services(std::move(services)) {}

void ReportParamArea::place(const IReportProvider::ParamProviders& listed, Placed& placed)
{
    const auto& columns = services.columns;
    const auto columnOf = [&](IReportParamProvider* provider) {
        // Out of range values are clamped: -1 gives the left column, 7 the right one.
        return columns[qBound(0, provider->preferredColumn(), 2)];
    };
    // All listed widgets leave their columns first, so that appending them below yields the order
    // of the list on every call.
    for (const auto& entry : listed)
        columnOf(entry.second)->removeWidget(entry.second->asWidget());
    QSet<ReportParamCategories> stale;
    for (auto it = placed.cbegin(); it != placed.cend(); ++it)
        stale << it.key();
    for (const auto& [category, provider] : listed) {
        // Read before the map is updated below; a category already placed is not connected again,
        // which would report each change twice.
        const bool known = placed.contains(category);
        stale.remove(category);
        QVBoxLayout* column = columnOf(provider);
        column->insertWidget(column->count(), provider->asWidget(), provider->verticalStretch());
        provider->initConnections();
        if (!known) {
            if (auto* base = dynamic_cast<ReportParamProviderBase*>(provider))
                QObject::connect(base->meta, &IReportParamProviderMeta::filterUpdated, services.dialog,
                                 services.filterUpdated);
        }
        placed[category] = provider;
    }
    for (const ReportParamCategories category : qAsConst(stale)) {
        IReportParamProvider* provider = placed.take(category);
        // deleteLater waits for the event loop, so a handler of the widget that is still running
        // can finish.
        if (provider && provider->asWidget())
            provider->asWidget()->deleteLater();
    }
    for (QVBoxLayout* column : columns)
        column->setSpacing(6);
}

} // namespace sarvik::client
