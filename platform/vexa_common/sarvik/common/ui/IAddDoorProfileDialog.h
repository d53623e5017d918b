#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IAddDoorProfileDialogMeta.h"

namespace sarvik::common {

// The dialog that adds or edits a door profile.
class VEXA_COMMON_EXPORT IAddDoorProfileDialog : public virtual IDialogBase
{
public:
    ~IAddDoorProfileDialog() override;
};

} // namespace sarvik::common
