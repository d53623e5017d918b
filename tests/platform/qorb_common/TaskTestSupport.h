#pragma once

#include "qorb/common/AsyncTaskService.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QStringList>

#include <memory>

namespace qorb::common::testing {

inline std::shared_ptr<AsyncTaskService> makeService(int maxThreads = 0)
{
    auto service = std::make_shared<AsyncTaskService>();
    if (maxThreads > 0)
        service->setMaxThreadCount(maxThreads);
    return service;
}

// Thread-safe log of what happened, in order.
class Recorder
{
public:
    void add(const QString& entry)
    {
        QMutexLocker lock(&_mutex);
        _entries.append(entry);
    }

    QStringList entries() const
    {
        QMutexLocker lock(&_mutex);
        return _entries;
    }

private:
    mutable QMutex _mutex;
    QStringList _entries;
};

// Lets a test hold task bodies until it opens the gate.
class Gate
{
public:
    ~Gate() { open(); }
    // Waits up to ten seconds so that a broken test cannot hang the suite.
    bool pass() { return _semaphore.tryAcquire(1, 10000); }
    void open() { _semaphore.release(1 << 20); }

private:
    QSemaphore _semaphore;
};

} // namespace qorb::common::testing
