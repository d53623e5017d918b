#include "reports/params/ReportColumnsProviderAny.h"

namespace sarvik::client {

ReportColumnsProviderAny::ReportColumnsProviderAny(std::shared_ptr<EntityManager> manager, int columnParameter,
                                                   const QList<common::ReportLevel>& levels, QWidget* parent)
    : ReportColumnsProvider(std::move(manager), columnParameter, core::WorktimeColumnSelectorModel::AnyColumn, levels,
                            parent)
{
}

ReportColumnsProviderAny::~ReportColumnsProviderAny() = default;

ReportParamCategories ReportColumnsProviderAny::handledParamCategories() const
{
    return HandledCategory;
}

} // namespace sarvik::client
