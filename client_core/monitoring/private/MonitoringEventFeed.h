#pragma once

#include "ui/NewestAnswer.h"

#include <QList>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

namespace qorb::common {
class AsyncTask;
template <typename T>
class AsyncFunction;
} // namespace qorb::common

namespace sarvik::common {
struct EventProjection;
}

namespace sarvik::client {
class DockableWidgetBase;
}

namespace sarvik::client::core {

// What the monitoring dock lists as events are announced: one refresh of the announced ids at a time, the ids
// announced meanwhile (or before the dock listens) asked by the next one; and the reloads, whose answer replaces the
// rows. A reload's read may end before events it does not hold are announced and refreshed: what those refreshes
// brought is kept after its answer. Only the newest reload's answer is taken, and refreshes asked before it are not.
// Main thread only.
class MonitoringEventFeed
{
public:
    using Rows = QList<common::EventProjection>;
    using Query = std::shared_ptr<qorb::common::AsyncFunction<Rows>>;
    struct Services
    {
        // The query of these events; none asks for the newest.
        std::function<Query(const QList<int>& eventIds)> ask;
        // The rows into the list, in place of its rows or merged into them.
        std::function<void(const Rows& rows, bool replace)> take;
    };

    // The dock runs the refreshes and bounds the continuations; it outlives this.
    MonitoringEventFeed(DockableWidgetBase& dock, Services services);
    ~MonitoringEventFeed();
    MonitoringEventFeed(const MonitoringEventFeed&) = delete;
    MonitoringEventFeed& operator=(const MonitoringEventFeed&) = delete;

    // New events of these ids (none: the newest may have changed).
    void announced(const QList<int>& eventIds);
    // The list is built: what was announced before is asked now.
    void listen();
    // While held (the operator paused the list) announcements are dropped.
    void setHeld(bool held);
    // The reload's read of the newest events: its answer replaces the rows.
    void reload(const Query& read);

private:
    void refresh(const QList<int>& eventIds);
    void refreshEnded(const std::shared_ptr<qorb::common::AsyncTask>& ended);
    void keep(const QList<int>& eventIds);
    // What was kept, for one refresh.
    QList<int> takePending();

    DockableWidgetBase& dock;
    const Services services;
    bool listening = false;
    bool held = false;
    std::shared_ptr<qorb::common::AsyncTask> running;
    // Announced while a refresh ran or before the list listened; -1 for the newest.
    QSet<int> pending;
    // What refreshes brought since the newest reload was asked, while its answer is awaited.
    std::optional<Rows> sinceReload;
    // Outdated by every reload.
    NewestAnswer newest;
};

} // namespace sarvik::client::core
