/*
 * Fixes the period selector to the MonthlyAndYearly mode. Both constructors end in the same
 * selector setup, one after a settings lookup.
 */
#include "reports/params/ReportTimeMonthlyAndYearlyProvider.h"

namespace sarvik::client {

// The mode goes between the caller's reference source and the region, in the order the time base
// expects.
ReportTimeMonthlyAndYearlyProvider::ReportTimeMonthlyAndYearlyProvider(
    QWidget* parent, std::shared_ptr<core::ISettingsCache> settingsCache, common::DateFilterRegion region,
    std::optional<QDate> earliest, std::optional<QDate> latest, bool relativeIntervals)
    : WithHandledCategory(parent, std::move(settingsCache), common::RelativeDateFilters::MonthlyAndYearly, region,
                          earliest, latest, relativeIntervals)
{
}

// No settings are read here, so a later change of the stored reference has no bearing on this
// provider.
ReportTimeMonthlyAndYearlyProvider::ReportTimeMonthlyAndYearlyProvider(QWidget* parent, const QDateTime& reference,
                                                                       common::DateFilterRegion region,
                                                                       std::optional<QDate> earliest,
                                                                       std::optional<QDate> latest,
                                                                       bool relativeIntervals)
    : WithHandledCategory(parent, reference, common::RelativeDateFilters::MonthlyAndYearly, region, earliest, latest,
                          relativeIntervals)
{
}

} // namespace sarvik::client
