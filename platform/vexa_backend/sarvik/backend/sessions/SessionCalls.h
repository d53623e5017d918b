#pragma once

#include "sarvik/backend/store/CancellableWrites.h"

#include <QDeadlineTimer>
#include <QString>

#include <memory>

namespace sarvik::backend {

// The running calls of the operators' sessions, each with its writes (CancellableWrites), so that a session's
// log-out gives up what the session still writes.
class SessionCalls
{
public:
    // Makes the writes the calling thread's call for the scope's life, among the running calls of the session (its
    // token; none for a call that carries its own proof); an outer call stays the thread's, and the session's.
    class Scope
    {
    public:
        Scope(std::shared_ptr<CancellableWrites> writes, const QString& sessionToken);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const CancellableWrites::Scope _threadsCall;
        CancellableWrites* _listed = nullptr;
    };

    // Gives up the running calls of the session but the calling thread's own, then waits until none of them still
    // commits or the deadline has passed: false when one may still store.
    static bool giveUpAllOf(const QString& sessionToken, QDeadlineTimer deadline);
};

} // namespace sarvik::backend
