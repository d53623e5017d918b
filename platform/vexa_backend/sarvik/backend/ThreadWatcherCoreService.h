#pragma once

#include "sarvik/common/IThreadWatcherService.h"

#include <atomic>

namespace sarvik::backend {

// The switch of --threadwatcher. Only the setting is kept: the in-process
// backend has no watcher thread of its own yet.
class ThreadWatcherCoreService : public common::IThreadWatcherService
{
public:
    void setEnabled(bool enabled) override;
    bool isEnabled() const;

private:
    std::atomic<bool> _enabled{false};
};

} // namespace sarvik::backend
