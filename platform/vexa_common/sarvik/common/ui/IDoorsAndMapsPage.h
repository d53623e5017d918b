#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

namespace sarvik::common {

// The doors and maps page, made of tabs.
class VEXA_COMMON_EXPORT IDoorsAndMapsPage : public virtual IPageBase
{
public:
    ~IDoorsAndMapsPage() override;
};

} // namespace sarvik::common
