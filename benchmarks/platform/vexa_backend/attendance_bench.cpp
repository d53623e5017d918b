// The detected shifts of 1,000 users over 31 days from 60,000 passages (a
// tenth of the days' entries at an attendance-exception reader), through the
// attendance service as the work-shift tab asks for them, against one
// hand-written SELECT of the counted passages with their direction fed to
// the same matching loop. Both must find the same, non-empty guesses. With a
// PostgreSQL server given, its figures are printed first; the ratio is
// SQLite's.
#include "GateSite.h"
#include "StoreSeeding.h"
#include "BackendFixture.h"
#include "BackendBenchMain.h"
#include "BenchStores.h"
#include "BenchTiming.h"
#include "CountedPassagesSql.h"
#include "StoreSql.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/StoreMapping.h"
#include "sarvik/backend/attendance/private/WorkShiftMatcher.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/ModelDescriptors.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/TimelineGroupTimelinesRelation.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserWorktimeProfileRelation.h"
#include "sarvik/db/WorkTimeline.h"
#include "sarvik/db/WorkTimelineGroup.h"
#include "sarvik/db/WorktimeProfile.h"
#include "sarvik/db/WorktimeProfileShiftsRelation.h"
#include "sarvik/db/WorktimeShift.h"
#include "sarvik/db/WorktimeShiftTimelinesRelation.h"
#include "sarvik/db/ZoneDoorRelation.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

using namespace sarvik;
using backend::StoreEntityService;
using backend::WorkShiftMatcher;
using common::DataSet;
using common::RelationWithKeys;
using Guesses = QMap<QDate, QMap<int, int>>;

namespace {

constexpr int userCount = 1000;
constexpr int passageCount = 60000; // an in and an out on 30 of the 31 days
constexpr int rounds = 3;
const QDate FirstDay(2026, 1, 5);
const QDate LastDay = FirstDay.addDays(30);

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "attendance_bench: %s\n", qPrintable(what));
    std::exit(1);
}

using World = bench::GateSite;

using Records = fixtures::StoreChanges;

using bench::column;
using bench::table;

// An early, a late and a night shift on one profile; readers in and out on
// a gate and one on a canteen door marked as an attendance exception.
World seedPlant(StoreEntityService& store)
{
    // Each shift gets a timeline group and a timeline of its own, linked as profile to shift,
    // shift to group and group to timeline.
    Records plant(store);
    auto profile = plant.create<db::WorktimeProfile>();
    profile->setName(QStringLiteral("Three shifts"));
    // The fields are order, closing time, start and end. The third shift runs from 22:00 to 05:59,
    // so its end lies on the next day; it is also the one that closes at noon and not at midnight.
    for (const auto& [order, closing, from, to] : {std::tuple{1, QTime(0, 0), QTime(6, 0), QTime(13, 59)},
                                                   std::tuple{2, QTime(0, 0), QTime(14, 0), QTime(21, 59)},
                                                   std::tuple{3, QTime(12, 0), QTime(22, 0), QTime(5, 59)}}) {
        auto shift = plant.create<db::WorktimeShift>();
        shift->setName(QStringLiteral("Shift %1").arg(order));
        shift->setOrder(order);
        shift->setClosingTime(closing);
        shift->setCanBeAssignedAutomatically(true);
        auto group = plant.create<db::WorkTimelineGroup>();
        group->setNumber(1);
        group->setWeekdays(db::WeekdayType(127));
        auto timeline = plant.create<db::WorkTimeline>();
        timeline->setTimelineType(db::WorkTimelineTimelineType::Work);
        timeline->setStartTime(from);
        timeline->setEndTime(to);
        plant.link(std::make_shared<db::WorktimeProfileShiftsRelation>(), profile->getId(), shift->getId());
        plant.link(std::make_shared<db::WorktimeShiftTimelinesRelation>(), shift->getId(), group->getId());
        plant.link(std::make_shared<db::TimelineGroupTimelinesRelation>(), group->getId(), timeline->getId());
    }
    return bench::storeGateSite(
        plant, profile, userCount, [](int i) { return QStringLiteral("Worker %1").arg(i); },
        [](const QString& what) { fail(what); });
}

// Passage i: user-day i / 2 (the users of day 0, then of day 1, ...), an
// out when i is odd; shift by user, a few minutes off by user and day; a
// tenth of the ins at the canteen.
void seedPassages(StoreEntityService& store, const World& world)
{
    using E = db::Event;
    const auto c = [&store](const common::Field& field) { return column(store, db::EntityType::Event, field); };
    bench::StoreSql sql(store, bench::connectionOf(store), fail);
    // SQL text evaluated per row: with integer division i = 2005 gives 1002, hence user offset 2
    // on day 1. The space after the modulo sign matters, because QString::arg would take a percent
    // sign directly before a digit as a place marker.
    const QString user = QStringLiteral("((i / 2) % %1)").arg(userCount),
                  day = QStringLiteral("((i / 2) / %1)").arg(userCount);
    // Milliseconds: local midnight of the first day, plus whole days, 8 hours per shift, 6 hours,
    // 8 more for an out, and -10 to 9 minutes. For i = 2005 that is day 1 + 16 h + 6 h + 8 h - 3
    // min, so 05:57 on 7 January; its entry, i = 2004, is at 21:57 the evening before.
    const QString time = QStringLiteral("(%1 + %2 * 86400000 + (%3 % 3) * 28800000 + 21600000 + (i % 2) * 28800000 "
                                        "+ ((%3 * 7 + %2 * 13) % 20 - 10) * 60000)")
                             .arg(QDateTime(FirstDay, QTime(0, 0)).toMSecsSinceEpoch())
                             .arg(day, user);
    // Exits always use the gate. An entry goes to the canteen when user offset plus day is a
    // multiple of 10, for instance user 3 on day 7, which hits each user on exactly 3 of the 30
    // days.
    const QString reader = QStringLiteral("CASE WHEN i % 2 = 1 THEN %1 WHEN (%2 + %3) % 10 = 0 THEN %4 ELSE %5 END")
                               .arg(world.gateOut)
                               .arg(user, day)
                               .arg(world.canteen)
                               .arg(world.gateIn);
    // The select list must keep the order of the column list. The time expression serves both Time
    // and ReceivedTime. The user id is the first id plus the offset, which is right only while
    // world.users holds consecutive ascending ids.
    sql.series(passageCount,
               QStringLiteral("INSERT INTO %1 (entity_type, %2, %3, %4, %5, %6, %7, %8, %9)")
                   .arg(table(store, db::EntityType::Event), c(E::Code), c(E::DeviceType), c(E::RecordingsState),
                        c(E::IsAlert), c(E::UserId), c(E::Time), c(E::ReceivedTime), c(E::ReaderId)),
               QStringLiteral("SELECT 27, %1, %2, 0, 0, %3 + %4, %5, %5, %6")
                   .arg(int(db::EventCode::AccessGranted))
                   .arg(int(db::EventDeviceType::Reader))
                   .arg(world.users.first())
                   .arg(user, time, reader));
    sql.analyze();
}

