#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/ITabBase.h"
#include "sarvik/common/ui/details/IOperatorsTabMeta.h"
#include <QList>

#include <tuple>

namespace sarvik::common {

// The operators tab of the operators page.
class VEXA_COMMON_EXPORT IOperatorsTab : public virtual ITabBase
{
public:
    using Arguments = std::tuple<>;
    ~IOperatorsTab() override;
    // Valid once the tab's interface is set up.
    virtual void setToolBarEnabled(bool enabled) = 0;
    // Every listed operator's id, in the list's order.
    virtual QList<int> getOperatorIds() = 0;
};

} // namespace sarvik::common
