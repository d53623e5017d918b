#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

namespace sarvik::common {

// The access privileges page, made of tabs.
class VEXA_COMMON_EXPORT IAccessPrivilegesPage : public virtual IPageBase
{
public:
    ~IAccessPrivilegesPage() override;
};

} // namespace sarvik::common
