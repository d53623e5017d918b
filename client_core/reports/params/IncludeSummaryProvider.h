/*
 * Declares a check box bound to one flag of the worktime report parameters, under its own
 * parameter category.
 */
#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/CheckBoxParamProvider.h"
#include "reports/params/WithHandledCategory.h"

namespace sarvik::client {

// Adds a summary to the report.
class PORVANE_CLIENT_CORE_EXPORT IncludeSummaryProvider
    : public WithHandledCategory<IncludeSummaryProvider, CheckBoxParamProvider>
{
    Q_OBJECT

public:
    static constexpr ReportParamCategories HandledCategory = ReportParamCategories::IncludeSummary;

    explicit IncludeSummaryProvider(QWidget* parent);

    // Overriding just the report parameter overloads would hide those for the export formats; the
    // using lines below bring them back.
    void updateParams(common::WorktimeReportParams& params) override;
    void updateWidget(const common::WorktimeReportParams& params) override;
    using ReportParamProviderBase::updateParams;
    using ReportParamProviderBase::updateWidget;
};

} // namespace sarvik::client
