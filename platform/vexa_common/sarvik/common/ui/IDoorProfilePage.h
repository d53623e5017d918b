#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

namespace sarvik::common {

// The door profiles page, made of tabs.
class VEXA_COMMON_EXPORT IDoorProfilePage : public virtual IPageBase
{
public:
    ~IDoorProfilePage() override;
};

} // namespace sarvik::common
