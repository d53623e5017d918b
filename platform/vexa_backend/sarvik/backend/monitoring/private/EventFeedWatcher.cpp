/*
 * Announces events stored by other workstations, each fresh id once. Remote commits from the feed
 * run through State::follow, which picks out persisted events and passes their ids to the same
 * claim that local callers use, so whichever side claims an id first announces it.
 */
#include "sarvik/backend/monitoring/private/EventFeedWatcher.h"

#include "sarvik/backend/store/changes/ChangeFeed.h"
#include "sarvik/backend/store/changes/ChangeLog.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/ModelDescriptors.h"

namespace sarvik::backend {

EventFeedWatcher::EventFeedWatcher(ChangeFeed& feed, Announce announce) : _state(std::make_shared<State>())
{
    _state->announce = std::move(announce);
    // The handler holds the state, not the watcher, so a call still running during destruction
    // keeps its data. The announce function is set first because a commit may arrive at once.
    _followed = feed.onRemoteCommit([state = _state](const QList<ChangeRecord>& commit) { state->follow(commit); });
}

EventFeedWatcher::~EventFeedWatcher()
{
    _followed.disconnect();
}

QList<int> EventFeedWatcher::claim(const QList<int>& eventIds)
{
    return _state->claim(eventIds);
}

QList<int> EventFeedWatcher::State::claim(const QList<int>& eventIds)
{
    const std::lock_guard<std::mutex> guard(lock);
    QList<int> claimed;
    for (const int id : eventIds) {
        if (seen.contains(id))
            continue;
        seen.insert(id);
        order.push_back(id);
        claimed << id;
    }
    // Trimming follows claiming: with 10000 ids remembered, three new ones push out the three
    // oldest, which could then be claimed again.
    while (order.size() > std::size_t(Remembered)) {
        seen.remove(order.front());
        order.pop_front();
    }
    return claimed;
}

void EventFeedWatcher::State::follow(const QList<ChangeRecord>& commit)
{
    const auto model = db::ModelDescriptors::getLatestModelDescriptor();
    QList<int> stored;
    for (const ChangeRecord& record : commit) {
        const auto* descriptor = model->entityByTypeId(record.type);
        if (record.family == ChangeLog::EntityFamily && (record.kind & EntitySignalHub::Persisted) && descriptor
            && descriptor->isA(int(db::EntityType::Event)))
            stored << record.ids;
    }
    const QList<int> fresh = claim(stored);
    // claim has released the lock by now, so announce may itself call claim without deadlock.
    if (!fresh.isEmpty())
        announce(fresh);
}

} // namespace sarvik::backend
