#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/ReportParamProviderBase.h"
#include "selectors/EntitySelector.h"
#include "reports/WorktimeColumnSelectorModel.h"

#include "sarvik/common/dto/WorktimeReportParams.h"

#include <memory>

namespace sarvik::client {

class EntityManager;

// The ticked columns of a report, in the order the operator gave them.
class PORVANE_CLIENT_CORE_EXPORT ReportColumnsProvider : public core::EntitySelector, public ReportParamProviderBase
{
    Q_OBJECT

public:
    // Writes the general columns.
    ReportColumnsProvider(std::shared_ptr<EntityManager> manager, int columnParameter,
                          core::WorktimeColumnSelectorModel::SummableRequirements summable,
                          const QList<common::ReportLevel>& levels, QWidget* parent);
    ~ReportColumnsProvider() override;

    QWidget* asWidget() override;
    void updateParams(common::WorktimeReportParams& params) override;
    void updateWidget(const common::WorktimeReportParams& params) override;
    using ReportParamProviderBase::updateParams;
    using ReportParamProviderBase::updateWidget;
    core::WorktimeColumnSelectorModel* getColumnModel() const;

protected:
    using Member = QList<common::ReportColumn> common::WorktimeReportParamsBase::*;
    // A calendar list: the attendance columns are not offered, and stored
    // parameters without columns of its own untick every column.
    ReportColumnsProvider(std::shared_ptr<EntityManager> manager, int columnParameter, Member member,
                          const QString& title, QWidget* parent);
    void initConnectionsImpl() override;

private:
    core::WorktimeColumnSelectorModel* columnModel;
    Member member = &common::WorktimeReportParamsBase::reportColumns_;
    bool calendar = false;
};

} // namespace sarvik::client
