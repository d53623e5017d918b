#pragma once

#include "porvane_client_core_export.h"

namespace sauce::internal {

// Held from its creation to its deletion.
class PORVANE_CLIENT_CORE_EXPORT Lock
{
public:
    virtual ~Lock();
};

} // namespace sauce::internal
