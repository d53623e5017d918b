/*
 * Uses the calendar constructor of the column provider with calendarCellColumns_ as the target
 * list.
 */
#include "reports/params/ReportColumnsProviderCalendarCells.h"

namespace sarvik::client {

ReportColumnsProviderCalendarCells::ReportColumnsProviderCalendarCells(std::shared_ptr<EntityManager> manager,
                                                                       int columnParameter, QWidget* parent)
    : WithHandledCategory(std::move(manager), columnParameter, &common::WorktimeReportParamsBase::calendarCellColumns_,
                          tr("Cell data"), parent)
{
    // Set in the body because the model exists only once the base is constructed.
    getColumnModel()->setMaxCheckedItemCount(4);
}

} // namespace sarvik::client
