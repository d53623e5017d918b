#pragma once

#include "changecheck/RevertButton.h"

namespace sarvik::client {

// A revert button inside a KColorCombo.
class PORVANE_CLIENT_CORE_EXPORT RevertButtonForKColorComboBox : public RevertButton
{
    Q_OBJECT

public:
    explicit RevertButtonForKColorComboBox(KColorCombo* editor);
};

} // namespace sarvik::client
