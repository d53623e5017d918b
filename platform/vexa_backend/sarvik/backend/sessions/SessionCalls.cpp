/*
 * Keeps a process-wide list of the calls running for sessions, guarded by one mutex. A Scope lists
 * its call on construction and removes it on destruction. giveUpAllOf() copies the session's
 * entries under the mutex, then asks each call to give up and waits for those that are already
 * committing.
 */
#include "sarvik/backend/sessions/SessionCalls.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace sarvik::backend {

namespace {

struct RunningCall
{
    // Only compared, to find the entry again; the call itself is reached through the weak pointer,
    // which does not keep it alive.
    CancellableWrites* writes;
    std::weak_ptr<CancellableWrites> alive;
    QString sessionToken;
};

std::mutex& runningMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<RunningCall>& runningCalls()
{
    static std::vector<RunningCall> calls;
    return calls;
}

// Returns owning pointers so that the caller can wait on the calls without the mutex, which ending
// scopes need to remove their entries.
std::vector<std::shared_ptr<CancellableWrites>> runningOf(const QString& sessionToken)
{
    std::vector<std::shared_ptr<CancellableWrites>> calls;
    const std::lock_guard<std::mutex> lock(runningMutex());
    for (const RunningCall& call : runningCalls()) {
        // The thread's own call is left out, or a log-out would give up its own writes.
        if (call.sessionToken != sessionToken || call.writes == CancellableWrites::current())
            continue;
        if (auto alive = call.alive.lock())
            calls.push_back(std::move(alive));
    }
    return calls;
}

} // namespace

SessionCalls::Scope::Scope(std::shared_ptr<CancellableWrites> writes, const QString& sessionToken)
    : _threadsCall(writes)
{
    // A nested scope is not listed, as the outer one already stands for the thread's call; _listed
    // stays null and the destructor has nothing to remove.
    if (!_threadsCall.madeThreadsCall() || sessionToken.isEmpty())
        return;
    _listed = writes.get();
    const std::lock_guard<std::mutex> lock(runningMutex());
    runningCalls().push_back({_listed, writes, sessionToken});
}

SessionCalls::Scope::~Scope()
{
    if (!_listed)
        return;
    const std::lock_guard<std::mutex> lock(runningMutex());
    auto& calls = runningCalls();
    calls.erase(
        std::remove_if(calls.begin(), calls.end(), [this](const RunningCall& call) { return call.writes == _listed; }),
        calls.end());
}

bool SessionCalls::giveUpAllOf(const QString& sessionToken, QDeadlineTimer deadline)
{
    if (sessionToken.isEmpty())
        return true;
    bool settled = true;
    for (const auto& call : runningOf(sessionToken)) {
        if (!call->giveUp())
            settled = call->awaitCommits(deadline) && settled;
    }
    return settled;
}

} // namespace sarvik::backend
