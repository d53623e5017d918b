#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/ComboBoxParamProvider.h"
#include "reports/params/WithHandledCategory.h"

namespace sarvik::client {

// The language of the file; the empty key is the operator's own language.
class PORVANE_CLIENT_CORE_EXPORT ReportLanguageProvider
    : public WithHandledCategory<ReportLanguageProvider, ComboBoxParamProvider>
{
    Q_OBJECT

public:
    static constexpr ReportParamCategories HandledCategory = ReportParamCategories::ReportLanguage;

    explicit ReportLanguageProvider(QWidget* parent);

    void updateParams(common::ExportFormats& formats) override;
    void updateWidget(const common::ExportFormats& formats) override;
    using ReportParamProviderBase::updateParams;
    using ReportParamProviderBase::updateWidget;
};

} // namespace sarvik::client
