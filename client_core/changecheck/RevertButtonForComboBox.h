#pragma once

#include "changecheck/RevertButton.h"

namespace sarvik::client {

// A revert button inside a QComboBox.
class PORVANE_CLIENT_CORE_EXPORT RevertButtonForComboBox : public RevertButton
{
    Q_OBJECT

public:
    explicit RevertButtonForComboBox(QComboBox* editor);
};

} // namespace sarvik::client
