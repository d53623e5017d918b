#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/ReportColumnsProvider.h"
#include "reports/params/WithHandledCategory.h"

namespace sarvik::client {

// The data shown in a calendar cell, four columns at most.
class PORVANE_CLIENT_CORE_EXPORT ReportColumnsProviderCalendarCells
    : public WithHandledCategory<ReportColumnsProviderCalendarCells, ReportColumnsProvider>
{
    Q_OBJECT

public:
    static constexpr ReportParamCategories HandledCategory = ReportParamCategories::ColumnsCalendarCells;

    ReportColumnsProviderCalendarCells(std::shared_ptr<EntityManager> manager, int columnParameter, QWidget* parent);
};

} // namespace sarvik::client
