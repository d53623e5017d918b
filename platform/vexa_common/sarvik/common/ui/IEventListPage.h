#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

namespace sarvik::common {

// The event list page.
class VEXA_COMMON_EXPORT IEventListPage : public virtual IPageBase
{
public:
    ~IEventListPage() override;
};

} // namespace sarvik::common
