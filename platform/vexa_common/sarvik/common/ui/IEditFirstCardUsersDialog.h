#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IEditFirstCardUsersDialogMeta.h"

#include <tuple>

namespace sarvik::common {

// The dialog that edits the users whose card opens a door first.
class VEXA_COMMON_EXPORT IEditFirstCardUsersDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<>;
    ~IEditFirstCardUsersDialog() override;

    // The door whose managers are edited; called once the dialog is
    // initialised.
    virtual void setDoorId(int doorId) = 0;
};

} // namespace sarvik::common
