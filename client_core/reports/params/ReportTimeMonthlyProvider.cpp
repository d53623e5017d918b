/*
 * Sets up the period selector for months, with or without single days. The withDays flag is turned
 * into a filter mode before the time base is built and isn't stored.
 */
#include "reports/params/ReportTimeMonthlyProvider.h"

namespace sarvik::client {

// modeFor can be called in the initializer list because it is static and so needs no finished
// object.
ReportTimeMonthlyProvider::ReportTimeMonthlyProvider(QWidget* parent,
                                                     std::shared_ptr<core::ISettingsCache> settingsCache, bool withDays,
                                                     common::DateFilterRegion region, std::optional<QDate> earliest,
                                                     std::optional<QDate> latest, bool relativeIntervals)
    : WithHandledCategory(parent, std::move(settingsCache), modeFor(withDays), region, earliest, latest,
                          relativeIntervals)
{
}

ReportTimeMonthlyProvider::ReportTimeMonthlyProvider(QWidget* parent, const QDateTime& reference, bool withDays,
                                                     common::DateFilterRegion region, std::optional<QDate> earliest,
                                                     std::optional<QDate> latest, bool relativeIntervals)
    : WithHandledCategory(parent, reference, modeFor(withDays), region, earliest, latest, relativeIntervals)
{
}

// True gives DailyAndMonthly, false gives Monthly; both constructors go through here so that they
// can't disagree.
common::RelativeDateFilters ReportTimeMonthlyProvider::modeFor(bool withDays)
{
    return withDays ? common::RelativeDateFilters::DailyAndMonthly : common::RelativeDateFilters::Monthly;
}

} // namespace sarvik::client
