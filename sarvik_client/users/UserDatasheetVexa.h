#pragma once

#include "users/UserDatasheet.h"

namespace sarvik::client {

// The user datasheet of this product line: no photo; the user's data take
// its place over the whole width.
class UserDatasheetVexa : public UserDatasheet
{
    Q_OBJECT

public:
    using UserDatasheet::UserDatasheet;

protected:
    void initUi() override;
};

} // namespace sarvik::client
