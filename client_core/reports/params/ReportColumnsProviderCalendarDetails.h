/*
 * Declares a column provider that adds a category and a constructor to its base. The class names
 * itself as template argument.
 */
#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/ReportColumnsProvider.h"
#include "reports/params/WithHandledCategory.h"

namespace sarvik::client {

// The detailed data under the calendar.
class PORVANE_CLIENT_CORE_EXPORT ReportColumnsProviderCalendarDetails
    : public WithHandledCategory<ReportColumnsProviderCalendarDetails, ReportColumnsProvider>
{
    Q_OBJECT

public:
    // The class is still incomplete when its base is instantiated, so a base could read this
    // constant from member function bodies but not from its own class scope.
    static constexpr ReportParamCategories HandledCategory = ReportParamCategories::ColumnsCalendarDetails;

    ReportColumnsProviderCalendarDetails(std::shared_ptr<EntityManager> manager, int columnParameter, QWidget* parent);
};

} // namespace sarvik::client
