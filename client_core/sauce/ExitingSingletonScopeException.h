#pragma once

#include "sauce/Exception.h"

namespace sauce {

// Leaving the root injector.
class PORVANE_CLIENT_CORE_EXPORT ExitingSingletonScopeException : public Exception
{
public:
    ExitingSingletonScopeException();
    ~ExitingSingletonScopeException() override;
};

} // namespace sauce
