#pragma once

#include "sarvik/common/ui/ITabBase.h"

#include <typeinfo>

namespace sarvik::common {

// A tab registered under the interface I, with the signal class Meta.
template <typename I, typename Meta = details::ITabBaseMeta>
class ITypedTabBase : public virtual I
{
public:
    std::type_index interfaceType() const override { return typeid(I); }
    Meta* signalObject() const override { return this->signalObjectHolder.template get<Meta>(); }
};

} // namespace sarvik::common
