#include "reports/private/ReportParamArea.h"

#include "ui_ReportDialog.h"

#include "reports/ReportDialog.h"
#include "reports/params/IReportParamProvider.h"
#include "reports/params/IReportParamProviderMeta.h"
#include "reports/params/ReportParamProviderBase.h"

#include <QSet>
#include <QVBoxLayout>

namespace sarvik::client {

ReportParamArea::ReportParamArea(ReportDialog& dialog) : d(dialog) {}

void ReportParamArea::place(const IReportProvider::ParamProviders& listed)
{
    QVBoxLayout* columns[] = {d.ui->firstColumn, d.ui->secondColumn, d.ui->thirdColumn};
    const auto columnOf = [&](IReportParamProvider* provider) {
        return columns[qBound(0, provider->preferredColumn(), 2)];
    };
    for (const auto& entry : listed)
        columnOf(entry.second)->removeWidget(entry.second->asWidget());
    QSet<ReportParamCategories> stale;
    for (auto it = d.paramProviders.cbegin(); it != d.paramProviders.cend(); ++it)
        stale << it.key();
    for (const auto& [category, provider] : listed) {
        const bool known = d.paramProviders.contains(category);
        stale.remove(category);
        QVBoxLayout* column = columnOf(provider);
        column->insertWidget(column->count(), provider->asWidget(), provider->verticalStretch());
        provider->initConnections();
        if (!known) {
            if (auto* base = dynamic_cast<ReportParamProviderBase*>(provider)) {
                ReportDialog* dialog = &d;
                QObject::connect(base->meta, &IReportParamProviderMeta::filterUpdated, dialog, [dialog] {
                    if (!dialog->updating)
                        dialog->updateReportFilter();
                });
            }
        }
        d.paramProviders[category] = provider;
    }
    for (const ReportParamCategories category : qAsConst(stale)) {
        IReportParamProvider* provider = d.paramProviders.take(category);
        if (provider && provider->asWidget())
            provider->asWidget()->deleteLater();
    }
    for (QVBoxLayout* column : columns)
        column->setSpacing(6);
}

} // namespace sarvik::client
