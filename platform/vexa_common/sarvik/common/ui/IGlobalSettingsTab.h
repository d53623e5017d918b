#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/ITabBase.h"
#include "sarvik/common/ui/details/IGlobalSettingsTabMeta.h"

#include <tuple>

namespace sarvik::common {

// The controller settings tab of the settings page.
class VEXA_COMMON_EXPORT IGlobalSettingsTab : public virtual ITabBase
{
public:
    using Arguments = std::tuple<>;
    ~IGlobalSettingsTab() override;
};

} // namespace sarvik::common
