#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/ITabBase.h"
#include "sarvik/common/ui/details/IFolderSettingsTabMeta.h"

#include <tuple>

namespace sarvik::common {

// The folder settings tab of the settings page.
class VEXA_COMMON_EXPORT IFolderSettingsTab : public virtual ITabBase
{
public:
    using Arguments = std::tuple<>;
    ~IFolderSettingsTab() override;
};

} // namespace sarvik::common
