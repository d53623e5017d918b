#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/ITabBase.h"
#include "sarvik/common/ui/details/IAccessPrivilegeTabMeta.h"

namespace sarvik::common {

// The tab of the access privileges page that shows the privileges by subjects or by locations.
class VEXA_COMMON_EXPORT IAccessPrivilegeTab : public virtual ITabBase
{
public:
    ~IAccessPrivilegeTab() override;
};

} // namespace sarvik::common
