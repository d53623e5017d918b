#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

namespace sarvik::common {

// The dashboard page.
class VEXA_COMMON_EXPORT IDashboardPage : public virtual IPageBase
{
public:
    ~IDashboardPage() override;
};

} // namespace sarvik::common
