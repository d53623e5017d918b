#pragma once

#include "sauce/Exception.h"

namespace sauce {

// A key met again on its own dependency path. The text is shared with the
// unbound failure; callers tell the two apart by type.
class PORVANE_CLIENT_CORE_EXPORT CircularDependencyException : public Exception
{
public:
    CircularDependencyException();
    ~CircularDependencyException() override;
};

template <typename D>
class CircularDependencyExceptionFor : public CircularDependencyException
{
};

} // namespace sauce
