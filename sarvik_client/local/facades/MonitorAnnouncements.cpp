#include "local/facades/MonitorAnnouncements.h"

#include "sarvik/common/details/IMonitorAPIServiceMeta.h"

#include <QScopeGuard>

#include <utility>

namespace sarvik::local {

using Meta = common::details::IMonitorAPIServiceMeta;

MonitorAnnouncements::MonitorAnnouncements(const Meta& from, Meta& to) : _to(to)
{
    Q_ASSERT(thread() == to.thread());
    QObject::disconnect(&from, &Meta::eventsReceived, &to, &Meta::eventsReceived);
    QObject::disconnect(&from, &Meta::collectingEventsChanged, &to, &Meta::collectingEventsChanged);
    // Queued from the backend's threads (at once from the window's own): each is only taken in.
    connect(&from, &Meta::eventsReceived, this, &MonitorAnnouncements::take);
    connect(&from, &Meta::collectingEventsChanged, this, &MonitorAnnouncements::takeProgress);
}

MonitorAnnouncements::~MonitorAnnouncements() = default;

// Empty ids (the newest may have changed) are a slice of their own too.
void MonitorAnnouncements::take(const QList<int>& eventIds, const QList<int>& otherIds, bool flag)
{
    for (int at = 0; at == 0 || at < eventIds.size(); at += SliceIds)
        _slices.push_back({eventIds.mid(at, SliceIds), at == 0 ? otherIds : QList<int>(), flag});
    if (!std::exchange(_slicePosted, true))
        QMetaObject::invokeMethod(this, &MonitorAnnouncements::tellSlice, Qt::QueuedConnection);
}

void MonitorAnnouncements::tellSlice()
{
    _slicePosted = false;
    if (_slices.empty())
        return;
    const Slice slice = std::move(_slices.front());
    _slices.pop_front();
    // Posted after what the receivers post as they hear it, however they end.
    const auto next = qScopeGuard([this] {
        if (!_slices.empty() && !std::exchange(_slicePosted, true))
            QMetaObject::invokeMethod(this, &MonitorAnnouncements::tellSlice, Qt::QueuedConnection);
    });
    emit _to.eventsReceived(slice.eventIds, slice.otherIds, slice.flag);
}

void MonitorAnnouncements::takeProgress(int total, int received)
{
    const bool posted = _progress.has_value();
    _progress = qMakePair(total, received);
    if (!posted)
        QMetaObject::invokeMethod(this, &MonitorAnnouncements::tellProgress, Qt::QueuedConnection);
}

void MonitorAnnouncements::tellProgress()
{
    if (const auto progress = std::exchange(_progress, std::nullopt))
        emit _to.collectingEventsChanged(progress->first, progress->second);
}

} // namespace sarvik::local
