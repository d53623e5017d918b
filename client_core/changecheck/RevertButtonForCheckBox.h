#pragma once

#include "changecheck/RevertButton.h"

namespace sarvik::client {

// A revert button inside a QCheckBox.
class PORVANE_CLIENT_CORE_EXPORT RevertButtonForCheckBox : public RevertButton
{
    Q_OBJECT

public:
    explicit RevertButtonForCheckBox(QCheckBox* editor);
};

} // namespace sarvik::client
