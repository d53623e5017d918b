/*
 * Feeds the same batches of live events to MonitoringTableModel and to a ring-buffer table, both
 * limited to 1,000 rows, and compares the times. The batches are built once, outside the timing,
 * and each round fills a fresh model with all of them. The models of the last round are then
 * compared row by row by event id.
 */
#include "TablesBench.h"

#include "RingTableModel.h"

#include "models/MonitoringTableModel.h"
#include "session/IAuthContext.h"
#include "session/ISettingsCache.h"

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QVector>

#include <algorithm>
#include <cstdio>

using namespace sarvik;
using Event = common::EventProjection;

namespace {

constexpr int EventCount = 100000;
// A batch is emitted only when full, so EventCount must be a multiple of this: 100,000 events give
// 1,000 batches, while 100,050 would lose the last 50.
constexpr int BatchSize = 100;
// Far below EventCount, so most of the run works on tables that are already full.
constexpr int RowLimit = 1000;
constexpr int Rounds = 3;

// The model fetches these at construction; the merge never calls them.
class NoSettings : public client::core::ISettingsCache
{
public:
    QVariant getValue(db::SettingsDataKey) const override { return {}; }
    bool hasKey(db::SettingsDataKey) const override { return false; }
};

QList<QList<Event>> liveBatches()
{
    const QDateTime start(QDate(2026, 1, 5), QTime(6, 0));
    QList<QList<Event>> batches;
    QList<Event> batch;
    for (int i = 1; i <= EventCount; ++i) {
        Event event;
        event.eventId = i;
        event.eventCode = 1;
        event.description = QStringLiteral("Access granted");
        // Times rise by 250 ms per event, so one batch spans 25 seconds and no two events share a
        // time.
        event.time = event.secondTime = start.addMSecs(qint64(i) * 250);
        event.controllerId = i % 7;
        event.idOnAcu = i;
        event.displayName = QStringLiteral("User %1").arg(i % 500);
        event.locationName = QStringLiteral("Reader %1").arg(i % 40);
        batch << event;
        if (batch.size() == BatchSize) {
            batches << batch;
            batch.clear();
        }
    }
    return batches;
}

// Keeps the quickest round, which is least disturbed by other load. The callable runs Rounds times
// and must start afresh each time.
template <typename Run>
qint64 fastest(Run run)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed());
    }
    return best;
}

} // namespace

bool runMonitoringMergeBench()
{
    const std::shared_ptr<client::core::ISettingsCache> settings = std::make_shared<NoSettings>();

    const auto batches = liveBatches();
    const QList<client::MonitoringTableModel::Columns> columns{
        client::MonitoringTableModel::Description, client::MonitoringTableModel::DateTime,
        client::MonitoringTableModel::User, client::MonitoringTableModel::Card, client::MonitoringTableModel::Location};

    std::unique_ptr<client::MonitoringTableModel> ours;
    const qint64 oursTime = fastest([&] {
        // The new model is built before the assignment destroys the previous round's one, and both
        // steps are timed. The same holds for the ring table below.
        ours = std::make_unique<client::MonitoringTableModel>(columns, RowLimit, settings, nullptr);
        for (const auto& batch : batches)
            ours->refreshData(batch);
    });
    std::unique_ptr<bench::RingTableModel<RowLimit>> base;
    const qint64 baseTime = fastest([&] {
        base = std::make_unique<bench::RingTableModel<RowLimit>>();
        for (const auto& batch : batches)
            base->push(batch);
    });

    // Both tables must be full first; if not, the loop is skipped and no missing row is read. It
    // also stops at the first difference.
    bool same = ours->rowCount() == RowLimit && base->rowCount() == RowLimit;
    for (int row = 0; same && row < RowLimit; ++row)
        same = ours->eventProjectionData(ours->index(row, 0)).eventId == base->at(row).eventId;
    ours.reset();

    std::printf("monitoring_merge: ours %.1f ms, ring %.1f ms over %d events\n", oursTime / 1e6, baseTime / 1e6,
                EventCount);
    // The ratio is printed even when the rows differ; the return value is what reports the
    // failure.
    std::printf("ratio monitoring_merge %.2f\n", double(oursTime) / double(baseTime));
    if (!same)
        std::fprintf(stderr, "monitoring_merge: the two tables hold different rows\n");
    return same;
}
