#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDockableWidgetBase.h"
#include "sarvik/common/ui/details/IMapContainerMeta.h"

namespace sarvik::common {

// One map shown read-only in a window of its own, kept live.
class VEXA_COMMON_EXPORT IMapContainer : public virtual IDockableWidgetBase
{
public:
    ~IMapContainer() override;
};

} // namespace sarvik::common
