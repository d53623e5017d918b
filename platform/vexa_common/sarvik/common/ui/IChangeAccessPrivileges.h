#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IChangeAccessPrivilegesMeta.h"

namespace sarvik::common {

// The dialog that grants, re-times and withdraws access privileges.
class VEXA_COMMON_EXPORT IChangeAccessPrivileges : public virtual IDialogBase
{
public:
    ~IChangeAccessPrivileges() override;
};

} // namespace sarvik::common
