#include "monitor/DashboardPageVexa.h"

namespace sarvik::client {

DashboardPageVexa::~DashboardPageVexa() = default;

void DashboardPageVexa::createWidget(int type, bool expanded)
{
    DashboardPageBase::createWidget(type, expanded);
}

} // namespace sarvik::client
