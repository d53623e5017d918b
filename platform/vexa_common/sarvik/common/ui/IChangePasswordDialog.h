#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"

namespace sarvik::common {

// The logged-in operator's own settings and password dialog.
class VEXA_COMMON_EXPORT IChangePasswordDialog : public virtual IDialogBase
{
public:
    ~IChangePasswordDialog() override;
};

} // namespace sarvik::common
