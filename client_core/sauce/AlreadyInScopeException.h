#pragma once

#include "sauce/Exception.h"

namespace sauce {

// Entering a scope that is already on the injector chain.
class PORVANE_CLIENT_CORE_EXPORT AlreadyInScopeException : public Exception
{
public:
    AlreadyInScopeException();
    ~AlreadyInScopeException() override;
};

template <typename S>
class AlreadyInScopeExceptionFor : public AlreadyInScopeException
{
};

} // namespace sauce
