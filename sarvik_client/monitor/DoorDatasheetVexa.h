#pragma once

#include "monitor/DoorDatasheet.h"

namespace sarvik::client {

// The door datasheet of this product line: no zones and no bruteforce
// protection, which its controllers do not have.
class DoorDatasheetVexa : public DoorDatasheet
{
    Q_OBJECT

public:
    using DoorDatasheet::DoorDatasheet;

protected:
    void initUi() override;
};

} // namespace sarvik::client
