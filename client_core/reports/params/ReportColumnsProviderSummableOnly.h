/*
 * Declares the column provider variant whose restriction is fixed in the constructor, so callers
 * can't widen it through an argument.
 */
#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/ReportColumnsProvider.h"
#include "reports/params/WithHandledCategory.h"

namespace sarvik::client {

// Only columns that can be summed over a period.
class PORVANE_CLIENT_CORE_EXPORT ReportColumnsProviderSummableOnly
    : public WithHandledCategory<ReportColumnsProviderSummableOnly, ReportColumnsProvider>
{
    Q_OBJECT

public:
    // Kept separate from ColumnsAny (4 against 5 here), so the two kinds of column list count as
    // different parameters.
    static constexpr ReportParamCategories HandledCategory = ReportParamCategories::ColumnsSummableOnly;

    ReportColumnsProviderSummableOnly(std::shared_ptr<EntityManager> manager, int columnParameter,
                                      const QList<common::ReportLevel>& levels, QWidget* parent);
};

} // namespace sarvik::client