common::WorktimeReportParams paramsOf(const World& world)
{
    common::WorktimeReportParams params;
    params.userIds_ = world.users;
    params.startDate_ = FirstDay;
    params.endDate_ = LastDay;
    params.requiredReportLevel_ = common::ReportLevel::Raw;
    return params;
}

Guesses ours(BackendFixture& fixture, const common::WorktimeReportParams& params)
{
    const auto service = fixture.runtime().get<common::IAttendanceAPIService>();
    const auto& caller = fixture.operatorContext();
    Guesses guesses;
    BackendFixture::callAs(caller, [&] { guesses = BackendFixture::result(service->guessWorkShifts(params, caller)); });
    return guesses;
}

Guesses baseline(StoreEntityService& store, bench::StoreSql& sql, const QString& statement,
                 const common::WorktimeReportParams& params)
{
    // A new matcher on each call puts loading the users inside the timed baseline. The passage
    // span is asked of the matcher once its users are loaded, and not taken from the report dates.
    WorkShiftMatcher matcher(store, params.startDate_, params.endDate_);
    matcher.loadUsers(params.userIds_);
    const auto [from, to] = matcher.passageSpan();
    QVariantList values;
    for (const int id : params.userIds_)
        values << id;
    // The order follows the question marks of countedPassagesSql: user ids, device type, granted
    // codes, then the two times. The upper time is compared with less than, so a passage exactly
    // at it is left out.
    values << bench::countedPassageKinds() << from.toMSecsSinceEpoch() << to.toMSecsSinceEpoch();
    QHash<int, WorkShiftMatcher::Passages> byUser;
    // The columns are user id, time and direction, with direction 1 becoming true. The statement
    // sorts by user, time and id, so appending leaves each user's passages in time order without a
    // sort here.
    for (const QVariantList& row : sql.run(statement, values))
        byUser[row.at(0).toInt()] << WorkShiftMatcher::Passage{row.at(1).toLongLong(), row.at(2).toInt() == 1};
    Guesses guesses;
    for (const int user : params.userIds_) {
        // A user without rows gets an empty passage list. The guesses come back by date and are
        // regrouped by date, then user, the shape the service returns, so that the two maps
        // compare directly.
        const auto days = matcher.guess(user, byUser.value(user));
        for (auto it = days.begin(); it != days.end(); ++it)
            guesses[it.key()].insert(user, it.value());
    }
    return guesses;
}

int count(const Guesses& guesses)
{
    int n = 0;
    for (const auto& day : guesses)
        n += day.size();
    return n;
}

std::optional<bench::Medians> measure()
{
    // Declared first because the store reference comes from its runtime and is used until the end.
    // A fixture that does not start yields an empty result, which runBackendBench turns into exit
    // code 1 for SQLite.
    BackendFixture fixture;
    const QString skipped = fixture.start();
    if (!skipped.isEmpty()) {
        std::printf("not measured: %s\n", qPrintable(skipped));
        return std::nullopt;
    }
    StoreEntityService& store = *fixture.runtime().store();
    const World world = seedPlant(store);
    seedPassages(store, world);
    const auto params = paramsOf(world);
    bench::StoreSql sql(store, bench::connectionOf(store), fail);
    const QString statement = bench::countedPassagesSql(store, world.users.size());
    Guesses mine, theirs;
    // Seeding, parameters and the SQL text are ready by now, so none of them is timed. With 3 of
    // each user's 30 entries at the canteen, 27,000 gate entries remain, a margin over the 25,000
    // guesses the check demands. That minimum also keeps two equally empty results from passing.
    const auto medians = bench::medianRounds(
        rounds, [&] { mine = ours(fixture, params); }, [&] { theirs = baseline(store, sql, statement, params); },
        [&] {
            // A tenth of the days start at the canteen and lose their guess; the 31st has no passage.
            if (count(mine) < userCount * 25 || mine != theirs)
                fail(QStringLiteral("the guesses differ or are too few: %1 against %2")
                         .arg(count(mine))
                         .arg(count(theirs)));
            std::printf("%d guesses over %d users and %d days\n", count(mine), userCount,
                        int(FirstDay.daysTo(LastDay)) + 1);
        });
    return medians;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::runBackendBench(argc, argv, "guess_shifts", "one SELECT and the same matching", measure);
}
