/*
 * Builds access rules as small trees and answers, for each, whether a session is needed, whether
 * privileges must be looked up and whether a given set of privileges passes. An AnyOf rule puts
 * the question to its branches, which may be AnyOf rules themselves; the other kinds answer from
 * their own kind. isGrantedBy does not test for a session, so a caller has to settle
 * needsSession() separately.
 */
#include "sarvik/common/AuthorizationRule.h"

#include "sarvik/common/PrivilegeSetQueries.h"

#include <algorithm>

namespace sarvik::common {

// _privilege is read for Kind::Privilege alone; the other kinds carry this filler.
AuthorizationRule::AuthorizationRule(Kind kind) : _kind(kind), _privilege(Privilege::fromKey(QString())) {}

AuthorizationRule AuthorizationRule::none()
{
    return AuthorizationRule(Kind::None);
}

AuthorizationRule AuthorizationRule::session()
{
    return AuthorizationRule(Kind::Session);
}

AuthorizationRule AuthorizationRule::privilege(const Privilege& privilege, db::AdminPrivilegeAccessLevel level)
{
    AuthorizationRule rule(Kind::Privilege);
    rule._privilege = privilege;
    rule._level = level;
    return rule;
}

AuthorizationRule AuthorizationRule::anyOf(const QList<AuthorizationRule>& rules)
{
    AuthorizationRule rule(Kind::AnyOf);
    rule._rules = rules;
    return rule;
}

bool AuthorizationRule::needsSession() const
{
    switch (_kind) {
    case Kind::None:
        return false;
    case Kind::AnyOf:
        // One branch open to everybody opens the whole rule: anyOf({none(), session()}) needs no
        // session.
        return std::all_of(_rules.begin(), _rules.end(), [](const auto& rule) { return rule.needsSession(); });
    default:
        return true;
    }
}

// For anyOf({session(), privilege(p, level)}) this is false, and isGrantedBy() is then true
// whatever set it receives.
bool AuthorizationRule::needsPrivileges() const
{
    switch (_kind) {
    case Kind::Privilege:
        return true;
    case Kind::AnyOf:
        // Once any branch passes without privileges, none are needed.
        return std::all_of(_rules.begin(), _rules.end(), [](const auto& rule) { return rule.needsPrivileges(); });
    default:
        return false;
    }
}

bool AuthorizationRule::isGrantedBy(const PrivilegeSet& privileges) const
{
    switch (_kind) {
    case Kind::Privilege:
        return requirePrivilege(privileges, _privilege, _level);
    case Kind::AnyOf:
        return std::any_of(_rules.begin(), _rules.end(),
                           [&privileges](const auto& rule) { return rule.isGrantedBy(privileges); });
    default:
        return true;
    }
}

} // namespace sarvik::common
