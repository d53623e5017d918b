/*
 * Puts authorization rules to the shared checker and turns a missing checker into a refusal, so an
 * authorizer built without one lets no rule through.
 */
#include "sarvik/common/DefaultAuthorizatorBase.h"

#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/AuthorizationChecker.h"
#include "sarvik/common/AuthorizationRule.h"

namespace sarvik::common {

DefaultAuthorizatorBase::DefaultAuthorizatorBase(std::shared_ptr<const AuthorizationChecker> checker)
    : _checker(std::move(checker))
{
}

DefaultAuthorizatorBase::~DefaultAuthorizatorBase() = default;

bool DefaultAuthorizatorBase::allow(const CallerContext& caller, const AuthorizationRule& rule) const
{
    if (!_checker)
        throw AccessDeniedException(QLatin1String(AccessDeniedException::UnableToAuthorize));
    return _checker->check(caller, rule);
}

bool DefaultAuthorizatorBase::refuseCustom(const CallerContext& caller) const
{
    // Called for its exception alone; if it returns, whatever the result, the throw below still
    // refuses.
    allow(caller, AuthorizationRule::session());
    throw AccessDeniedException(QLatin1String(AccessDeniedException::UnableToAuthorize));
}

} // namespace sarvik::common
