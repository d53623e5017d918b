#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/ReportUserParamProvider.h"
#include "reports/params/WithHandledCategory.h"

#include <memory>

namespace sarvik::db {
class BalancePeriod;
}

namespace sarvik::client {

class WorktimeProfileUserFilter;

// The users of a balance report: only those of the period's profile, with
// departments taken at the period's closing date.
class PORVANE_CLIENT_CORE_EXPORT BalanceReportUserProvider
    : public WithHandledCategory<BalanceReportUserProvider, ReportUserParamProvider>
{
    Q_OBJECT

public:
    static constexpr ReportParamCategories HandledCategory = ReportParamCategories::BalanceReportUser;

    BalanceReportUserProvider(std::shared_ptr<EntityManager> manager, std::shared_ptr<core::IAuthContext> authContext,
                              QWidget* parent);

    int verticalStretch() const override;
    void onPeriodSelected(std::shared_ptr<db::BalancePeriod> period);

private:
    QDate getValidClosingDate(const std::shared_ptr<db::BalancePeriod>& period) const;

    WorktimeProfileUserFilter* profileFilter;
    core::DepartmentUserSelectorModel* userModel;
};

} // namespace sarvik::client
