#pragma once

#include "vexa_common_export.h"

#include "sarvik/common/dto/PrivilegeSet.h"

#include <QString>

#include <functional>
#include <optional>

namespace sarvik::common {

class AuthorizationRule;
struct CallerContext;

// Evaluates the rules of the default authorizators for a caller.
class VEXA_COMMON_EXPORT AuthorizationChecker
{
public:
    // The operator's privileges; nothing for an unknown operator. May throw
    // when the look-up itself fails.
    using PrivilegeLookup = std::function<std::optional<PrivilegeSet>(const QString& userName)>;

    explicit AuthorizationChecker(PrivilegeLookup lookup);

    // True when the rule lets the caller through. Otherwise throws
    // AccessDeniedException: "Authentication required" without a session,
    // "Unable to authorize" when the operator's privileges cannot be found,
    // "Access denied" when they do not suffice.
    bool check(const CallerContext& context, const AuthorizationRule& rule) const;

    // Authenticated, not expired, and naming an operator.
    static bool hasSession(const CallerContext& context);

private:
    std::optional<PrivilegeSet> lookUp(const QString& userName) const;

    PrivilegeLookup _lookup;
};

} // namespace sarvik::common
