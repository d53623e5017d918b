/*
 * Declares a period provider with a fixed filter mode; reading, writing and change notices come
 * from the time base.
 */
#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/ReportTimeProviderBase.h"
#include "reports/params/WithHandledCategory.h"

namespace sarvik::client {

// Relative intervals, months, or a start and end date.
class PORVANE_CLIENT_CORE_EXPORT ReportTimeDailyAndMonthlyProvider
    : public WithHandledCategory<ReportTimeDailyAndMonthlyProvider, ReportTimeProviderBase>
{
    Q_OBJECT

public:
    // ReportTimeMonthlyProvider can run in the same mode under category 8, so it is the category,
    // here 9, that tells the two apart.
    static constexpr ReportParamCategories HandledCategory = ReportParamCategories::TimeDailyAndMonthly;

    // The cache must not be null, as the time base dereferences it unchecked.
    ReportTimeDailyAndMonthlyProvider(QWidget* parent, std::shared_ptr<core::ISettingsCache> settingsCache,
                                      common::DateFilterRegion region, std::optional<QDate> earliest,
                                      std::optional<QDate> latest, bool relativeIntervals);
    ReportTimeDailyAndMonthlyProvider(QWidget* parent, const QDateTime& reference, common::DateFilterRegion region,
                                      std::optional<QDate> earliest, std::optional<QDate> latest,
                                      bool relativeIntervals);
};

} // namespace sarvik::client
