#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IAddTimeProfileDialogMeta.h"

namespace sarvik::common {

// The dialog that adds or edits a time profile.
class VEXA_COMMON_EXPORT IAddTimeProfileDialog : public virtual IDialogBase
{
public:
    ~IAddTimeProfileDialog() override;
};

} // namespace sarvik::common
