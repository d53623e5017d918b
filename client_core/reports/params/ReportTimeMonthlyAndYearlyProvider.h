/*
 * Declares the period provider for whole months and years. It adds no state of its own and offers
 * no switch for the mode.
 */
#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/ReportTimeProviderBase.h"
#include "reports/params/WithHandledCategory.h"

namespace sarvik::client {

// Relative intervals, months and years.
class PORVANE_CLIENT_CORE_EXPORT ReportTimeMonthlyAndYearlyProvider
    : public WithHandledCategory<ReportTimeMonthlyAndYearlyProvider, ReportTimeProviderBase>
{
    Q_OBJECT

public:
    // Number 10, distinct from the other period categories, so providers with different modes
    // aren't mistaken for one another.
    static constexpr ReportParamCategories HandledCategory = ReportParamCategories::TimeMonthlyAndYearly;

    // The cache is dereferenced during construction and so must not be null.
    ReportTimeMonthlyAndYearlyProvider(QWidget* parent, std::shared_ptr<core::ISettingsCache> settingsCache,
                                       common::DateFilterRegion region, std::optional<QDate> earliest,
                                       std::optional<QDate> latest, bool relativeIntervals);
    // Takes the reference directly, without a cache.
    ReportTimeMonthlyAndYearlyProvider(QWidget* parent, const QDateTime& reference, common::DateFilterRegion region,
                                       std::optional<QDate> earliest, std::optional<QDate> latest,
                                       bool relativeIntervals);
};

} // namespace sarvik::client
