#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IAdvancedControllersTabBase.h"
#include "sarvik/common/ui/details/IAntiPassbackControllersTabMeta.h"

#include <QtPlugin>

#include <tuple>

namespace sarvik::common {

// The controllers tab of the anti-passback page.
class VEXA_COMMON_EXPORT IAntiPassbackControllersTab : public virtual IAdvancedControllersTabBase
{
public:
    using Arguments = std::tuple<>;
    ~IAntiPassbackControllersTab() override;

    // While false the tab's view stays read-only, with a message saying why.
    virtual void setEditingAllowed(bool allowed) = 0;
};

} // namespace sarvik::common

Q_DECLARE_INTERFACE(sarvik::common::IAntiPassbackControllersTab, "common::IAntiPassbackControllersTab")
