#include "sarvik/common/ui/ITabBase.h"

namespace sarvik::common {

ITabBase::~ITabBase() = default;

std::type_index ITabBase::interfaceType() const
{
    return typeid(void);
}

details::ITabBaseMeta* ITabBase::signalObject() const
{
    return signalObjectHolder.get();
}

details::IChangeTrackerMeta* ITabBase::changeTrackerSignalObject() const
{
    return signalObject();
}

} // namespace sarvik::common
