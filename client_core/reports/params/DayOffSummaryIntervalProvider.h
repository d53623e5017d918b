/*
 * Declares a container widget whose check box edits one flag of the worktime report parameters.
 * QWidget stands first among the bases because moc requires the QObject class there.
 */
#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/ReportParamProviderBase.h"
#include "reports/params/WithHandledCategory.h"

#include <QWidget>

class QCheckBox;

namespace sarvik::client {

// Whether day-off periods with only rest days between them count as one.
class PORVANE_CLIENT_CORE_EXPORT DayOffSummaryIntervalProvider
    : public QWidget,
      public WithHandledCategory<DayOffSummaryIntervalProvider, ReportParamProviderBase>
{
    Q_OBJECT

public:
    static constexpr ReportParamCategories HandledCategory = ReportParamCategories::DayOffSummaryInterval;

    explicit DayOffSummaryIntervalProvider(QWidget* parent = nullptr);

    // Declaring one overload hides the base's others; the using lines below keep the export format
    // versions callable on this type.
    void updateParams(common::WorktimeReportParams& params) override;
    void updateWidget(const common::WorktimeReportParams& params) override;
    using ReportParamProviderBase::updateParams;
    using ReportParamProviderBase::updateWidget;
    QWidget* asWidget() override;
    int preferredColumn() const override;
    QCheckBox* checkBox() const;

protected:
    void initConnectionsImpl() override;

private:
    // Child of this widget, so Qt deletes it with the container.
    QCheckBox* box;
};

} // namespace sarvik::client
