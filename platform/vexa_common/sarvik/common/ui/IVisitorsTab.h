#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/ITabBase.h"
#include "sarvik/common/ui/details/IVisitorsTabMeta.h"

namespace sarvik::common {

// The tab that lists visitors page by page.
class VEXA_COMMON_EXPORT IVisitorsTab : public virtual ITabBase
{
public:
    ~IVisitorsTab() override;
};

} // namespace sarvik::common
