/*
 * Declares a check box bound to one flag of the export formats, under its own parameter category.
 */
#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/CheckBoxParamProvider.h"
#include "reports/params/WithHandledCategory.h"

namespace sarvik::client {

// Leaves the rows without data out of the file.
class PORVANE_CLIENT_CORE_EXPORT HideEmptyRowsProvider
    : public WithHandledCategory<HideEmptyRowsProvider, CheckBoxParamProvider>
{
    Q_OBJECT

public:
    static constexpr ReportParamCategories HandledCategory = ReportParamCategories::HideEmptyRows;

    explicit HideEmptyRowsProvider(QWidget* parent);

    // Overriding just the export format overloads would hide those for the report parameters; the
    // using lines below bring them back.
    void updateParams(common::ExportFormats& formats) override;
    void updateWidget(const common::ExportFormats& formats) override;
    using ReportParamProviderBase::updateParams;
    using ReportParamProviderBase::updateWidget;
};

} // namespace sarvik::client
