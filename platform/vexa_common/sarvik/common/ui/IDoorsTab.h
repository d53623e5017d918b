#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/ITabBase.h"
#include "sarvik/common/ui/details/IDoorsTabMeta.h"

namespace sarvik::common {

// The tab of the door profile page that lists the doors and their profiles.
class VEXA_COMMON_EXPORT IDoorsTab : public virtual ITabBase
{
public:
    ~IDoorsTab() override;
};

} // namespace sarvik::common
