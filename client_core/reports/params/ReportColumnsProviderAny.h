/*
 * Declares a variant of the column provider that differs in its category and in needing no
 * summable argument.
 */
#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/ReportColumnsProvider.h"
#include "reports/params/WithHandledCategory.h"

namespace sarvik::client {

// Any column of the given levels.
class PORVANE_CLIENT_CORE_EXPORT ReportColumnsProviderAny
    : public WithHandledCategory<ReportColumnsProviderAny, ReportColumnsProvider>
{
    Q_OBJECT

public:
    static constexpr ReportParamCategories HandledCategory = ReportParamCategories::ColumnsAny;

    // The levels stay the caller's choice, unlike in the calendar constructor of the base, which
    // passes AllLevels.
    ReportColumnsProviderAny(std::shared_ptr<EntityManager> manager, int columnParameter,
                             const QList<common::ReportLevel>& levels, QWidget* parent);
};

} // namespace sarvik::client
