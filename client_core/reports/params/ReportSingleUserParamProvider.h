#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/ReportParamProviderBase.h"
#include "selectors/UserSelector.h"
#include "reports/params/WithHandledCategory.h"

namespace sarvik::client {

// The one user a report covers.
class PORVANE_CLIENT_CORE_EXPORT ReportSingleUserParamProvider
    : public UserSelector,
      public WithHandledCategory<ReportSingleUserParamProvider, ReportParamProviderBase>
{
    Q_OBJECT

public:
    static constexpr ReportParamCategories HandledCategory = ReportParamCategories::SingleUser;

    ReportSingleUserParamProvider(std::shared_ptr<EntityManager> manager,
                                  std::shared_ptr<core::IAuthContext> authContext, QWidget* parent);

    QWidget* asWidget() override;
    // No user selected gives an empty list.
    void updateParams(common::WorktimeReportParams& params) override;
    // An empty list keeps the selection.
    void updateWidget(const common::WorktimeReportParams& params) override;
    using ReportParamProviderBase::updateParams;
    using ReportParamProviderBase::updateWidget;

protected:
    void initConnectionsImpl() override;
};

} // namespace sarvik::client
