#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IAssignDoorProfileDialogMeta.h"

namespace sarvik::common {

// The dialog that assigns a door profile to doors for a period.
class VEXA_COMMON_EXPORT IAssignDoorProfileDialog : public virtual IDialogBase
{
public:
    ~IAssignDoorProfileDialog() override;
};

} // namespace sarvik::common
