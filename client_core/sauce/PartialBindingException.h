#pragma once

#include "sauce/Exception.h"

namespace sauce {

// A binding statement that stopped before naming its target.
class PORVANE_CLIENT_CORE_EXPORT PartialBindingException : public Exception
{
public:
    PartialBindingException();
    ~PartialBindingException() override;
};

template <typename D>
class PartialBindingExceptionFor : public PartialBindingException
{
};

// What the binder keeps as its pending failure while a statement for D is
// unfinished.
template <typename D>
[[noreturn]] void throwPartialBindingExceptionFor()
{
    throw PartialBindingExceptionFor<D>();
}

} // namespace sauce
