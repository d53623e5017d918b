#pragma once

#include "sauce/Exception.h"

namespace sauce {

// A scoped binding requested while no injector of its scope is on the chain.
class PORVANE_CLIENT_CORE_EXPORT OutOfScopeException : public Exception
{
public:
    OutOfScopeException();
    ~OutOfScopeException() override;
};

template <typename T>
class OutOfScopeExceptionFor : public OutOfScopeException
{
};

} // namespace sauce
