// The database page's backup through the database control facade, on the
// store's own database (10,000 users, 200,000 events), against the same job
// done plainly on the same file while nobody writes to it: QFile::copy to a
// part file, synced, checked with SQLite's quick check as ours checks its
// copy, then renamed over the previous copy and the folder synced. Both
// copies must open intact with the seeded counts, with no part file left.
// With a PostgreSQL test server configured, its pg_dump backup is timed and
// printed first.
#include "SettingsToolsCases.h"

#include "BenchStores.h"
#include "BenchTiming.h"
#include "ProgramHarness.h"
#include "ScreenFixture.h"
#include "StoreSql.h"

#include "session/IAuthContext.h"
#include "session/SessionServiceBundle.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/IDatabaseControlService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IDatabasePage.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/EntityType.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

using namespace sarvik;

namespace settings_tools_bench {

namespace {

// checkCopy() compares these two totals with a count over the whole table, so the store may hold
// no users or events beyond the ones seed() puts in.
constexpr qint64 users = 10000;
constexpr qint64 events = 200000;
constexpr int rounds = 5;
// Event i happens i seconds after this moment: i = 3 gives baseMs + 3000 ms, and its received_time
// is 5 ms later.
const qint64 baseMs = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();

// Ends the whole process with exit code 1, so callers need no fallback path after it and a failed
// check cannot end up as a ratio.
[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "settings_tools_bench: %s\n", qPrintable(what));
    std::exit(1);
}

class Sql : public bench::StoreSql
{
public:
    Sql(backend::StoreEntityService& store, const common::DatabaseConnectionData& data) : StoreSql(store, data, fail) {}
};

// A baseline of 0 means that no plain copy was timed; print() picks its wording by that. The times
// are medians in milliseconds.
struct Figures
{
    double ours = 0, baseline = 0;
    qint64 bytes = 0;
};

// Both inserts share one transaction, and the steps that tidy the database follow once it is
// committed.
void seed(Sql& sql)
{
    sql.run(QStringLiteral("BEGIN"));
    sql.series(users, "INSERT INTO e_user (entity_type, display_name, user_id, is_active)",
               QStringLiteral("SELECT %1, 'User ' || %2, i + 1, 1").arg(int(db::EntityType::User)).arg(sql.text("i")));
    // The codes cycle through 1 to 40: i = 0 gives 1, i = 39 gives 40 and i = 40 gives 1 again, so
    // 200,000 events make 5,000 of each code.
    sql.series(events, "INSERT INTO e_event (entity_type, code, device_type, is_alert, time, received_time)",
               QStringLiteral("SELECT %1, 1 + i % 40, 0, 0, %2 + i * 1000, %2 + i * 1000 + 5")
                   .arg(int(db::EntityType::Event))
                   .arg(baseMs));
    // The commit must come before the checkpoint, since SQLite will not checkpoint on a connection
    // whose own write transaction is open. QFile::copy takes the main file alone, so pages left in
    // the log would be missing from the baseline's copy.
    sql.run(QStringLiteral("COMMIT"));
    // The idle file holds everything: nothing waits in the write-ahead log.
    if (sql.sqlite)
        sql.run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    sql.analyze();
}

// Returns the first column of the first row, or -1 when the statement cannot be prepared or gives
// no row. No count is ever -1, so a missing table fails checkCopy() instead of passing for an
// empty one.
qint64 scalar(sqlite3* handle, const char* statement)
{
    sqlite3_stmt* query = nullptr;
    qint64 value = -1;
    if (sqlite3_prepare_v2(handle, statement, -1, &query, nullptr) == SQLITE_OK && sqlite3_step(query) == SQLITE_ROW)
        value = sqlite3_column_int64(query, 0);
    // When the preparation failed the pointer is still null, which sqlite3_finalize accepts and
    // ignores.
    sqlite3_finalize(query);
    return value;
}

// Fails unless the copy opens intact with every seeded user and event.
void checkCopy(const QString& path)
{
    sqlite3* handle = nullptr;
    // Without SQLITE_OPEN_CREATE a missing copy is an error; with it SQLite would make a new,
    // empty database here.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        fail(QStringLiteral("%1 does not open").arg(path));
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(handle, "PRAGMA integrity_check", -1, &check, nullptr);
    const bool intact = sqlite3_step(check) == SQLITE_ROW
        && QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    const qint64 userCount = scalar(handle, "SELECT COUNT(*) FROM e_user");
    const qint64 eventCount = scalar(handle, "SELECT COUNT(*) FROM e_event");
    // Each statement on this handle is finalized by now; sqlite3_close refuses to close a
    // connection that still has one.
    sqlite3_close(handle);
    if (!intact || userCount != users || eventCount != events)
        fail(QStringLiteral("%1: intact %2, %3 users, %4 events").arg(path).arg(intact).arg(userCount).arg(eventCount));
}

// Flushes a file or folder to the disk. fsync works on the file and not on the writes of one
// descriptor, so opening it again after QFile::copy still covers the copied data.
void sync(const QString& path, int flags)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), flags);
    if (descriptor < 0 || ::fsync(descriptor) != 0)
        fail(QStringLiteral("%1 could not be synced").arg(path));
    ::close(descriptor);
}

