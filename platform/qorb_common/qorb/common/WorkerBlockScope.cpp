/*
 * Lends a pool worker's slot during a blocking wait, guided by two thread-local values: the
 * worker's pool and the number of open scopes.
 */
#include "qorb/common/WorkerBlockScope.h"

#include <QThreadPool>

namespace qorb::common {

namespace {
thread_local QThreadPool* workerPool = nullptr;
thread_local int blockDepth = 0;
} // namespace

WorkerBlockScope::WorkerBlockScope()
{
    // Only the outermost scope lends. A second, nested one finds the depth at 1 and leaves
    // _lentPool null, so its destructor takes nothing back.
    if (workerPool && blockDepth++ == 0) {
        _lentPool = workerPool;
        _lentPool->releaseThread();
    }
}

WorkerBlockScope::~WorkerBlockScope()
{
    if (!workerPool)
        return;
    --blockDepth;
    if (_lentPool)
        _lentPool->reserveThread();
}

void WorkerBlockScope::markWorkerThread(QThreadPool* pool)
{
    workerPool = pool;
}

QThreadPool* WorkerBlockScope::currentPool()
{
    return workerPool;
}

} // namespace qorb::common
