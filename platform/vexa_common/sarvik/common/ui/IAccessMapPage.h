#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

namespace sarvik::common {

// The access map page.
class VEXA_COMMON_EXPORT IAccessMapPage : public virtual IPageBase
{
public:
    ~IAccessMapPage() override;
};

} // namespace sarvik::common
