#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IStartEvacuationDialogMeta.h"

namespace sarvik::common {

// The dialog that starts an evacuation by hand.
class VEXA_COMMON_EXPORT IStartEvacuationDialog : public virtual IDialogBase
{
public:
    ~IStartEvacuationDialog() override;
};

} // namespace sarvik::common
