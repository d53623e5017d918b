#include "monitoring/private/MonitoringEventFeed.h"

#include "dialogs/DockableWidgetBase.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/dto/EventProjection.h"

#include <QTimer>

namespace sarvik::client::core {

namespace {

constexpr int NewestMark = -1;

} // namespace

MonitoringEventFeed::MonitoringEventFeed(DockableWidgetBase& dock, Services services)
    : dock(dock), services(std::move(services))
{
}

MonitoringEventFeed::~MonitoringEventFeed() = default;

void MonitoringEventFeed::announced(const QList<int>& eventIds)
{
    if (running || !listening) {
        keep(eventIds);
        return;
    }
    if (!held)
        refresh(eventIds);
}

void MonitoringEventFeed::listen()
{
    listening = true;
    if (!pending.isEmpty())
        announced(takePending());
}

void MonitoringEventFeed::setHeld(bool value)
{
    held = value;
}

void MonitoringEventFeed::reload(const Query& read)
{
    newest.outdate();
    if (running)
        running->cancel();
    sinceReload = Rows();
    read->onFinished(&dock, [this, ticket = newest.current()](Rows rows) {
        if (!ticket.isNewest())
            return;
        services.take(rows, true);
        if (sinceReload && !sinceReload->isEmpty())
            services.take(*sinceReload, false);
        sinceReload.reset();
    });
    read->onEnded(&dock, [this, ticket = newest.current()](std::shared_ptr<qorb::common::AsyncTask>, bool finished) {
        if (!finished && ticket.isNewest())
            sinceReload.reset();
    });
}

void MonitoringEventFeed::refresh(const QList<int>& eventIds)
{
    const Query query = services.ask(eventIds);
    running = query;
    query->onFinished(&dock, [this, ticket = newest.current()](Rows rows) {
        if (!ticket.isNewest())
            return;
        services.take(rows, false);
        if (sinceReload)
            *sinceReload << rows;
    });
    // Told as it ends: a copy held by its own handler would keep a refresh that never ends alive for ever.
    query->onEnded(&dock, [this](std::shared_ptr<qorb::common::AsyncTask> ended, bool) { refreshEnded(ended); });
    query->runManaged(&dock);
}

void MonitoringEventFeed::refreshEnded(const std::shared_ptr<qorb::common::AsyncTask>& ended)
{
    if (running != ended)
        return;
    running.reset();
    if (!pending.isEmpty())
        QTimer::singleShot(0, &dock, [this, ids = takePending()] { announced(ids); });
}

QList<int> MonitoringEventFeed::takePending()
{
    const QList<int> ids = pending.contains(NewestMark) ? QList<int>() : pending.values();
    pending.clear();
    return ids;
}

void MonitoringEventFeed::keep(const QList<int>& eventIds)
{
    if (eventIds.isEmpty())
        pending.insert(NewestMark);
    for (const int id : eventIds)
        pending.insert(id);
}

} // namespace sarvik::client::core
