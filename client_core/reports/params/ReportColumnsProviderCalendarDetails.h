#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/ReportColumnsProvider.h"

namespace sarvik::client {

// The detailed data under the calendar.
class PORVANE_CLIENT_CORE_EXPORT ReportColumnsProviderCalendarDetails : public ReportColumnsProvider
{
    Q_OBJECT

public:
    static constexpr ReportParamCategories HandledCategory = ReportParamCategories::ColumnsCalendarDetails;

    ReportColumnsProviderCalendarDetails(std::shared_ptr<EntityManager> manager, int columnParameter, QWidget* parent);
    ~ReportColumnsProviderCalendarDetails() override;

    ReportParamCategories handledParamCategories() const override;
};

} // namespace sarvik::client
