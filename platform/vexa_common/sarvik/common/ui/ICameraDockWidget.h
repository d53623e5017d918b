#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDockableWidgetBase.h"
#include "sarvik/common/ui/details/ICameraDockWidgetMeta.h"

namespace sarvik::common {

// The live picture of one camera in a window of its own.
class VEXA_COMMON_EXPORT ICameraDockWidget : public virtual IDockableWidgetBase
{
public:
    ~ICameraDockWidget() override;
};

} // namespace sarvik::common
