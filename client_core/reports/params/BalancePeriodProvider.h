#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/ComboBoxParamProvider.h"
#include "reports/params/WithHandledCategory.h"

#include <memory>

namespace sarvik::db {
class BalancePeriod;
class WorktimeProfile;
} // namespace sarvik::db

namespace sarvik::client {

class EntityManager;

// The balance period of a balance report: the current or the previous one,
// or a stored period of the chosen profile, open ones first.
class PORVANE_CLIENT_CORE_EXPORT BalancePeriodProvider
    : public WithHandledCategory<BalancePeriodProvider, ComboBoxParamProvider>
{
    Q_OBJECT

public:
    static constexpr ReportParamCategories HandledCategory = ReportParamCategories::BalanceReportPeriod;
    static constexpr int Placeholder = -255;

    BalancePeriodProvider(std::shared_ptr<EntityManager> manager, QWidget* parent);

    int preferredColumn() const override;
    // The resolved period: a relative choice is written as the stored
    // period it stands for today. Nothing without a period.
    void updateParams(common::WorktimeReportParams& params) override;
    void updateWidget(const common::WorktimeReportParams& params) override;
    using ReportParamProviderBase::updateParams;
    using ReportParamProviderBase::updateWidget;
    std::shared_ptr<db::BalancePeriod> currentPeriod() const;
    void onWorktimeProfileSelected(std::shared_ptr<db::WorktimeProfile> profile);
    // Open periods first, the later start first; then closed ones, the later
    // closing first.
    static bool comesBefore(const std::shared_ptr<db::BalancePeriod>& a, const std::shared_ptr<db::BalancePeriod>& b);
    static QString periodText(const db::BalancePeriod& period);

Q_SIGNALS:
    void periodSelected(std::shared_ptr<sarvik::db::BalancePeriod> profile);

private:
    std::shared_ptr<db::WorktimeProfile> worktimeProfile;
    std::shared_ptr<EntityManager> entityManager;
};

} // namespace sarvik::client
