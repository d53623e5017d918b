#include "sarvik/backend/ThreadWatcherCoreService.h"

#include <QDebug>

namespace sarvik::backend {

void ThreadWatcherCoreService::setEnabled(bool enabled)
{
    _enabled = enabled;
    qInfo() << "Thread watcher" << (enabled ? "enabled." : "disabled.");
}

bool ThreadWatcherCoreService::isEnabled() const
{
    return _enabled;
}

} // namespace sarvik::backend
