#pragma once

#include "porvane_client_core_export.h"
#include "wizard/WizardStageTransition.h"

class QStackedWidget;

namespace sarvik::client {

// A transition that also turns a stacked widget to a page.
class PORVANE_CLIENT_CORE_EXPORT StackedWidgetTransition : public WizardStageTransition
{
public:
    // The stacked widget is not owned and must outlive the transition's use.
    StackedWidgetTransition(QString text, QStackedWidget* stackedWidget, int index, std::function<void()> action);

    QString applyTransition() override;

private:
    QStackedWidget* stackedWidget;
    int index;
};

} // namespace sarvik::client
