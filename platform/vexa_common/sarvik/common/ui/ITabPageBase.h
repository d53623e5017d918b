#pragma once

#include "vexa_common_export.h"

namespace sarvik::common {

class ITabBase;

// A page made of tabs: what its tabs and the UI factory tell it.
class VEXA_COMMON_EXPORT ITabPageBase
{
public:
    virtual ~ITabPageBase();

    // Builds the tab's place in the page once the tab is initialised.
    virtual void setupTab(ITabBase* tab) = 0;
    // A new tab was created for this page.
    virtual void tabAdded(ITabBase* tab) = 0;
    virtual void removeTab(ITabBase* tab) = 0;
};

} // namespace sarvik::common
