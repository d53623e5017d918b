#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/ITabBase.h"
#include "sarvik/common/ui/details/IDoorProfilesTabMeta.h"

namespace sarvik::common {

// The tab of the door profile page that lists the door profiles.
class VEXA_COMMON_EXPORT IDoorProfilesTab : public virtual ITabBase
{
public:
    ~IDoorProfilesTab() override;
};

} // namespace sarvik::common
