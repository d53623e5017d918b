#include "sarvik/common/ui/IPageBase.h"

namespace sarvik::common {

IPageBase::~IPageBase() = default;

std::type_index IPageBase::interfaceType() const
{
    return typeid(void);
}

details::IPageBaseMeta* IPageBase::signalObject() const
{
    return signalObjectHolder.get();
}

details::IChangeTrackerMeta* IPageBase::changeTrackerSignalObject() const
{
    return signalObject();
}

} // namespace sarvik::common
