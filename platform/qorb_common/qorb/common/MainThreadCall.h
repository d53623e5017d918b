#pragma once

#include <QEvent>

namespace qorb::common {

// A unit of work posted to the task service's main-thread dispatcher. One
// posted event per delivery keeps the hot path to a single allocation.
class MainThreadCall : public QEvent
{
public:
    MainThreadCall();
    ~MainThreadCall() override;

    virtual void run() = 0;

    static QEvent::Type eventType();
};

} // namespace qorb::common
