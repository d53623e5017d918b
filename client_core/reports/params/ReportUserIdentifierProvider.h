/*
 * Declares the combo box provider that carries the user identifier between the report parameters
 * and the dialog. Its two overrides would hide the base's other overloads of the same names, so
 * the using declarations keep those callable.
 */
#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/ComboBoxParamProvider.h"

#include "sarvik/common/dto/ReportUserIdentifier.h"
#include "reports/params/WithHandledCategory.h"

namespace sarvik::client {

// Which of a user's numbers identifies the user in the file.
class PORVANE_CLIENT_CORE_EXPORT ReportUserIdentifierProvider
    : public WithHandledCategory<ReportUserIdentifierProvider, ComboBoxParamProvider>
{
    Q_OBJECT

public:
    // Has to stay public, since the WithHandledCategory base reads it as
    // Provider::HandledCategory.
    static constexpr ReportParamCategories HandledCategory = ReportParamCategories::UserIdentifier;

    explicit ReportUserIdentifierProvider(QWidget* parent = nullptr);

    void updateParams(common::WorktimeReportParams& params) override;
    void updateWidget(const common::WorktimeReportParams& params) override;
    using ReportParamProviderBase::updateParams;
    using ReportParamProviderBase::updateWidget;
    // UserID when nothing is selected.
    common::ReportUserIdentifier getSelectedUserIdentifier() const;
};

} // namespace sarvik::client
