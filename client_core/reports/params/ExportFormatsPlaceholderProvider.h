#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/ReportParamProviderBase.h"
#include "reports/params/WithHandledCategory.h"

#include <QLabel>

namespace sarvik::client {

// Stands in the formats column of a report that has no format settings.
class PORVANE_CLIENT_CORE_EXPORT ExportFormatsPlaceholderProvider
    : public QLabel,
      public WithHandledCategory<ExportFormatsPlaceholderProvider, ReportParamProviderBase>
{
    Q_OBJECT

public:
    static constexpr ReportParamCategories HandledCategory = ReportParamCategories::ExportFormatsPlaceholder;

    explicit ExportFormatsPlaceholderProvider(QWidget* parent);

    QWidget* asWidget() override;
    int preferredColumn() const override;

protected:
    void initConnectionsImpl() override;
};

} // namespace sarvik::client
