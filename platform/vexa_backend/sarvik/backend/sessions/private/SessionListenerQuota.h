#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <mutex>

namespace sarvik::backend {

// How many change listeners each session holds, against a bound read at
// every new one: a listener costs memory and a predicate test per commit for
// as long as it lives.
class SessionListenerQuota
{
public:
    // The bound; without one, sessions are not bounded.
    using Bound = std::function<int()>;

    explicit SessionListenerQuota(Bound bound);

    // Counts a new listener of the session (its token; an empty one, the
    // backend's own listening, is not counted). Throws AccessDeniedException
    // "Too many listeners: a session may hold at most N" when the session
    // holds that many already.
    void take(const QString& session);
    // The listener has ended.
    void release(const QString& session);

private:
    const Bound _bound;
    std::mutex _mutex;
    QHash<QString, int> _held;
};

} // namespace sarvik::backend
