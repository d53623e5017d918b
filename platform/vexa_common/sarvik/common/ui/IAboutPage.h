#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

namespace sarvik::common {

// The about page.
class VEXA_COMMON_EXPORT IAboutPage : public virtual IPageBase
{
public:
    ~IAboutPage() override;
};

} // namespace sarvik::common
