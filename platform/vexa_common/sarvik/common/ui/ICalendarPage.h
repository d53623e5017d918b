#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

namespace sarvik::common {

// The worktime calendar; a privilege key, no page yet.
class VEXA_COMMON_EXPORT ICalendarPage : public virtual IPageBase
{
public:
    ~ICalendarPage() override;
};

} // namespace sarvik::common
