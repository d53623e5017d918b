#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IChangeTracker.h"

namespace sarvik::common {

namespace details {
class IChangeTrackerMeta;
}

// What every page, tab, dialog and dockable widget is, whatever its kind:
// a change tracker whose change signals come through the component's own
// signal object.
class VEXA_COMMON_EXPORT IUIComponentBase : public virtual IChangeTracker
{
public:
    ~IUIComponentBase() override;

    // The signal object on which hasChangesUpdated is emitted; the
    // component interface's own signal object.
    virtual details::IChangeTrackerMeta* changeTrackerSignalObject() const = 0;
};

} // namespace sarvik::common
