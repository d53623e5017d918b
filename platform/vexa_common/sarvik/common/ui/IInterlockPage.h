#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

namespace sarvik::common {

// The interlock page, made of tabs.
class VEXA_COMMON_EXPORT IInterlockPage : public virtual IPageBase
{
public:
    ~IInterlockPage() override;
};

} // namespace sarvik::common
