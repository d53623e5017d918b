#pragma once

#include "changecheck/RevertButton.h"

namespace sarvik::client {

// A revert button inside a date edit or a date combo box.
class PORVANE_CLIENT_CORE_EXPORT RevertButtonForDateEdit : public RevertButton
{
    Q_OBJECT

public:
    explicit RevertButtonForDateEdit(QDateEdit* editor);
    explicit RevertButtonForDateEdit(KDateComboBox* editor);
};

} // namespace sarvik::client
