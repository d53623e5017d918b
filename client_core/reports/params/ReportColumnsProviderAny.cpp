/*
 * Fixes the summable requirement to AnyColumn and uses the general constructor, so the selection
 * goes to the default list, reportColumns_.
 */
#include "reports/params/ReportColumnsProviderAny.h"

namespace sarvik::client {

ReportColumnsProviderAny::ReportColumnsProviderAny(std::shared_ptr<EntityManager> manager, int columnParameter,
                                                   const QList<common::ReportLevel>& levels, QWidget* parent)
    : WithHandledCategory(std::move(manager), columnParameter, core::WorktimeColumnSelectorModel::AnyColumn, levels,
                          parent)
{
}

} // namespace sarvik::client
