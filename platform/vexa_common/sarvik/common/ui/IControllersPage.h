#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

namespace sarvik::common {

// The controllers page.
class VEXA_COMMON_EXPORT IControllersPage : public virtual IPageBase
{
public:
    ~IControllersPage() override;
};

} // namespace sarvik::common
