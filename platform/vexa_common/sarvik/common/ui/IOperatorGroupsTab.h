#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/ITabBase.h"
#include "sarvik/common/ui/details/IOperatorGroupsTabMeta.h"

#include <tuple>

namespace sarvik::common {

// The operator groups tab of the operators page.
class VEXA_COMMON_EXPORT IOperatorGroupsTab : public virtual ITabBase
{
public:
    using Arguments = std::tuple<>;
    ~IOperatorGroupsTab() override;
    // False keeps the tab from editing while another tab of its page edits.
    virtual void enableEdit(bool enabled) = 0;
};

} // namespace sarvik::common
