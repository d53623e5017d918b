#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/ITabBase.h"
#include "sarvik/common/ui/details/IOperatorWorktimeSettingsTabMeta.h"

#include <tuple>

namespace sarvik::common {

// The tab of the departments each operator administers for worktime.
class VEXA_COMMON_EXPORT IOperatorWorktimeSettingsTab : public virtual ITabBase
{
public:
    using Arguments = std::tuple<>;
    ~IOperatorWorktimeSettingsTab() override;
    // False keeps the tab from editing while another tab of its page edits.
    virtual void enableEdit(bool enabled) = 0;
};

} // namespace sarvik::common
