#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/ReportParamProviderBase.h"
#include "reports/MultipleUserReportFilterWidget.h"
#include "reports/params/WithHandledCategory.h"

#include <QPair>

namespace sarvik::client {

// The users a report covers: ticked users, and the members of ticked
// departments on each day of the report's period.
class PORVANE_CLIENT_CORE_EXPORT ReportUserParamProvider
    : public core::MultipleUserReportFilterWidget,
      public WithHandledCategory<ReportUserParamProvider, ReportParamProviderBase>
{
    Q_OBJECT

public:
    static constexpr ReportParamCategories HandledCategory = ReportParamCategories::Users;

    ReportUserParamProvider(std::shared_ptr<EntityManager> manager, std::shared_ptr<core::IAuthContext> authContext,
                            QWidget* parent);

    QWidget* asWidget() override;
    // Needs the period in the parameters already; throws std::runtime_error
    // for an invalid one.
    void updateParams(common::WorktimeReportParams& params) override;
    void updateWidget(const common::WorktimeReportParams& params) override;
    using ReportParamProviderBase::updateParams;
    using ReportParamProviderBase::updateWidget;

protected:
    void initConnectionsImpl() override;
    QPair<QDate, QDate> getReportInterval(const common::WorktimeReportParams& params) const;
    QList<int> getSelectedUserIds(const common::WorktimeReportParams& params) const;
};

} // namespace sarvik::client
