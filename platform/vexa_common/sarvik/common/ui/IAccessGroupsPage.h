#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

namespace sarvik::common {

// The access groups page.
class VEXA_COMMON_EXPORT IAccessGroupsPage : public virtual IPageBase
{
public:
    ~IAccessGroupsPage() override;
};

} // namespace sarvik::common
