/*
 * Counts the listeners of each session token and refuses another once the bound is reached. Every
 * take that returns needs one release with the same token; one that throws has counted nothing.
 */
#include "sarvik/backend/sessions/private/SessionListenerQuota.h"

#include "sarvik/common/AccessDeniedException.h"

namespace sarvik::backend {

SessionListenerQuota::SessionListenerQuota(Bound bound) : _bound(std::move(bound)) {}

void SessionListenerQuota::take(const QString& session)
{
    if (session.isEmpty())
        return;
    // Read before the lock: the bound is a stored setting.
    const int bound = _bound ? _bound() : -1;
    std::lock_guard<std::mutex> lock(_mutex);
    int& held = _held[session];
    if (bound >= 0 && held >= bound) {
        // With a bound of 0 the lookup above has just created this entry; removing it keeps
        // refused sessions out of the table.
        if (held == 0)
            _held.remove(session);
        throw common::AccessDeniedException(
            QStringLiteral("Too many listeners: a session may hold at most %1").arg(bound));
    }
    ++held;
}

void SessionListenerQuota::release(const QString& session)
{
    if (session.isEmpty())
        return;
    std::lock_guard<std::mutex> lock(_mutex);
    const auto found = _held.find(session);
    if (found != _held.end() && --found.value() <= 0)
        _held.erase(found);
}

} // namespace sarvik::backend
