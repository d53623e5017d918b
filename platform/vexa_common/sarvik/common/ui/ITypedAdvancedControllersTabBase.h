#pragma once

#include "sarvik/common/ui/IAdvancedControllersTabBase.h"
#include "sarvik/common/ui/ITypedTabBase.h"

#include <type_traits>

namespace sarvik::common {

// A controllers tab registered under the interface I, with the signal class Meta.
template <typename I, typename Meta>
class ITypedAdvancedControllersTabBase : public ITypedTabBase<I, Meta>
{
    static_assert(std::is_base_of_v<IAdvancedControllersTabBase, I>, "I must be a controllers tab");
    static_assert(std::is_base_of_v<details::IAdvancedControllersTabBaseMeta, Meta>,
                  "Meta must be a controllers tab's signal class");
};

} // namespace sarvik::common
