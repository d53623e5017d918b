#pragma once

#include <QList>
#include <QObject>
#include <QPair>

#include <deque>
#include <optional>

namespace sarvik::common::details {
class IMonitorAPIServiceMeta;
}

namespace sarvik::local {

// The monitoring's news of stored events and of the collections' progress, as
// the window's thread hears them. The backend's threads tell them as they
// store, a batch at a time; a window that waited for its turn (a busy
// machine, a long outage's collection) would otherwise take hundreds of them
// in one turn. Here they are taken in as they come and told on, in the order
// they came, one slice of at most SliceIds ids a turn of the window's loop;
// of the progress only the latest, once a turn. Lives on the thread of the
// facade's signals, the window's.
class MonitorAnnouncements : public QObject
{
    Q_OBJECT

public:
    static constexpr int SliceIds = 50;

    // Tells to what the core service tells of these two signals, in place of
    // their plain forwarding.
    MonitorAnnouncements(const common::details::IMonitorAPIServiceMeta& from,
                         common::details::IMonitorAPIServiceMeta& to);
    ~MonitorAnnouncements() override;
    MonitorAnnouncements(const MonitorAnnouncements&) = delete;
    MonitorAnnouncements& operator=(const MonitorAnnouncements&) = delete;

private:
    struct Slice
    {
        QList<int> eventIds;
        QList<int> otherIds;
        bool flag = false;
    };

    void take(const QList<int>& eventIds, const QList<int>& otherIds, bool flag);
    void takeProgress(int total, int received);
    void tellSlice();
    void tellProgress();

    common::details::IMonitorAPIServiceMeta& _to;
    std::deque<Slice> _slices;
    bool _slicePosted = false;
    std::optional<QPair<int, int>> _progress;
};

} // namespace sarvik::local
