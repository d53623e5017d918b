#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/CheckListParamProvider.h"
#include "reports/params/WithHandledCategory.h"

#include <memory>

namespace sarvik::client {

class EntityManager;

// The request states of the days off a report lists, and "Assigned" for days
// off given without a request; none ticked means all.
class PORVANE_CLIENT_CORE_EXPORT ReportDayOffStatusProvider
    : public WithHandledCategory<ReportDayOffStatusProvider, CheckListParamProvider>
{
    Q_OBJECT

public:
    static constexpr ReportParamCategories HandledCategory = ReportParamCategories::DayOffStatus;
    static constexpr int AssignedValue = -1;

    ReportDayOffStatusProvider(std::shared_ptr<EntityManager> manager, QWidget* parent);

    void updateParams(common::WorktimeReportParams& params) override;
    void updateWidget(const common::WorktimeReportParams& params) override;
    using ReportParamProviderBase::updateParams;
    using ReportParamProviderBase::updateWidget;
};

} // namespace sarvik::client
