#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/ITabBase.h"
#include "sarvik/common/ui/details/ISystemDefaultsTabMeta.h"

#include <tuple>

namespace sarvik::common {

// The system defaults tab of the settings page.
class VEXA_COMMON_EXPORT ISystemDefaultsTab : public virtual ITabBase
{
public:
    using Arguments = std::tuple<>;
    ~ISystemDefaultsTab() override;
};

} // namespace sarvik::common
