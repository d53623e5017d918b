#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

namespace sarvik::common {

// The worktime profiles; a privilege key, no page yet.
class VEXA_COMMON_EXPORT IWorktimeProfilesPage : public virtual IPageBase
{
public:
    ~IWorktimeProfilesPage() override;
};

} // namespace sarvik::common
