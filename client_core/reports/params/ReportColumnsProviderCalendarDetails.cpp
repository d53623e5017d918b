#include "reports/params/ReportColumnsProviderCalendarDetails.h"

namespace sarvik::client {

ReportColumnsProviderCalendarDetails::ReportColumnsProviderCalendarDetails(std::shared_ptr<EntityManager> manager,
                                                                           int columnParameter, QWidget* parent)
    : ReportColumnsProvider(std::move(manager), columnParameter,
                            &common::WorktimeReportParamsBase::calendarDetailColumns_, tr("Detailed data"), parent)
{
}

ReportColumnsProviderCalendarDetails::~ReportColumnsProviderCalendarDetails() = default;

ReportParamCategories ReportColumnsProviderCalendarDetails::handledParamCategories() const
{
    return HandledCategory;
}

} // namespace sarvik::client
