#include "monitor/DashboardPageVexa.h"

#include "monitor/DashboardWidgetHolder.h"
#include "monitor/TutorialDashboardWidget.h"

namespace sarvik::client {

DashboardPageVexa::~DashboardPageVexa() = default;

void DashboardPageVexa::createWidget(int type, bool expanded)
{
    if (DashboardWidgetType(type) == DashboardWidgetType::Tutorial)
        holder->addWidget(new TutorialDashboardWidget(holder->services(), expanded, holder));
    else
        DashboardPageBase::createWidget(type, expanded);
}

} // namespace sarvik::client
