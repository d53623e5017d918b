#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDockableWidgetBase.h"

namespace sarvik::common {

// The live pictures of up to two cameras of a door or terminal.
class VEXA_COMMON_EXPORT IAlertCameraViewer : public virtual IDockableWidgetBase
{
public:
    ~IAlertCameraViewer() override;
};

} // namespace sarvik::common
