#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

namespace sarvik::common {

// The software upgrade page.
class VEXA_COMMON_EXPORT ISoftwareUpgradePage : public virtual IPageBase
{
public:
    ~ISoftwareUpgradePage() override;
};

} // namespace sarvik::common
