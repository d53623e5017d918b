#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IStartDisasterPlanDialogMeta.h"

namespace sarvik::common {

// The dialog that starts disaster plans by hand.
class VEXA_COMMON_EXPORT IStartDisasterPlanDialog : public virtual IDialogBase
{
public:
    ~IStartDisasterPlanDialog() override;
};

} // namespace sarvik::common
