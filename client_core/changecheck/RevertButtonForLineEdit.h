#pragma once

#include "changecheck/RevertButton.h"

namespace sarvik::client {

// A revert button inside a line edit, the offset further in from its right
// edge; the text keeps clear of the button.
class PORVANE_CLIENT_CORE_EXPORT RevertButtonForLineEdit : public RevertButton
{
    Q_OBJECT

public:
    explicit RevertButtonForLineEdit(QLineEdit* editor, int offset = 0);
};

} // namespace sarvik::client
