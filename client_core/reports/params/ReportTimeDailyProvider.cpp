/*
 * Fixes the period selector to the Daily mode and leaves the exchange with the report parameters
 * to the time base.
 */
#include "reports/params/ReportTimeDailyProvider.h"

namespace sarvik::client {

// Needs a non-null cache, from which the time base takes the reference date-time before it builds
// the selector.
ReportTimeDailyProvider::ReportTimeDailyProvider(QWidget* parent, std::shared_ptr<core::ISettingsCache> settingsCache,
                                                 common::DateFilterRegion region, std::optional<QDate> earliest,
                                                 std::optional<QDate> latest, bool relativeIntervals)
    : WithHandledCategory(parent, std::move(settingsCache), common::RelativeDateFilters::Daily, region, earliest,
                          latest, relativeIntervals)
{
}

// For a caller that already has the reference; the bounds are passed on unchanged.
ReportTimeDailyProvider::ReportTimeDailyProvider(QWidget* parent, const QDateTime& reference,
                                                 common::DateFilterRegion region, std::optional<QDate> earliest,
                                                 std::optional<QDate> latest, bool relativeIntervals)
    : WithHandledCategory(parent, reference, common::RelativeDateFilters::Daily, region, earliest, latest,
                          relativeIntervals)
{
}

} // namespace sarvik::client
