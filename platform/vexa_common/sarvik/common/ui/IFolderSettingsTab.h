#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/ITabBase.h"
#include "sarvik/common/ui/details/IFolderSettingsTabMeta.h"

namespace sarvik::common {

// The folder settings tab of the settings page.
class VEXA_COMMON_EXPORT IFolderSettingsTab : public virtual ITabBase
{
public:
    ~IFolderSettingsTab() override;
};

} // namespace sarvik::common
