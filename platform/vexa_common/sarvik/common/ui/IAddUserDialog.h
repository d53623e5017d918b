#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IAddUserDialogMeta.h"

namespace sarvik::common {

// The dialog that adds a user.
class VEXA_COMMON_EXPORT IAddUserDialog : public virtual IDialogBase
{
public:
    ~IAddUserDialog() override;
};

} // namespace sarvik::common
