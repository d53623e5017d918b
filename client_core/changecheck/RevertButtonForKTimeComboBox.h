#pragma once

#include "changecheck/RevertButton.h"

namespace sarvik::client {

// A revert button inside a KTimeComboBox.
class PORVANE_CLIENT_CORE_EXPORT RevertButtonForKTimeComboBox : public RevertButton
{
    Q_OBJECT

public:
    explicit RevertButtonForKTimeComboBox(KTimeComboBox* editor);
};

} // namespace sarvik::client
