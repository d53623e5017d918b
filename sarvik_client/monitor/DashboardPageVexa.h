#pragma once

#include "monitor/DashboardPageBase.h"

namespace sarvik::client {

// The dashboard the program opens: the base page whose tile factory also
// knows the first-steps tile.
class DashboardPageVexa : public DashboardPageBase
{
    Q_OBJECT

public:
    using DashboardPageBase::DashboardPageBase;
    ~DashboardPageVexa() override;

protected:
    void createWidget(int type, bool expanded) override;
};

} // namespace sarvik::client
