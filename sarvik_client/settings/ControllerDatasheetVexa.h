#pragma once

#include "settings/ControllerDatasheet.h"

namespace sarvik::client {

// The controller datasheet of this product line: no evacuation area and no
// controller type.
class ControllerDatasheetVexa : public ControllerDatasheet
{
    Q_OBJECT

public:
    using ControllerDatasheet::ControllerDatasheet;

protected:
    void initUi() override;
};

} // namespace sarvik::client
