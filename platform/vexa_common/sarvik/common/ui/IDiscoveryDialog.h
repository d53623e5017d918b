#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IDiscoveryDialogMeta.h"

#include <tuple>

namespace sarvik::common {

// The dialog that searches the network for controllers and registers the ticked ones.
class VEXA_COMMON_EXPORT IDiscoveryDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<>;
    ~IDiscoveryDialog() override;
};

} // namespace sarvik::common
