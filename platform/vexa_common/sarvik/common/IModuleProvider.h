#pragma once

#include "vexa_common_export.h"

namespace sauce {
class Binder;
}

namespace sarvik::common {

// A set of bindings that a module function applies to the binder.
class VEXA_COMMON_EXPORT IModuleProvider
{
public:
    virtual ~IModuleProvider();
    virtual void operator()(sauce::Binder& binder) = 0;
};

} // namespace sarvik::common
