#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

namespace sarvik::common {

// The parking management page of a plug-in: its privilege also guards the
// plate readers.
class VEXA_COMMON_EXPORT IParkingManagementPage : public virtual IPageBase
{
public:
    ~IParkingManagementPage() override;
};

} // namespace sarvik::common
