#include "sarvik/common/AuthorizationChecker.h"

#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/AuthorizationRule.h"
#include "sarvik/common/dto/CallerContext.h"

#include <QDebug>

namespace sarvik::common {

AuthorizationChecker::AuthorizationChecker(PrivilegeLookup lookup) : _lookup(std::move(lookup))
{
}

bool AuthorizationChecker::check(const CallerContext& context, const AuthorizationRule& rule) const
{
    if (rule.needsSession() && !hasSession(context))
        throw AccessDeniedException(QString::fromLatin1(AccessDeniedException::AuthenticationRequired));
    if (!rule.needsPrivileges())
        return true;
    const auto privileges = lookUp(context.userName);
    if (!privileges)
        throw AccessDeniedException(QString::fromLatin1(AccessDeniedException::UnableToAuthorize));
    if (!rule.isGrantedBy(*privileges))
        throw AccessDeniedException(QString::fromLatin1(AccessDeniedException::AccessDenied));
    return true;
}

bool AuthorizationChecker::hasSession(const CallerContext& context)
{
    return context.isValidNow() && !context.userName.isEmpty();
}

std::optional<PrivilegeSet> AuthorizationChecker::lookUp(const QString& userName) const
{
    if (!_lookup)
        return std::nullopt;
    try {
        return _lookup(userName);
    } catch (const std::exception& e) {
        qWarning() << "Privileges of an operator could not be read:" << e.what();
        return std::nullopt;
    }
}

} // namespace sarvik::common
