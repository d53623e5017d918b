/*
 * Restricts the shared column provider through the selector model's SummableColumnsOnly mode, with
 * the title left to the base.
 */
#include "reports/params/ReportColumnsProviderSummableOnly.h"

namespace sarvik::client {

// The caller chooses the report levels here, unlike in the calendar details provider, which passes
// a parameter field and a title.
ReportColumnsProviderSummableOnly::ReportColumnsProviderSummableOnly(std::shared_ptr<EntityManager> manager,
                                                                     int columnParameter,
                                                                     const QList<common::ReportLevel>& levels,
                                                                     QWidget* parent)
    : WithHandledCategory(std::move(manager), columnParameter, core::WorktimeColumnSelectorModel::SummableColumnsOnly,
                          levels, parent)
{
}

} // namespace sarvik::client
