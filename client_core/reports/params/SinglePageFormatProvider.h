/*
 * Declares a check box provider that overrides both updateParams overloads but only one of
 * updateWidget.
 */
#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/CheckBoxParamProvider.h"
#include "reports/params/WithHandledCategory.h"

namespace sarvik::client {

// One page per document: written into both records, shown from the formats.
class PORVANE_CLIENT_CORE_EXPORT SinglePageFormatProvider
    : public WithHandledCategory<SinglePageFormatProvider, CheckBoxParamProvider>
{
    Q_OBJECT

public:
    static constexpr ReportParamCategories HandledCategory = ReportParamCategories::SinglePageFormat;

    explicit SinglePageFormatProvider(QWidget* parent);

    void updateParams(common::ExportFormats& formats) override;
    void updateParams(common::WorktimeReportParams& params) override;
    // Hides the overload for the report parameters, which the using declaration below makes
    // callable again.
    void updateWidget(const common::ExportFormats& formats) override;
    using ReportParamProviderBase::updateWidget;
    // A column index from 0 to 2; ReportParamArea clamps other values.
    int preferredColumn() const override;
};

} // namespace sarvik::client
