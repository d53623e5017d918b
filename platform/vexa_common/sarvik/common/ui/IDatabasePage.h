#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

namespace sarvik::common {

// The database page.
class VEXA_COMMON_EXPORT IDatabasePage : public virtual IPageBase
{
public:
    ~IDatabasePage() override;
};

} // namespace sarvik::common
