#pragma once

#include "sauce/Exception.h"

namespace sauce {

// A request for a key that nothing binds. The text carries the requested
// binding name; the key type is told by UnboundExceptionFor.
class PORVANE_CLIENT_CORE_EXPORT UnboundException : public Exception
{
public:
    explicit UnboundException(const std::string& name);
    ~UnboundException() override;
};

template <typename D>
class UnboundExceptionFor : public UnboundException
{
public:
    explicit UnboundExceptionFor(const std::string& name) : UnboundException(name) {}
};

} // namespace sauce
