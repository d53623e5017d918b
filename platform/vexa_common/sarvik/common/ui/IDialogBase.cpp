/*
 * Supplies the shared dialog defaults: no typed interface, and one held signal object for both
 * signal accessors.
 */
#include "sarvik/common/ui/IDialogBase.h"

namespace sarvik::common {

IDialogBase::~IDialogBase() = default;

std::type_index IDialogBase::interfaceType() const
{
    return typeid(void);
}

details::IDialogBaseMeta* IDialogBase::signalObject() const
{
    return signalObjectHolder.get();
}

details::IChangeTrackerMeta* IDialogBase::changeTrackerSignalObject() const
{
    // Calls the virtual accessor, so overriding signalObject() redirects change tracking too.
    return signalObject();
}

} // namespace sarvik::common
