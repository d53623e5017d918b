/*
 * Fixes the period selector to the DailyAndMonthly mode. The two constructors differ in where the
 * reference date-time comes from: the settings or the caller.
 */
#include "reports/params/ReportTimeDailyAndMonthlyProvider.h"

namespace sarvik::client {

// The cache is moved on because this class keeps no use for it; the time base reads the reference
// from it during construction.
ReportTimeDailyAndMonthlyProvider::ReportTimeDailyAndMonthlyProvider(
    QWidget* parent, std::shared_ptr<core::ISettingsCache> settingsCache, common::DateFilterRegion region,
    std::optional<QDate> earliest, std::optional<QDate> latest, bool relativeIntervals)
    : WithHandledCategory(parent, std::move(settingsCache), common::RelativeDateFilters::DailyAndMonthly, region,
                          earliest, latest, relativeIntervals)
{
}

// Uses the given reference and needs no settings cache.
ReportTimeDailyAndMonthlyProvider::ReportTimeDailyAndMonthlyProvider(QWidget* parent, const QDateTime& reference,
                                                                     common::DateFilterRegion region,
                                                                     std::optional<QDate> earliest,
                                                                     std::optional<QDate> latest,
                                                                     bool relativeIntervals)
    : WithHandledCategory(parent, reference, common::RelativeDateFilters::DailyAndMonthly, region, earliest, latest,
                          relativeIntervals)
{
}

} // namespace sarvik::client
