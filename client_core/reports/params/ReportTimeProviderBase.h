#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/ReportParamProviderBase.h"
#include "widgets/ReportTimeSelector.h"

#include <memory>

namespace sarvik::client::core {
class ISettingsCache;
}

namespace sarvik::client {

// The period of a report as a parameter: the interval selector writing its
// period into the report parameters.
class PORVANE_CLIENT_CORE_EXPORT ReportTimeProviderBase : public ReportTimeSelector, public ReportParamProviderBase
{
    Q_OBJECT

public:
    // The lists count back from the reference date-time stored in the
    // settings under the report reference key.
    ReportTimeProviderBase(QWidget* parent, std::shared_ptr<core::ISettingsCache> settingsCache,
                           common::RelativeDateFilters mode, common::DateFilterRegion region,
                           std::optional<QDate> earliest, std::optional<QDate> latest, bool relativeIntervals);
    ReportTimeProviderBase(QWidget* parent, const QDateTime& reference, common::RelativeDateFilters mode,
                           common::DateFilterRegion region, std::optional<QDate> earliest, std::optional<QDate> latest,
                           bool relativeIntervals);
    ~ReportTimeProviderBase() override;

    QWidget* asWidget() override;
    void updateParams(common::WorktimeReportParams& params) override;
    void updateWidget(const common::WorktimeReportParams& params) override;
    using ReportParamProviderBase::updateParams;
    using ReportParamProviderBase::updateWidget;

protected:
    void initConnectionsImpl() override;
};

} // namespace sarvik::client
