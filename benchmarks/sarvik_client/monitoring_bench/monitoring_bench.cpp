// The monitoring dock under a burst of live events, on SQLite through the
// facades. 10,000 card decisions, ten every 10 ms for 10 s, are stored by a
// thread of their own and announced through eventsReceived, as the backend
// does with what its controllers decide. Ours: the program's monitoring page
// and its dock (MonitoringWidgetVexa), refreshing as it does. The baseline:
// a plain ring of the newest 100 rows that asks getLastEvents once per
// announcement. Both must end on the same newest 100 event ids. Printed: the
// events per second each side showed, the mean time from an announcement to
// its newest event shown, and the longest stall of a 10 ms timer on the main
// thread; the ratio compares the mean times.
#include "BenchTiming.h"
#include "ProgramScreens.h"
#include "RingTableModel.h"
#include "ScreenFixture.h"

#include "injection/InjectorHelper.h"
#include "models/MonitoringTableModel.h"
#include "monitor/MonitoringPageVexa.h"
#include "monitor/MonitoringWidgetVexa.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IMonitoringPageVexa.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/User.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <optional>
#include <vector>

using namespace sarvik;
using Event = common::EventProjection;

namespace {

constexpr int Batches = 1000;
constexpr int BatchSize = 10;
constexpr int BatchIntervalMs = 10;
constexpr int TickMs = 10;
constexpr int RowLimit = 100;
constexpr int Doors = 8;
constexpr int Users = 500;
constexpr int CatchUpMs = 60000;

// When each announcement was made, by the id of its newest event; written by
// the feeder, read on the main thread. A later batch holds only larger ids.
class Announcements
{
public:
    void add(int newestId, qint64 ns)
    {
        QMutexLocker lock(&_mutex);
        _made.push_back({newestId, ns});
    }
    // Called on the main thread whenever a side shows a newest id: every
    // announcement up to it is shown now.
    struct Side
    {
        size_t next = 0;
        double totalMs = 0;
        int shown = 0;
        qint64 lastShownNs = 0;
    };
    void shown(Side& side, int newestId, qint64 now)
    {
        QMutexLocker lock(&_mutex);
        while (side.next < _made.size() && _made[side.next].newestId <= newestId) {
            side.totalMs += double(now - _made[side.next].ns) / 1e6;
            ++side.shown;
            ++side.next;
            side.lastShownNs = now;
        }
    }
    int count()
    {
        QMutexLocker lock(&_mutex);
        return int(_made.size());
    }
    int lastId()
    {
        QMutexLocker lock(&_mutex);
        return _made.empty() ? 0 : _made.back().newestId;
    }

private:
    struct Made
    {
        int newestId;
        qint64 ns;
    };
    QMutex _mutex;
    std::vector<Made> _made;
};

// Stores the decisions batch by batch on its own time line, each batch in one
// transaction, and announces it through the backend's monitor service.
class Feeder : public QThread
{
public:
    Feeder(backend::StoreEntityService& store, common::details::IMonitorAPIServiceMeta* backendMeta, QList<int> doors,
           QList<int> users, int acu, const QElapsedTimer& clock, Announcements& announcements)
        : store(store), meta(backendMeta), doors(std::move(doors)), users(std::move(users)), acu(acu), clock(clock),
          announcements(announcements)
    {
    }

    std::atomic<bool> failed{false};

protected:
    void run() override
    {
        const QDateTime start = QDateTime::currentDateTime();
        const qint64 begin = clock.nsecsElapsed();
        int serial = 0;
        for (int batch = 0; batch < Batches; ++batch) {
            const qint64 due = begin + qint64(batch) * BatchIntervalMs * 1000000;
            const qint64 wait = due - clock.nsecsElapsed();
            if (wait > 0)
                QThread::usleep(unsigned(wait / 1000));
            auto set = std::make_shared<common::DataSet>();
            QList<std::shared_ptr<db::Event>> events;
            for (int i = 0; i < BatchSize; ++i, ++serial) {
                auto event = std::static_pointer_cast<db::Event>(store.create(db::EntityType::Event));
                const bool granted = serial % 7 != 0;
                event->setCode(granted ? db::EventCode::AccessGranted : db::EventCode::RefusedNoRight);
                event->setDeviceType(db::EventDeviceType::Reader);
                event->setAcuId(acu);
                event->setDoorId(doors.at(serial % doors.size()));
                event->setUserId(users.at((serial * 31) % users.size()));
                event->setCardNumber(QString::number(100000 + serial));
                event->setTime(start.addMSecs(serial));
                event->setReceivedTime(event->getTime());
                set->addEntities({event}, common::DataSet::createdTag + event->getTypeName());
                events << event;
            }
            try {
                store.persistDataSet(set);
            } catch (const std::exception& error) {
                std::fprintf(stderr, "monitoring_bench: storing failed: %s\n", error.what());
                failed = true;
                return;
            }
            QList<int> ids;
            for (const auto& event : events)
                ids << event->getId();
            // The batch's newest by time; its ids come in no order of time.
            announcements.add(events.last()->getId(), clock.nsecsElapsed());
            emit meta->eventsReceived(ids, {}, false);
        }
    }

private:
    backend::StoreEntityService& store;
    common::details::IMonitorAPIServiceMeta* meta;
    const QList<int> doors;
    const QList<int> users;
    const int acu;
    const QElapsedTimer& clock;
    Announcements& announcements;
};

// The baseline: one getLastEvents per announcement into a plain ring. The
// queries run side by side; their rows go in in the order of the
// announcements, so that an answer that comes late does not push older
// rows on top.
class RingSide : public QObject
{
public:
    RingSide(std::shared_ptr<common::IMonitorAPIService> monitor, common::CallerContext context,
             const QElapsedTimer& clock, Announcements& announcements)
        : monitor(std::move(monitor)), context(std::move(context)), clock(clock), announcements(announcements)
    {
        connect(this->monitor->getMeta(), &common::details::IMonitorAPIServiceMeta::eventsReceived, this,
                [this](const QList<int>& ids) { ask(ids); });
    }

