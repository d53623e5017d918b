#pragma once

#include "sarvik/common/IThreadWatcherService.h"

namespace sarvik::backend {

// The switch of --threadwatcher. The in-process backend has no watcher thread
// of its own yet, so switching only says so in the log.
class ThreadWatcherCoreService : public common::IThreadWatcherService
{
public:
    void setEnabled(bool enabled) override;
};

} // namespace sarvik::backend
