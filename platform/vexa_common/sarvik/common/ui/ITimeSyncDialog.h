#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/ITimeSyncDialogMeta.h"

#include <tuple>

namespace sarvik::common {

// Sets the clock of every controller and terminal.
class VEXA_COMMON_EXPORT ITimeSyncDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<>;
    ~ITimeSyncDialog() override;
};

} // namespace sarvik::common
