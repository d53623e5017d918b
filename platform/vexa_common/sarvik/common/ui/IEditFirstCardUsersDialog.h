#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IEditFirstCardUsersDialogMeta.h"

namespace sarvik::common {

// The dialog that edits the users whose card opens a door first.
class VEXA_COMMON_EXPORT IEditFirstCardUsersDialog : public virtual IDialogBase
{
public:
    ~IEditFirstCardUsersDialog() override;
};

} // namespace sarvik::common
