#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

namespace sarvik::common {

// The time profiles page.
class VEXA_COMMON_EXPORT ITimeProfilePage : public virtual IPageBase
{
public:
    ~ITimeProfilePage() override;
};

} // namespace sarvik::common
