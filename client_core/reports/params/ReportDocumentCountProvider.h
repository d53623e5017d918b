#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/ComboBoxParamProvider.h"

#include "sarvik/common/dto/ReportDocumentCount.h"
#include "reports/params/WithHandledCategory.h"

namespace sarvik::client {

// Whether the report comes as one file per subject or as one document.
class PORVANE_CLIENT_CORE_EXPORT ReportDocumentCountProvider
    : public WithHandledCategory<ReportDocumentCountProvider, ComboBoxParamProvider>
{
    Q_OBJECT

public:
    static constexpr ReportParamCategories HandledCategory = ReportParamCategories::DocumentCount;

    explicit ReportDocumentCountProvider(QWidget* parent = nullptr);

    void updateParams(common::WorktimeReportParams& params) override;
    void updateWidget(const common::WorktimeReportParams& params) override;
    using ReportParamProviderBase::updateParams;
    using ReportParamProviderBase::updateWidget;
    // Multiple when nothing is selected.
    common::ReportDocumentCount getSelectedDocumentCount() const;

Q_SIGNALS:
    // Answers what a directly connected slot returns; Multiple without one.
    sarvik::common::ReportDocumentCount documentCountChanged(sarvik::common::ReportDocumentCount documentCount);
};

} // namespace sarvik::client
