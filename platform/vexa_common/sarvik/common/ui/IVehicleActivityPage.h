#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

namespace sarvik::common {

// The vehicle activity page: the events of vehicles, a page at a time.
// Plug-ins derive it from the core library's base.
class VEXA_COMMON_EXPORT IVehicleActivityPage : public virtual IPageBase
{
public:
    ~IVehicleActivityPage() override;
};

} // namespace sarvik::common
