#include "reports/params/ReportColumnsProviderCalendarCells.h"

namespace sarvik::client {

ReportColumnsProviderCalendarCells::ReportColumnsProviderCalendarCells(std::shared_ptr<EntityManager> manager,
                                                                       int columnParameter, QWidget* parent)
    : ReportColumnsProvider(std::move(manager), columnParameter,
                            &common::WorktimeReportParamsBase::calendarCellColumns_, tr("Cell data"), parent)
{
    getColumnModel()->setMaxCheckedItemCount(4);
}

ReportColumnsProviderCalendarCells::~ReportColumnsProviderCalendarCells() = default;

ReportParamCategories ReportColumnsProviderCalendarCells::handledParamCategories() const
{
    return HandledCategory;
}

} // namespace sarvik::client
