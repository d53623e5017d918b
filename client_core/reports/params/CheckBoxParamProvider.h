#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/ReportParamProviderBase.h"

#include <QCheckBox>

namespace sarvik::client {

// A parameter that is one check box; every change of its state is a change
// of the report.
class PORVANE_CLIENT_CORE_EXPORT CheckBoxParamProvider : public QCheckBox, public ReportParamProviderBase
{
    Q_OBJECT

public:
    CheckBoxParamProvider(const QString& text, QWidget* parent);
    ~CheckBoxParamProvider() override;

    QWidget* asWidget() override;

protected:
    void initConnectionsImpl() override;
};

} // namespace sarvik::client
