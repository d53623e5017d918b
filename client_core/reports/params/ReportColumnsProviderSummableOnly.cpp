#include "reports/params/ReportColumnsProviderSummableOnly.h"

namespace sarvik::client {

ReportColumnsProviderSummableOnly::ReportColumnsProviderSummableOnly(std::shared_ptr<EntityManager> manager,
                                                                     int columnParameter,
                                                                     const QList<common::ReportLevel>& levels,
                                                                     QWidget* parent)
    : ReportColumnsProvider(std::move(manager), columnParameter, core::WorktimeColumnSelectorModel::SummableColumnsOnly,
                            levels, parent)
{
}

ReportColumnsProviderSummableOnly::~ReportColumnsProviderSummableOnly() = default;

ReportParamCategories ReportColumnsProviderSummableOnly::handledParamCategories() const
{
    return HandledCategory;
}

} // namespace sarvik::client
