#pragma once

#include <memory>

namespace sauce::internal {

// Deleter of every object the container builds: keeps the building binding
// (or provider) alive and disposes of the object through it, also after the
// injector is gone.
template <typename T, typename Owner>
class DisposalDeleter
{
public:
    explicit DisposalDeleter(std::shared_ptr<Owner> owner) : _owner(std::move(owner)) {}

    void operator()(T* object) const { _owner->dispose(object); }

private:
    std::shared_ptr<Owner> _owner;
};

} // namespace sauce::internal
