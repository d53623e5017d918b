#pragma once

#include "vexa_backend_core_export.h"

#include "sarvik/backend/store/ResourceLockStore.h"

#include <condition_variable>
#include <memory>
#include <mutex>

class QThread;

namespace sarvik::backend {

class StoreEntityService;

// One run at a time on the whole database, whichever process starts it: a
// write lock on a guard resource in the lock table, held for the guard's
// lifetime and renewed by a thread of its own as the locks' clock moves. A
// process that dies leaves a row that expires as any lock does.
class VEXA_BACKEND_CORE_EXPORT RunGuard
{
public:
    // Throws APIException(InvalidOperation) with the refusal when another
    // run holds the guard, followed by "It was started by <name>." when the
    // holder is still known.
    RunGuard(StoreEntityService& store, const common::LockableResource& resource, const QString& startedBy,
             const QString& refusal);
    ~RunGuard();
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

private:
    // renewed: when the lock was last taken, by the locks' clock.
    void renewUntilReleased(qint64 renewed);

    StoreEntityService& _store;
    ResourceLockStore _locks;
    const ResourceLockStore::LockMap _lock;
    const ResourceLockStore::Holder _holder;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _released = false;
    std::unique_ptr<QThread> _renewer;
};

} // namespace sarvik::backend
