#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDockableWidgetBase.h"

namespace sarvik::common {

// A controller's datasheet; its arguments carry "id".
class VEXA_COMMON_EXPORT IControllerDatasheet : public virtual IDockableWidgetBase
{
public:
    ~IControllerDatasheet() override;
};

} // namespace sarvik::common
