/*
 * Takes a write lock through the lock store when the guard is built, renews it from a background
 * thread, and gives it up on destruction. The constructor reads the clock, acquires, then starts
 * the thread; the destructor stops the thread before releasing. The two sides coordinate through
 * the released flag, kept under the mutex, and a condition variable that cuts the thread's wait
 * short.
 */
#include "sarvik/backend/store/RunGuard.h"

#include "sarvik/backend/store/BackendCoreLogging.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"

#include <QLoggingCategory>
#include <QThread>
#include <QUuid>

#include <chrono>

namespace sarvik::backend {

namespace {

// Real time between looks at the locks' clock, which tests may move fast.
constexpr auto LookInterval = std::chrono::milliseconds(250);
// Renewed well before the lock would expire.
constexpr qint64 RenewAfterMs = ResourceLockStore::ExpirySeconds * 1000 / 4;

} // namespace

RunGuard::RunGuard(StoreEntityService& store, const common::LockableResource& resource, const QString& startedBy,
                   const QString& refusal)
    : _store(store), _locks(store.connections(), store.transactions(), [&store] { return store.now(); }),
      _lock{{resource, common::ResourceLockType::Write}},
      // A token of the run's own: the same session starting twice is refused too.
      _holder{QStringLiteral("run:") + QUuid::createUuid().toString(QUuid::WithoutBraces), startedBy}
{
    // Read before acquiring, so the lock's age is counted from slightly early rather than late,
    // and a slow acquire cannot delay the first renewal.
    const qint64 acquired = store.now().toMSecsSinceEpoch();
    if (!_locks.acquire(_lock, _holder)) {
        const QStringList names = _locks.conflictingNames(_lock, _holder);
        const QString text = names.isEmpty()
            ? refusal
            : refusal + QStringLiteral(" It was started by %1.").arg(names.join(QStringLiteral(", ")));
        throw common::APIException(common::APIException::InvalidOperation, text);
    }
    _renewer.reset(QThread::create([this, acquired] { renewUntilReleased(acquired); }));
    _renewer->start();
}

RunGuard::~RunGuard()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _released = true;
    }
    _wake.notify_all();
    // Joined before the release; a renewal still running could otherwise take the lock again after
    // it was given up.
    _renewer->wait();
    try {
        _locks.release(_lock, _holder);
    } catch (const std::exception& e) {
        // The row then expires on its own.
        qCWarning(lcVexaBackendCore) << "A run's guard was not released:" << e.what();
    }
}

void RunGuard::renewUntilReleased(qint64 renewed)
{
    std::unique_lock<std::mutex> lock(_mutex);
    while (!_wake.wait_for(lock, LookInterval, [this] { return _released; })) {
        const qint64 now = _store.now().toMSecsSinceEpoch();
        if (now - renewed < RenewAfterMs)
            continue;
        // The database call runs without the mutex, so the destructor can set the flag meanwhile;
        // the next wait sees it at once.
        lock.unlock();
        try {
            if (!_locks.renew(_lock, _holder))
                qCWarning(lcVexaBackendCore) << "A run's guard was taken by another run meanwhile.";
        } catch (const std::exception& e) {
            qCWarning(lcVexaBackendCore) << "A run's guard was not renewed:" << e.what();
        }
        // Moved on after a failure too, so tries stay about 30 s apart (120 * 1000 / 4 = 30000
        // ms), leaving further tries before a 120 s lock expires.
        renewed = now;
        lock.lock();
    }
}

} // namespace sarvik::backend
