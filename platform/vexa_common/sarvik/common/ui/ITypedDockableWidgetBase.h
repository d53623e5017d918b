#pragma once

#include "sarvik/common/ui/IDockableWidgetBase.h"

#include <typeinfo>

namespace sarvik::common {

// A dockable widget registered under the interface I, with the signal class Meta.
template <typename I, typename Meta = details::IDockableWidgetBaseMeta>
class ITypedDockableWidgetBase : public virtual I
{
public:
    std::type_index interfaceType() const override { return typeid(I); }
    Meta* signalObject() const override { return this->signalObjectHolder.template get<Meta>(); }
};

} // namespace sarvik::common
