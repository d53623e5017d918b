#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

namespace sarvik::common {

// The manual page.
class VEXA_COMMON_EXPORT IHelpPage : public virtual IPageBase
{
public:
    ~IHelpPage() override;
};

} // namespace sarvik::common
