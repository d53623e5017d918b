#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDockableWidgetBase.h"

namespace sarvik::common {

// A door's datasheet; its arguments carry "doorId" and may carry "noLinks".
class VEXA_COMMON_EXPORT IDoorDatasheet : public virtual IDockableWidgetBase
{
public:
    ~IDoorDatasheet() override;
};

} // namespace sarvik::common
