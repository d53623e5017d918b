#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

namespace sarvik::common {

// The basic worktime reports; a privilege key, no page yet.
class VEXA_COMMON_EXPORT IBasicReportsPage : public virtual IPageBase
{
public:
    ~IBasicReportsPage() override;
};

} // namespace sarvik::common
