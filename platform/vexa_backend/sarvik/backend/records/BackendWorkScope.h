#pragma once

#include "sarvik/backend/store/InvocationContext.h"
#include "sarvik/common/dto/CallerContext.h"

#include <optional>

namespace sarvik::backend {

// The rest of a scope is the backend's own work, whichever session's call
// runs it: its saves name no caller, so no other session's editing lock
// refuses them. The caller is back when the scope ends.
class BackendWorkScope
{
public:
    BackendWorkScope() : _outer(InvocationContext::caller()) { InvocationContext::setCaller({}); }
    ~BackendWorkScope()
    {
        if (_outer)
            InvocationContext::setCaller(*_outer);
    }
    BackendWorkScope(const BackendWorkScope&) = delete;
    BackendWorkScope& operator=(const BackendWorkScope&) = delete;

private:
    const std::optional<common::CallerContext> _outer;
};

} // namespace sarvik::backend
