#pragma once

#include "vexa_common_export.h"

#include "sarvik/common/dto/PrivilegeSet.h"

#include <QMutex>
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
    // The name of the operator whose live session the context's token is;
    // nothing when the token has no live session. May throw when the look-up
    // itself fails.
    using SessionLookup = std::function<std::optional<QString>(const CallerContext& context)>;

    // Without a session look-up (outside a backend) the context's own flags
    // decide whether it has a session.
    explicit AuthorizationChecker(PrivilegeLookup lookup, SessionLookup sessions = {});

    // Applies to every later check, also of authorizators holding this checker.
    void setSessionLookup(SessionLookup sessions);

    // True when the rule lets the caller through. Otherwise throws
    // AccessDeniedException: "Authentication required" without a session,
    // "Unable to authorize" when the session or the operator's privileges
    // cannot be looked up, "Access denied" when they do not suffice.
    bool check(const CallerContext& context, const AuthorizationRule& rule) const;

    // The operator of the context's session, by the session look-up: the
    // context must be authenticated, not expired and name an operator, and
    // its token must belong to a live session. Throws as check does when the
    // look-up fails.
    std::optional<QString> sessionOperator(const CallerContext& context) const;

private:
    std::optional<PrivilegeSet> lookUp(const QString& userName) const;
    SessionLookup sessionLookup() const;

    PrivilegeLookup _lookup;
    mutable QMutex _mutex;
    SessionLookup _sessions;
};

} // namespace sarvik::common
