/*
 * Gives dockable panels their common defaults, with one held signal object serving both panel
 * signals and change tracking.
 */
#include "sarvik/common/ui/IDockableWidgetBase.h"

namespace sarvik::common {

IDockableWidgetBase::~IDockableWidgetBase() = default;

std::type_index IDockableWidgetBase::interfaceType() const
{
    // No class has this type, so it matches no typed widget.
    return typeid(void);
}

details::IDockableWidgetBaseMeta* IDockableWidgetBase::signalObject() const
{
    return signalObjectHolder.get();
}

details::IChangeTrackerMeta* IDockableWidgetBase::changeTrackerSignalObject() const
{
    // Follows any override of signalObject() through virtual dispatch.
    return signalObject();
}

} // namespace sarvik::common
