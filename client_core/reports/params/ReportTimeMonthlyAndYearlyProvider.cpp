#include "reports/params/ReportTimeMonthlyAndYearlyProvider.h"

namespace sarvik::client {

ReportTimeMonthlyAndYearlyProvider::ReportTimeMonthlyAndYearlyProvider(
    QWidget* parent, std::shared_ptr<core::ISettingsCache> settingsCache, common::DateFilterRegion region,
    std::optional<QDate> earliest, std::optional<QDate> latest, bool relativeIntervals)
    : ReportTimeProviderBase(parent, std::move(settingsCache), common::RelativeDateFilters::MonthlyAndYearly, region,
                             earliest, latest, relativeIntervals)
{
}

ReportTimeMonthlyAndYearlyProvider::ReportTimeMonthlyAndYearlyProvider(QWidget* parent, const QDateTime& reference,
                                                                       common::DateFilterRegion region,
                                                                       std::optional<QDate> earliest,
                                                                       std::optional<QDate> latest,
                                                                       bool relativeIntervals)
    : ReportTimeProviderBase(parent, reference, common::RelativeDateFilters::MonthlyAndYearly, region, earliest, latest,
                             relativeIntervals)
{
}

ReportTimeMonthlyAndYearlyProvider::~ReportTimeMonthlyAndYearlyProvider() = default;

ReportParamCategories ReportTimeMonthlyAndYearlyProvider::handledParamCategories() const
{
    return HandledCategory;
}

} // namespace sarvik::client
