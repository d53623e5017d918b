#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/ReportParamProviderBase.h"
#include "selectors/EntitySelector.h"

namespace sarvik::client {

// A parameter ticked in a check list; every change of the ticks is a change
// of the report.
class PORVANE_CLIENT_CORE_EXPORT CheckListParamProvider : public core::EntitySelector, public ReportParamProviderBase
{
    Q_OBJECT

public:
    ~CheckListParamProvider() override;

    QWidget* asWidget() override;
    core::CheckableEntityModel* getFilterModel() const;

protected:
    // The model is the parent's child; the selector shows it.
    CheckListParamProvider(core::CheckableEntityModel* model, const QString& title, QWidget* parent);
    void initConnectionsImpl() override;
    // Unticks everything, then ticks the auxiliary items of the values.
    void checkAuxItems(const QList<int>& values);

    core::CheckableEntityModel* filterModel;
};

} // namespace sarvik::client
