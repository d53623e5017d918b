#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IStressTestDialogMeta.h"

#include <tuple>

namespace sarvik::common {

// Starts the guest and event stress tests.
class VEXA_COMMON_EXPORT IStressTestDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<>;
    ~IStressTestDialog() override;
};

} // namespace sarvik::common
