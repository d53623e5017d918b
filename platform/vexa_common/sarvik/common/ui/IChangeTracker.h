#pragma once

#include "vexa_common_export.h"

#include <typeindex>

namespace sarvik::common {

// What a component that tracks unsaved changes answers: pages, tabs, dialogs
// and dockable widgets implement it, leave blockers ask it.
class VEXA_COMMON_EXPORT IChangeTracker
{
public:
    virtual bool hasChanges() const = 0;
    // Changed, and the changes do not pass validation.
    virtual bool hasInvalidChanges() = 0;
    virtual void notifyChanged() = 0;
    virtual void clearChanged() = 0;
    virtual ~IChangeTracker();
    // The interface under which the component is registered.
    virtual std::type_index interfaceType() const = 0;
};

} // namespace sarvik::common
