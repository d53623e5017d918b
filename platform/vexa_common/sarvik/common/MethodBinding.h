#pragma once

#include "sarvik/common/MethodTraits.h"

#include <memory>
#include <utility>

namespace sarvik::common {

// Calls fn(Tag{}) for each tag of the list, in order.
template <typename... Tags, typename Fn>
void forEachTag(TagList<Tags...>, Fn&& fn)
{
    (fn(Tags{}), ...);
}

// The slot function of Tag that calls the same method of a service, e.g. a
// core service the backend installs for that method.
template <typename Tag>
typename MethodTraits<Tag>::Slot bindMethod(std::shared_ptr<typename MethodTraits<Tag>::Interface> service)
{
    return [service = std::move(service)](auto... args) {
        return ((*service).*MethodTraits<Tag>::member)(std::move(args)...);
    };
}

} // namespace sarvik::common
