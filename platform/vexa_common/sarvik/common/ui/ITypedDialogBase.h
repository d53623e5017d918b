#pragma once

#include "sarvik/common/ui/IDialogBase.h"

#include <typeinfo>

namespace sarvik::common {

// A dialog registered under the interface I, with the signal class Meta.
template <typename I, typename Meta = details::IDialogBaseMeta>
class ITypedDialogBase : public virtual I
{
public:
    std::type_index interfaceType() const override { return typeid(I); }
    Meta* signalObject() const override { return this->signalObjectHolder.template get<Meta>(); }
};

} // namespace sarvik::common
