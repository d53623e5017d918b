#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/ComboBoxParamProvider.h"
#include "reports/params/WithHandledCategory.h"

#include <memory>

namespace sarvik::db {
class WorktimeProfile;
}

namespace sarvik::client {

class EntityManager;

// The worktime profile of a balance report, among those that keep a
// balance, by localized name.
class PORVANE_CLIENT_CORE_EXPORT BalanceReportProfileProvider
    : public WithHandledCategory<BalanceReportProfileProvider, ComboBoxParamProvider>
{
    Q_OBJECT

public:
    static constexpr ReportParamCategories HandledCategory = ReportParamCategories::BalanceReportProfile;
    static constexpr int Placeholder = -255;

    BalanceReportProfileProvider(std::shared_ptr<EntityManager> manager, QWidget* parent);

    int preferredColumn() const override;
    // Leaves profileId_ as it is without a profile.
    void updateParams(common::WorktimeReportParams& params) override;
    // Selects the profile of the stored period.
    void updateWidget(const common::WorktimeReportParams& params) override;
    using ReportParamProviderBase::updateParams;
    using ReportParamProviderBase::updateWidget;
    std::shared_ptr<db::WorktimeProfile> currentProfile() const;

Q_SIGNALS:
    void worktimeProfileSelected(std::shared_ptr<sarvik::db::WorktimeProfile> profile);

private:
    std::shared_ptr<EntityManager> entityManager;
};

} // namespace sarvik::client
