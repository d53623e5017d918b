// Single-row saves on workstation A while workstation B follows the change
// log, against the same saves on a store that writes no log and that nobody
// follows. Both must leave the same, non-empty users, and B must announce
// every save once, in order, or the run fails. B's latency is from the end of
// A's save to B's announcement. With a PostgreSQL test server given, its
// figures are printed too; the ratio is SQLite's.
#include "BenchTiming.h"
#include "BenchPostgres.h"
#include "StoreTestDatabase.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/changes/ChangeFeed.h"
#include "sarvik/backend/store/changes/ChangeLog.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/db/User.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

using namespace sarvik;
using backend::ChangeRecord;
using backend::StoreEntityService;

namespace {

constexpr int saves = 10000;

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "changefeed_bench: %s\n", qPrintable(what));
    std::exit(1);
}

struct Run
{
    double ms = 0;
    QList<int> saved;
    std::vector<double> latencies; // ms, in save order
};

int userCount(StoreEntityService& store)
{
    // The callers compare this with saves, so each side needs a database that holds no users at
    // the start.
    return store.getCount(db::EntityType::User, common::ConstantPredicate::All, common::EntityQueryMethod::All);
}

// A null savedAt means no timestamps are kept. Otherwise one is taken after each persist has
// returned, at the same index as the id in saved; the latency calculation depends on that pairing.
Run saveAll(StoreEntityService& store, const QElapsedTimer& clock, std::vector<qint64>* savedAt)
{
    Run run;
    run.ms = bench::elapsedMs([&] {
        for (int i = 0; i < saves; ++i) {
            auto user = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
            user->setDisplayName(QStringLiteral("User %1").arg(i));
            store.persist(db::EntityType::User, user);
            run.saved << user->getId();
            if (savedAt)
                savedAt->push_back(clock.nsecsElapsed());
        }
    });
    return run;
}

// Nobody follows and no log is written.
Run baseline(const common::DatabaseConnectionData& data)
{
    auto store = StoreEntityService::create();
    store->setConnection(data);
    // Has to come before the first save, or the baseline would pay for logging. The clock below
    // only fills saveAll's parameter, since no timestamps are asked for.
    store->changeLog().setEnabled(false);
    QElapsedTimer clock;
    clock.start();
    Run run = saveAll(*store, clock, nullptr);
    if (userCount(*store) != saves)
        fail(QStringLiteral("the baseline stored %1 users").arg(userCount(*store)));
    return run;
}

// B hears through its hub as its own subscribers would.
Run followed(const common::DatabaseConnectionData& data)
{
    auto a = StoreEntityService::create();
    a->setConnection(data);
    auto hub = std::make_shared<backend::EntitySignalHub>();
    auto b = StoreEntityService::create(hub);
    b->setConnection(data);
    // The handler does nothing; it gives the hub a subscriber for persisted users before the first
    // save, so that delivery is part of B's work.
    hub->subscribeTypes(QUuid::createUuid(), {db::EntityType::User}, backend::EntitySignalHub::Persisted,
                        [](int, db::EntityType, const auto&) {});
    QElapsedTimer clock;
    clock.start();
    std::mutex mutex;
    QList<int> heard;
    std::vector<qint64> heardAt, savedAt;
    heardAt.reserve(saves);
    savedAt.reserve(saves);
    // Installed before A saves so that no commit goes unheard. The time is read before the mutex
    // is taken, so waiting for the lock does not count as latency, and all ids of one commit share
    // it. The mutex keeps the callback and the comparison further down from touching the lists
    // together.
    b->changeFeed().onRemoteCommit([&](const QList<ChangeRecord>& commit) {
        const qint64 at = clock.nsecsElapsed();
        std::lock_guard<std::mutex> lock(mutex);
        for (const ChangeRecord& record : commit) {
            for (int id : record.ids) {
                heard << id;
                heardAt.push_back(at);
            }
        }
    });
    Run run = saveAll(*a, clock, &savedAt);
    // Catching up lies outside run.ms, which covers A's saves alone. The feed is waited for first,
    // then the hub's deliveries, up to 30 s each.
    if (!b->changeFeed().waitUntilCaughtUp(30000) || !hub->waitUntilDelivered(30000))
        fail(QStringLiteral("B did not catch up"));
    if (userCount(*a) != saves)
        fail(QStringLiteral("A stored %1 users").arg(userCount(*a)));
    std::lock_guard<std::mutex> lock(mutex);
    // Equal lists rule out a missing, repeated or reordered id at once: 1, 1, 2 differs from 1, 2.
    // They also mean that heardAt has an entry for each index the loop below reads.
    if (heard != run.saved)
        fail(QStringLiteral("B announced %1 of %2 saves, or not in order").arg(heard.size()).arg(saves));
    for (int i = 0; i < saves; ++i)
        run.latencies.push_back(double(heardAt[i] - savedAt[i]) / 1e6);
    return run;
}

// Takes a copy, so sorting leaves the caller's save order alone. The index is p times the size,
// cut to a whole number: for 10,000 values p 0.5 reads index 5000 and p 0.99 index 9900, while p 1
// is held at 9999. The list must not be empty, because size() - 1 is unsigned and would wrap.
double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

void print(const char* database, const Run& ours, const Run& base)
{
    std::printf("%s changefeed: %d single-row saves: B following %.1f ms, nobody following and no log %.1f ms\n",
                database, saves, ours.ms, base.ms);
    std::printf("%s changefeed latency: median %.1f ms, p99 %.1f ms\n", database, percentile(ours.latencies, 0.5),
                percentile(ours.latencies, 0.99));
}

void measurePostgres()
{
    bench::onTwoPostgresDatabases([](const StoreTestDatabase& oursDb, const StoreTestDatabase& baseDb) {
        const Run base = baseline(baseDb.data());
        const Run ours = followed(oursDb.data());
        print("PostgreSQL", ours, base);
        // Does not begin with the word ratio, which is kept for the SQLite line in main.
        std::printf("PostgreSQL changefeed_overhead %.2f\n", ours.ms / base.ms);
    });
}

common::DatabaseConnectionData sqliteFile(const QString& path)
{
    common::DatabaseConnectionData data;
    data.type_ = common::DatabaseType::SQLite3;
    data.path_ = path;
    return data;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    measurePostgres();
    QTemporaryDir folder;
    const Run base = baseline(sqliteFile(folder.filePath(QStringLiteral("baseline.db3"))));
    const Run ours = followed(sqliteFile(folder.filePath(QStringLiteral("ours.db3"))));
    print("SQLite", ours, base);
    std::printf("ratio changefeed_overhead %.2f\n", ours.ms / base.ms);
    return 0;
}
