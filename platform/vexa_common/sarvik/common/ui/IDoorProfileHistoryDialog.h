#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IDoorProfileHistoryDialogMeta.h"

namespace sarvik::common {

// The dialog that lists the door profiles a door went through.
class VEXA_COMMON_EXPORT IDoorProfileHistoryDialog : public virtual IDialogBase
{
public:
    ~IDoorProfileHistoryDialog() override;
};

} // namespace sarvik::common
