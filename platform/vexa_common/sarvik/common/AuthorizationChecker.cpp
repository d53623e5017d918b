/*
 * Decides whether a caller may make a call: it first establishes the operator of the session, then
 * fetches that operator's privileges and puts them to the rule. A refusal leaves as an
 * AccessDeniedException, so check never returns false. The session look-up can be replaced while
 * checks run and is guarded by the mutex; the privilege look-up is set at construction and read
 * without it.
 */
#include "sarvik/common/AuthorizationChecker.h"

#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/AuthorizationRule.h"
#include "sarvik/common/CommonLogging.h"
#include "sarvik/common/WritesGivenUpException.h"
#include "sarvik/common/dto/CallerContext.h"

#include <QDebug>
#include <QMutexLocker>

namespace sarvik::common {

namespace {

[[noreturn]] void refuse(const char* text)
{
    throw AccessDeniedException(QString::fromLatin1(text));
}

} // namespace

AuthorizationChecker::AuthorizationChecker(PrivilegeLookup lookup, SessionLookup sessions)
    : _lookup(std::move(lookup)), _sessions(std::move(sessions))
{
}

void AuthorizationChecker::setSessionLookup(SessionLookup sessions)
{
    QMutexLocker lock(&_mutex);
    // After the swap the parameter holds the old function, which is destroyed only once the lock
    // has been released.
    _sessions.swap(sessions);
}

AuthorizationChecker::SessionLookup AuthorizationChecker::sessionLookup() const
{
    QMutexLocker lock(&_mutex);
    return _sessions;
}

bool AuthorizationChecker::check(const CallerContext& context, const AuthorizationRule& rule) const
{
    // The privileges are those of the session's operator: the name in the
    // context is not trusted.
    std::optional<QString> userName;
    if (rule.needsSession()) {
        userName = sessionOperator(context);
        if (!userName)
            refuse(AccessDeniedException::AuthenticationRequired);
    }
    if (!rule.needsPrivileges())
        return true;
    const auto privileges = lookUp(userName.value_or(context.userName));
    if (!privileges)
        refuse(AccessDeniedException::UnableToAuthorize);
    if (!rule.isGrantedBy(*privileges))
        refuse(AccessDeniedException::AccessDenied);
    return true;
}

std::optional<QString> AuthorizationChecker::sessionOperator(const CallerContext& context) const
{
    if (!context.isValidNow() || context.userName.isEmpty())
        return std::nullopt;
    // Works on a copy, so the mutex is not held during the look-up and a replacement need not wait
    // for it.
    const SessionLookup sessions = sessionLookup();
    if (!sessions)
        return context.userName;
    try {
        const auto userName = sessions(context);
        // An empty name counts as no session, which check reports as "Authentication required",
        // unlike a failed look-up.
        return userName && !userName->isEmpty() ? userName : std::nullopt;
    } catch (const WritesGivenUpException&) {
        throw; // the call's cause: no look-up failed
    } catch (const std::exception& e) {
        qCWarning(lcVexaCommon) << "The session of a caller could not be looked up:" << e.what();
    }
    // Reached only after a logged failure; refuse does not return, so no value is needed.
    refuse(AccessDeniedException::UnableToAuthorize);
}

std::optional<PrivilegeSet> AuthorizationChecker::lookUp(const QString& userName) const
{
    if (!_lookup)
        return std::nullopt;
    try {
        return _lookup(userName);
    } catch (const WritesGivenUpException&) {
        // Passed on unchanged, because an empty result would reach the caller as "Unable to
        // authorize".
        throw;
    } catch (const std::exception& e) {
        qCWarning(lcVexaCommon) << "Privileges of an operator could not be read:" << e.what();
        return std::nullopt;
    }
}

} // namespace sarvik::common
