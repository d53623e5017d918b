#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IAdvancedControllersTabBase.h"
#include "sarvik/common/ui/details/IInterlockControllersTabMeta.h"

#include <QtPlugin>

#include <tuple>

namespace sarvik::common {

// The controllers tab of the interlock page.
class VEXA_COMMON_EXPORT IInterlockControllersTab : public virtual IAdvancedControllersTabBase
{
public:
    using Arguments = std::tuple<>;
    ~IInterlockControllersTab() override;

    // Whether a listed controller has an enabled interlock area.
    virtual bool hasActiveConfig() = 0;
};

} // namespace sarvik::common

Q_DECLARE_INTERFACE(sarvik::common::IInterlockControllersTab, "common::IInterlockControllersTab")
