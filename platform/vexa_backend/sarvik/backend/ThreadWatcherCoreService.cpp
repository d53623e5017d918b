#include "sarvik/backend/ThreadWatcherCoreService.h"

#include <QDebug>

namespace sarvik::backend {

void ThreadWatcherCoreService::setEnabled(bool enabled)
{
    qInfo() << "Thread watcher" << (enabled ? "enabled" : "disabled") << "(nothing is watched in-process).";
}

} // namespace sarvik::backend
