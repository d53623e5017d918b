/*
 * Declares the day-off type tick list. Unlike the status provider it keeps the entity manager,
 * since restoring the ticks means turning stored ids back into entities.
 */
#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/CheckListParamProvider.h"
#include "reports/params/WithHandledCategory.h"

#include <memory>

namespace sarvik::client {

class EntityManager;

// The day-off types a report lists; none ticked means all.
class PORVANE_CLIENT_CORE_EXPORT ReportDayOffTypeProvider
    : public WithHandledCategory<ReportDayOffTypeProvider, CheckListParamProvider>
{
    Q_OBJECT

public:
    static constexpr ReportParamCategories HandledCategory = ReportParamCategories::DayOffType;

    ReportDayOffTypeProvider(std::shared_ptr<EntityManager> manager, QWidget* parent);

    // Replaces the id list whole, so earlier ids don't survive.
    void updateParams(common::WorktimeReportParams& params) override;
    void updateWidget(const common::WorktimeReportParams& params) override;
    using ReportParamProviderBase::updateParams;
    using ReportParamProviderBase::updateWidget;

private:
    // Shared with the model and used by updateWidget for as long as the provider lives.
    std::shared_ptr<EntityManager> entityManager;
};

} // namespace sarvik::client
