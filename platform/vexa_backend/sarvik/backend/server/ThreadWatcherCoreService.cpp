/*
 * Answers the thread watcher switch with a log line alone: no state is kept and no thread started.
 */
#include "sarvik/backend/server/ThreadWatcherCoreService.h"

#include "sarvik/backend/BackendLogging.h"

#include <QDebug>

namespace sarvik::backend {

void ThreadWatcherCoreService::setEnabled(bool enabled)
{
    qCInfo(lcVexaBackend) << "Thread watcher" << (enabled ? "enabled" : "disabled")
                          << "(nothing is watched in-process).";
}

} // namespace sarvik::backend
