#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

namespace sarvik::common {

// The live monitoring page.
class VEXA_COMMON_EXPORT IMonitoringPageVexa : public virtual IPageBase
{
public:
    ~IMonitoringPageVexa() override;
};

} // namespace sarvik::common
