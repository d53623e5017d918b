/*
 * Joins the period selector with the parameter interface. The selected period is written to the
 * report parameters as a relative interval plus start and end, and restored through the
 * parameters' date selection. Changes reach the meta object after initConnections.
 */
#include "reports/params/ReportTimeProviderBase.h"

#include "reports/params/IReportParamProviderMeta.h"
#include "session/ISettingsCache.h"

#include "sarvik/common/dto/RelativeInterval.h"
#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/db/SavedFilterFilter_DateSelection.h"
#include "sarvik/db/SettingsDataKey.h"

namespace sarvik::client {

// Delegates to the other constructor after reading the reference. The cache is dereferenced
// unchecked and isn't kept; a stored value that can't be converted yields an invalid QDateTime.
ReportTimeProviderBase::ReportTimeProviderBase(QWidget* parent, std::shared_ptr<core::ISettingsCache> settingsCache,
                                               common::RelativeDateFilters mode, common::DateFilterRegion region,
                                               std::optional<QDate> earliest, std::optional<QDate> latest,
                                               bool relativeIntervals)
    : ReportTimeProviderBase(parent, settingsCache->getValue(db::SettingsDataKey::ReportReferenceDateTime).toDateTime(),
                             mode, region, earliest, latest, relativeIntervals)
{
}

ReportTimeProviderBase::ReportTimeProviderBase(QWidget* parent, const QDateTime& reference,
                                               common::RelativeDateFilters mode, common::DateFilterRegion region,
                                               std::optional<QDate> earliest, std::optional<QDate> latest,
                                               bool relativeIntervals)
    : ReportTimeSelector(reference, mode, region, earliest, latest, parent, relativeIntervals)
{
}

ReportTimeProviderBase::~ReportTimeProviderBase() = default;

QWidget* ReportTimeProviderBase::asWidget()
{
    return this;
}

void ReportTimeProviderBase::updateParams(common::WorktimeReportParams& params)
{
    // An absolute period stores interval 0, so a relative interval from an earlier call doesn't
    // linger. The dates and times below are written in both cases.
    params.relativeTimeInterval_ = isRelative() ? relativeInterval() : common::RelativeInterval(0);
    params.startDate_ = startDate();
    params.endDate_ = endDate();
    params.startTime_ = startTime();
    params.endTime_ = endTime();
}

void ReportTimeProviderBase::updateWidget(const common::WorktimeReportParams& params)
{
    restoreFromFilter(params.toDateSelection());
}

void ReportTimeProviderBase::initConnectionsImpl()
{
    // The sender is this widget, the receiver the meta object of the second base.
    connect(this, &ReportTimeSelector::change, meta, &IReportParamProviderMeta::filterUpdated);
}

} // namespace sarvik::client
