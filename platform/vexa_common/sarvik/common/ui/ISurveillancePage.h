#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

namespace sarvik::common {

// The surveillance page.
class VEXA_COMMON_EXPORT ISurveillancePage : public virtual IPageBase
{
public:
    ~ISurveillancePage() override;
};

} // namespace sarvik::common
