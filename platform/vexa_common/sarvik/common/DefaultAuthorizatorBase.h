#pragma once

#include "vexa_common_export.h"

#include <memory>

namespace sarvik::common {

class AuthorizationChecker;
class AuthorizationRule;
struct CallerContext;

// Shared part of the generated Default<Service>Authorizator classes.
class VEXA_COMMON_EXPORT DefaultAuthorizatorBase
{
public:
    explicit DefaultAuthorizatorBase(std::shared_ptr<const AuthorizationChecker> checker);

protected:
    ~DefaultAuthorizatorBase();

    // True when the rule lets the caller through; a refusal throws
    // AccessDeniedException with the checker's text.
    bool allow(const CallerContext& caller, const AuthorizationRule& rule) const;
    // A @custom check the backend has not overridden: a caller without a
    // session gets "Authentication required", any other "Unable to authorize".
    bool refuseCustom(const CallerContext& caller) const;
    // For overriding checks that evaluate rules of their own.
    const std::shared_ptr<const AuthorizationChecker>& checker() const { return _checker; }

private:
    std::shared_ptr<const AuthorizationChecker> _checker;
};

} // namespace sarvik::common
