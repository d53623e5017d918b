/*
 * Binds the shared column provider to the calendar detail columns of the report parameters and
 * contributes just that binding and a title.
 */
#include "reports/params/ReportColumnsProviderCalendarDetails.h"

namespace sarvik::client {

// The field is handed over by address, not by value.
ReportColumnsProviderCalendarDetails::ReportColumnsProviderCalendarDetails(std::shared_ptr<EntityManager> manager,
                                                                           int columnParameter, QWidget* parent)
    : WithHandledCategory(std::move(manager), columnParameter,
                          &common::WorktimeReportParamsBase::calendarDetailColumns_, tr("Detailed data"), parent)
{
}

} // namespace sarvik::client