    bench::RingTableModel<RowLimit> ring;
    Announcements::Side side;
    int failures = 0;

private:
    void ask(const QList<int>& ids)
    {
        const int sequence = asked++;
        const auto task = monitor->getLastEvents(std::nullopt, context, ids, true, {}, {}, {}, {}, {}, {},
                                                 std::make_optional(qMakePair(RowLimit, 0)));
        task->onFinished(this, [this, sequence](QList<Event> rows) { answered.insert(sequence, rows); });
        task->onEnded(this, [this, sequence](std::shared_ptr<qorb::common::AsyncTask> ended, bool) {
            if (!ended->isFinished()) {
                ++failures;
                answered.insert(sequence, {});
            }
            applyInOrder();
        });
        task->runUnmanaged();
    }

    void applyInOrder()
    {
        while (answered.contains(applied)) {
            QList<Event> rows = answered.take(applied++);
            if (rows.isEmpty())
                continue;
            std::reverse(rows.begin(), rows.end());
            ring.push(rows);
            announcements.shown(side, ring.at(0).eventId, clock.nsecsElapsed());
        }
    }

    std::shared_ptr<common::IMonitorAPIService> monitor;
    const common::CallerContext context;
    const QElapsedTimer& clock;
    Announcements& announcements;
    int asked = 0;
    int applied = 0;
    QMap<int, QList<Event>> answered;
};

struct Figures
{
    double oursMeanMs = 0, ringMeanMs = 0;
    double oursPerSecond = 0, ringPerSecond = 0;
    double stallMs = 0;
    int events = 0;
};

QString monitoringKey()
{
    return common::Privilege::of<common::IMonitoringPageVexa>().getKey();
}

template <typename E>
std::shared_ptr<E> created(backend::StoreEntityService& store, common::DataSet& set)
{
    auto entity = std::static_pointer_cast<E>(store.create(E::type));
    set.addEntities({entity}, common::DataSet::createdTag + entity->getTypeName());
    return entity;
}

QList<int> rowIds(const QAbstractItemModel& model, const std::function<int(int)>& idAt)
{
    QList<int> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << idAt(row);
    return ids;
}

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "monitoring_bench: %s\n", qPrintable(what));
    std::exit(1);
}

