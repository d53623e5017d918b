#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IRecycleDialogMeta.h"

#include <tuple>

namespace sarvik::common {

// The desk dialog that takes temporary and visitor cards back.
class VEXA_COMMON_EXPORT IRecycleDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<>;
    ~IRecycleDialog() override;
};

} // namespace sarvik::common
