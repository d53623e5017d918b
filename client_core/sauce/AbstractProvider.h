#pragma once

#include "sauce/Provider.h"
#include "sauce/internal/DisposalDeleter.h"

#include <type_traits>

namespace sauce {

// Base of hand-written providers: provide() makes an object, dispose() ends
// it. Every object made through get() keeps its provider alive and is
// disposed of by it. Only providers built by the container have get().
template <typename I>
class AbstractProvider : public Provider<I>
{
public:
    std::shared_ptr<I> get() override
    {
        std::shared_ptr<AbstractProvider> self = _self.lock();
        return std::shared_ptr<I>(provide(), internal::DisposalDeleter<I, AbstractProvider>(std::move(self)));
    }

    // Called by the building binding right after construction.
    void setSelf(std::weak_ptr<AbstractProvider> self) { _self = std::move(self); }

protected:
    virtual I* provide() = 0;
    virtual void dispose(I* object) = 0;

private:
    friend class internal::DisposalDeleter<I, AbstractProvider>;

    std::weak_ptr<AbstractProvider> _self;
};

namespace internal {

template <typename T, typename = void>
struct IsAbstractProvider : std::false_type
{
};

template <typename T>
struct IsAbstractProvider<T, std::void_t<typename T::ProvidedInterface>>
    : std::is_base_of<AbstractProvider<typename T::ProvidedInterface>, T>
{
};

} // namespace internal

} // namespace sauce