// Fills figures; QtTest's macros leave it empty when a wait runs out.
void measure(std::optional<Figures>& figures)
{
    fixtures::ScreenFixture screens{{{monitoringKey(), int(db::AdminPrivilegeAccessLevel::ReadAccess)}}};
    fixtures::ProgramScreens program{screens};
    program.start();
    if (!screens.isStarted())
        return;
    auto& store = screens.store();

    // A controller with its doors and the people who pass them.
    auto site = std::make_shared<common::DataSet>();
    auto acu = created<db::ACU>(store, *site);
    acu->setName(QStringLiteral("Main building"));
    acu->setSerial(QStringLiteral("S-BURST-1"));
    QList<std::shared_ptr<db::Door>> doors;
    for (int i = 0; i < Doors; ++i) {
        doors << created<db::Door>(store, *site);
        doors.last()->setName(QStringLiteral("Door %1").arg(i + 1));
    }
    QList<std::shared_ptr<db::User>> users;
    for (int i = 0; i < Users; ++i) {
        users << created<db::User>(store, *site);
        users.last()->setDisplayName(QStringLiteral("Person %1").arg(i + 1, 3, 10, QLatin1Char('0')));
    }
    store.persistDataSet(site);
    QList<int> doorIds, userIds;
    for (const auto& door : doors)
        doorIds << door->getId();
    for (const auto& user : users)
        userIds << user->getId();

    auto* page = program.openLoadedPage<client::MonitoringPageVexa>(fixtures::Warden, QStringLiteral("Monitor"),
                                                                    QStringLiteral("Monitoring"));
    auto* dock = page ? dynamic_cast<client::MonitoringWidgetVexa*>(page->dock()) : nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(dock && dock->findChild<QTableView*>(QStringLiteral("monitoringTableView")), 20000);
    auto* model = dock->tableModel();
    program.mainWindow()->widget()->resize(1200, 720);

    QElapsedTimer clock;
    clock.start();
    Announcements announcements;
    Announcements::Side ours;
    const auto oursTop = [model] { return model->eventProjectionData(model->index(0, 0)).eventId; };
    const auto oursShown = [&] {
        if (model->rowCount() > 0)
            announcements.shown(ours, oursTop(), clock.nsecsElapsed());
    };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, model, oursShown);
    QObject::connect(model, &QAbstractItemModel::modelReset, model, oursShown);

    RingSide ring(ProgramHarness::facade<common::IMonitorAPIService>(), screens.warden->getCallerContext(), clock,
                  announcements);

    // The main thread's responsiveness: the longest a 10 ms timer waited.
    qint64 lastTick = clock.nsecsElapsed();
    qint64 longestGap = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });
    ticker.start(TickMs);

    auto backendMonitor =
        client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->get<common::IMonitorAPIService>();
    Feeder feeder(store, backendMonitor->getMeta(), doorIds, userIds, acu->getId(), clock, announcements);
    const qint64 feedStart = clock.nsecsElapsed();
    feeder.start();
    QTRY_VERIFY_WITH_TIMEOUT(feeder.isFinished(), Batches * BatchIntervalMs + CatchUpMs);
    if (feeder.failed)
        fail(QStringLiteral("the events could not be stored"));
    const int last = announcements.lastId();
    QTRY_VERIFY_WITH_TIMEOUT(ours.shown == Batches && ring.side.shown == Batches, CatchUpMs);
    ticker.stop();

    const QList<int> oursIds =
        rowIds(*model, [model](int row) { return model->eventProjectionData(model->index(row, 0)).eventId; });
    const QList<int> ringIds = rowIds(ring.ring, [&ring](int row) { return ring.ring.at(row).eventId; });
    if (oursIds.size() != RowLimit || oursIds != ringIds || oursIds.value(0) != last)
        fail(QStringLiteral("the dock ends on %1 rows from %2, the ring on %3 rows from %4, the last event is %5")
                 .arg(oursIds.size())
                 .arg(oursIds.value(0))
                 .arg(ringIds.size())
                 .arg(ringIds.value(0))
                 .arg(last));
    if (ring.failures > 0)
        fail(QStringLiteral("%1 of the ring's queries failed").arg(ring.failures));

    Figures f;
    f.events = Batches * BatchSize;
    f.oursMeanMs = ours.totalMs / ours.shown;
    f.ringMeanMs = ring.side.totalMs / ring.side.shown;
    f.oursPerSecond = f.events / (double(ours.lastShownNs - feedStart) / 1e9);
    f.ringPerSecond = f.events / (double(ring.side.lastShownNs - feedStart) / 1e9);
    f.stallMs = double(longestGap) / 1e6 - TickMs;
    program.stop();
    figures = f;
}

} // namespace

// The screen fixture checks with QtTest's macros: the measurement runs as a
// test function, the ratio line comes after.
class MonitoringBench : public QObject
{
    Q_OBJECT

public:
    std::optional<Figures> figures;

private slots:
    void measureBurst()
    {
        measure(figures);
        QVERIFY(figures);
    }
};

int main(int argc, char** argv)
{
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    qunsetenv("VEXA_TEST_STORE"); // SQLite
    QApplication app(argc, argv);
    MonitoringBench bench;
    if (QTest::qExec(&bench, argc, argv) != 0 || !bench.figures)
        return 1;
    const Figures& f = *bench.figures;
    std::printf("monitoring_burst: %d events at %d/s; dock %.0f events/s, %.1f ms from announcement to screen; "
                "ring %.0f events/s, %.1f ms\n",
                f.events, 1000 * BatchSize / BatchIntervalMs, f.oursPerSecond, f.oursMeanMs, f.ringPerSecond,
                f.ringMeanMs);
    std::printf("monitoring_burst: longest stall of a %d ms timer %.0f ms\n", TickMs, f.stallMs);
    std::printf("ratio monitoring_burst %.2f\n", f.oursMeanMs / f.ringMeanMs);
    return 0;
}

#include "monitoring_bench.moc"
