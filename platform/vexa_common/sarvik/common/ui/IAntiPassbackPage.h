#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

namespace sarvik::common {

// The anti-passback page, made of tabs.
class VEXA_COMMON_EXPORT IAntiPassbackPage : public virtual IPageBase
{
public:
    ~IAntiPassbackPage() override;
};

} // namespace sarvik::common
