#pragma once

#include "changecheck/RevertButton.h"

namespace sarvik::client {

// A revert button inside a QSpinBox.
class PORVANE_CLIENT_CORE_EXPORT RevertButtonForSpinBox : public RevertButton
{
    Q_OBJECT

public:
    explicit RevertButtonForSpinBox(QSpinBox* editor);
};

} // namespace sarvik::client
