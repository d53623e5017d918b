#pragma once

#include <memory>

namespace sauce {

// Delivers objects of I on demand. Depending on Named<Provider<I>, Tag>
// instead of Named<I, Tag> defers building the object until get().
template <typename I>
class Provider
{
public:
    using ProvidedInterface = I;

    virtual ~Provider() = default;
    virtual std::shared_ptr<I> get() = 0;
};

} // namespace sauce
