#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDockableWidgetBase.h"
#include "sarvik/common/ui/details/IAccessMapWidgetMeta.h"

namespace sarvik::common {

// The docked grid of subjects against locations with a time profile in each cell.
class VEXA_COMMON_EXPORT IAccessMapWidget : public virtual IDockableWidgetBase
{
public:
    ~IAccessMapWidget() override;
};

} // namespace sarvik::common
