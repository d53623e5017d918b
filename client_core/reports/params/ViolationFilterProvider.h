/*
 * Declares a check list provider whose ticks become the violation filter of the report parameters.
 * The entity manager goes into the model that the constructor builds for the base class.
 */
#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/CheckListParamProvider.h"
#include "reports/params/WithHandledCategory.h"

#include <memory>

namespace sarvik::client {

class EntityManager;

// The worktime problems that narrow a report to the days having them.
class PORVANE_CLIENT_CORE_EXPORT ViolationFilterProvider
    : public WithHandledCategory<ViolationFilterProvider, CheckListParamProvider>
{
    Q_OBJECT

public:
    // Read by the WithHandledCategory base, which answers handledParamCategories with it.
    static constexpr ReportParamCategories HandledCategory = ReportParamCategories::ViolationFilter;

    ViolationFilterProvider(std::shared_ptr<EntityManager> manager, QWidget* parent);

    void updateParams(common::WorktimeReportParams& params) override;
    void updateWidget(const common::WorktimeReportParams& params) override;
    using ReportParamProviderBase::updateParams;
    using ReportParamProviderBase::updateWidget;
};

} // namespace sarvik::client
