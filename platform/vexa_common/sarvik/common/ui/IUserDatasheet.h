#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDockableWidgetBase.h"

namespace sarvik::common {

// A user's datasheet; its arguments carry "userId".
class VEXA_COMMON_EXPORT IUserDatasheet : public virtual IDockableWidgetBase
{
public:
    ~IUserDatasheet() override;
};

} // namespace sarvik::common
