/*
 * Declares the month provider, the one period provider here whose filter mode depends on a
 * constructor flag.
 */
#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/ReportTimeProviderBase.h"
#include "reports/params/WithHandledCategory.h"

namespace sarvik::client {

// Relative intervals and months; with withDays also a start and end date.
class PORVANE_CLIENT_CORE_EXPORT ReportTimeMonthlyProvider
    : public WithHandledCategory<ReportTimeMonthlyProvider, ReportTimeProviderBase>
{
    Q_OBJECT

public:
    // Stays TimeMonthly even when withDays is set, so the category alone doesn't reveal whether
    // days can be chosen.
    static constexpr ReportParamCategories HandledCategory = ReportParamCategories::TimeMonthly;

    // The flag is fixed for the provider's lifetime; the cache must not be null.
    ReportTimeMonthlyProvider(QWidget* parent, std::shared_ptr<core::ISettingsCache> settingsCache, bool withDays,
                              common::DateFilterRegion region, std::optional<QDate> earliest,
                              std::optional<QDate> latest, bool relativeIntervals);
    ReportTimeMonthlyProvider(QWidget* parent, const QDateTime& reference, bool withDays,
                              common::DateFilterRegion region, std::optional<QDate> earliest,
                              std::optional<QDate> latest, bool relativeIntervals);

    // Depends on nothing but its argument.
    static common::RelativeDateFilters modeFor(bool withDays);
};

} // namespace sarvik::client