// What SQLite's quick check of a copy costs, read through memory mapping as ours reads it.
void quickCheck(const QString& path)
{
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        fail(QStringLiteral("%1 does not open").arg(path));
    // The value is 1 GiB, an upper limit for this connection alone, so it has to be set before the
    // check. The result is ignored because without mapping SQLite just reads the file the ordinary
    // way.
    sqlite3_exec(handle, "PRAGMA mmap_size = 1073741824", nullptr, nullptr, nullptr);
    sqlite3_stmt* check = nullptr;
    // The quick check leaves out the comparison of index contents with their tables, which the
    // integrity check in checkCopy() includes.
    sqlite3_prepare_v2(handle, "PRAGMA quick_check", -1, &check, nullptr);
    const bool intact = sqlite3_step(check) == SQLITE_ROW
        && QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    sqlite3_close(handle);
    if (!intact)
        fail(QStringLiteral("%1 fails its quick check").arg(path));
}

// The same job as ours, done plainly, step after step.
void copyCheckAndReplace(const QString& database, const QString& target)
{
    const QString part = target + QStringLiteral(".part");
    // QFile::copy does not overwrite an existing file, so a leftover part file would make it fail.
    // Usually there is none, hence the unchecked result.
    QFile::remove(part);
    if (!QFile::copy(database, part))
        fail(QStringLiteral("the file could not be copied"));
    // The data reaches the disk before the rename, otherwise a crash could leave the final name on
    // a file with incomplete contents.
    sync(part, O_RDONLY);
    quickCheck(part);
    // POSIX rename replaces an existing target in one step, which every round after the first
    // needs; QFile::rename would refuse.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0)
        fail(QStringLiteral("the copy could not replace %1").arg(target));
    // The new name is an entry in the folder, so the folder needs its own sync to make the rename
    // last through a crash.
    sync(QFileInfo(target).absolutePath(), O_RDONLY | O_DIRECTORY);
}

void backUp(common::IDatabaseControlService& control, const common::CallerContext& context, const QString& target)
{
    const QString failure = ProgramHarness::failureOf(control.backupDatabase(target, context));
    if (!failure.isEmpty())
        fail(QStringLiteral("the backup failed: ") + failure);
}

std::optional<Figures> measure()
{
    fixtures::ScreenFixture screens(
        {{common::Privilege::of<common::IDatabasePage>().getKey(), int(db::AdminPrivilegeAccessLevel::FullAccess)}});
    screens.start();
    if (!screens.isStarted())
        return std::nullopt;
    screens.actAs(screens.clerk);
    const auto data = bench::connectionOf(screens.store());
    {
        // The block ends the seeding connection helper before any backup is timed.
        Sql sql(screens.store(), data);
        const double seedMs = bench::elapsedMs([&] { seed(sql); });
        std::printf("seeded %lld users and %lld events in %.0f ms\n", users, events, seedMs);
    }
    const auto context = screens.bundle()->authContext()->getCallerContext();
    const auto control = ProgramHarness::facade<common::IDatabaseControlService>();
    // Removed with both copies when measure() returns, so the size of a copy must be read before
    // that.
    QTemporaryDir folder;
    const QString ours = folder.filePath(QStringLiteral("ours.db3"));
    const QString theirs = folder.filePath(QStringLiteral("theirs.db3"));

    Figures figures;
    // For PostgreSQL there is no file to copy plainly, and checkCopy() reads SQLite files alone.
    // Our side is timed by itself and baseline stays 0.
    if (data.type_ != common::DatabaseType::SQLite3) {
        std::vector<double> times;
        for (int round = 0; round < rounds; ++round)
            times.push_back(bench::elapsedMs([&] { backUp(*control, context, ours); }));
        figures.ours = bench::median(times);
        figures.bytes = QFileInfo(ours).size();
        screens.stop();
        return figures;
    }
    const bench::Medians medians = bench::medianRounds(
        rounds, [&] { backUp(*control, context, ours); }, [&] { copyCheckAndReplace(data.path_, theirs); },
        [&] {
            checkCopy(ours);
            checkCopy(theirs);
            for (const QString& copy : {ours, theirs}) {
                if (QFileInfo::exists(copy + QStringLiteral(".part")))
                    fail(QStringLiteral("a part file is left beside %1").arg(copy));
            }
        });
    figures.ours = medians.ours;
    figures.baseline = medians.baseline;
    // The plain copy has exactly the size of the database file, while a backup made another way
    // may differ.
    figures.bytes = QFileInfo(theirs).size();
    screens.stop();
    return figures;
}

void print(const char* store, const Figures& f)
{
    if (f.baseline > 0)
        std::printf("%s: backup of %lld bytes through the facade %.1f ms, copied, synced, checked and renamed "
                    "plainly %.1f ms\n",
                    store, f.bytes, f.ours, f.baseline);
    else
        std::printf("%s: backup (pg_dump, %lld bytes) through the facade %.1f ms\n", store, f.bytes, f.ours);
}

} // namespace

// The ratio is ours over the baseline: 300 ms against 200 ms gives 1.5, so lower is better.
std::optional<double> runSqliteBackupCase()
{
    const auto sqlite = bench::measureStores(measure, print);
    if (!sqlite)
        return std::nullopt;
    return sqlite->ours / sqlite->baseline;
}

} // namespace settings_tools_bench
