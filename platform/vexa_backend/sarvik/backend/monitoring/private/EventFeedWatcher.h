#pragma once

#include "qorb/common/DelegateConnection.h"

#include <QList>
#include <QSet>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace sarvik::backend {

class ChangeFeed;
struct ChangeRecord;

// Events that other workstations store on the shared database reach this
// one's listeners too: the change feed tells of the events they persisted,
// and those not announced here already are announced.
class EventFeedWatcher
{
public:
    using Announce = std::function<void(const QList<int>& eventIds)>;
    // How many announced ids are remembered.
    static constexpr int Remembered = 10000;

    EventFeedWatcher(ChangeFeed& feed, Announce announce);
    ~EventFeedWatcher();
    EventFeedWatcher(const EventFeedWatcher&) = delete;
    EventFeedWatcher& operator=(const EventFeedWatcher&) = delete;

    // Of the ids, those still to announce: each id is announced once, here
    // or by the feed, whichever comes first. Safe from any thread.
    QList<int> claim(const QList<int>& eventIds);

private:
    struct State
    {
        std::mutex lock;
        QSet<int> seen;
        std::deque<int> order; // oldest first, to forget
        Announce announce;

        QList<int> claim(const QList<int>& eventIds);
        void follow(const QList<ChangeRecord>& commit);
    };

    std::shared_ptr<State> _state;
    qorb::common::DelegateConnection _followed;
};

} // namespace sarvik::backend
