#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

namespace sarvik::common {

// The cameras page.
class VEXA_COMMON_EXPORT ICamerasPage : public virtual IPageBase
{
public:
    ~ICamerasPage() override;
};

} // namespace sarvik::common
