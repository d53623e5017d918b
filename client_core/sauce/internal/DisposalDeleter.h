#pragma once

#include <memory>

namespace sauce::internal {

// Deleter of every object the container builds: keeps the building binding
// (or provider) alive and disposes of the object through it, also after the
// injector is gone. Lets go of it once the object is disposed of: a shared
// pointer keeps its deleter until the last weak pointer to the object is
// gone, and a weak pointer must not keep the owner, with all it holds, alive.
template <typename T, typename Owner>
class DisposalDeleter
{
public:
    explicit DisposalDeleter(std::shared_ptr<Owner> owner) : _owner(std::move(owner)) {}

    void operator()(T* object)
    {
        const std::shared_ptr<Owner> owner = std::move(_owner);
        owner->dispose(object);
    }

private:
    std::shared_ptr<Owner> _owner;
};

} // namespace sauce::internal
