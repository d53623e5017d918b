/*
 * Defines the destructor and the typed signal accessor shared by advanced controllers tabs.
 */
#include "sarvik/common/ui/IAdvancedControllersTabBase.h"

namespace sarvik::common {

IAdvancedControllersTabBase::~IAdvancedControllersTabBase() = default;

// The narrowed return type lets callers connect to this tab's signals without a cast.
details::IAdvancedControllersTabBaseMeta* IAdvancedControllersTabBase::signalObject() const
{
    return signalObjectHolder.get<details::IAdvancedControllersTabBaseMeta>();
}

} // namespace sarvik::common
