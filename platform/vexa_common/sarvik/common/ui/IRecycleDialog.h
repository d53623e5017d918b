#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IRecycleDialogMeta.h"

namespace sarvik::common {

// The desk dialog that takes temporary and visitor cards back.
class VEXA_COMMON_EXPORT IRecycleDialog : public virtual IDialogBase
{
public:
    ~IRecycleDialog() override;
};

} // namespace sarvik::common
