// The monthly balance report of 1,000 users over 60,000 passages (an in and
// an out on each of April's 30 days, a tenth of the ins at an
// attendance-exception reader, weekends worked too) through the attendance
// service, workbook included, against one hand-written SELECT of the
// counted passages and the same arithmetic in a loop. Both must give the
// same sums, users with work among them. With a PostgreSQL server given,
// its figures are printed first; the ratio is SQLite's.
#include "GateSite.h"
#include "StoreSeeding.h"
#include "BackendFixture.h"
#include "BackendBenchMain.h"
#include "BenchStores.h"
#include "BenchTiming.h"
#include "CountedPassagesSql.h"
#include "StoreSql.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/files/XlsxDocument.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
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

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

using namespace sarvik;
using backend::StoreEntityService;
using common::WorktimeHelper;

namespace {

constexpr int userCount = 1000;
constexpr int dayCount = 30;
constexpr int passageCount = userCount * dayCount * 2;
constexpr int rounds = 3;
// 1 April 2026 is a Wednesday, so the 30 days hold 22 weekdays. Each user is expected to work 22 *
// 480 = 10560 minutes.
const QDate FirstDay(2026, 4, 1);
// Computed from FirstDay at start-up, so it must stay defined below it. Adding 29 days gives 30
// April, a day that is itself part of the report.
const QDate LastDay = FirstDay.addDays(dayCount - 1);
const QTime WorkStart(8, 0);
const QTime WorkEnd(16, 0);

// Ends the process with status 1, so a mismatch can never be followed by a printed ratio.
[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "report_bench: %s\n", qPrintable(what));
    std::exit(1);
}

using World = bench::GateSite;

using Records = fixtures::StoreChanges;
// By user name: the report's cells after the name, "|"-joined.
using Sums = QMap<QString, QString>;

// One day shift from 08:00 to 16:00 on a profile working Monday to Friday;
// readers in and out on a gate and one on a canteen door marked as an
// attendance exception.
World seedOffice(StoreEntityService& store)
{
    Records office(store);
    auto profile = office.create<db::WorktimeProfile>();
    profile->setName(QStringLiteral("Office"));
    profile->setWorkdaySettings(db::WorktimeProfileWorkdaySettings::ProfileWorkdays);
    // The five low bits are set, one for each day from Monday to Friday. boundsOfMonth() repeats
    // this choice as dayOfWeek() <= 5, and the two must change together.
    profile->setWorkdayMask(31);
    auto shift = office.create<db::WorktimeShift>();
    shift->setName(QStringLiteral("Day"));
    shift->setOrder(1);
    shift->setClosingTime(QTime(0, 0));
    auto group = office.create<db::WorkTimelineGroup>();
    group->setNumber(1);
    // All seven low bits are set, so the timeline group itself excludes no weekday. Which days
    // count as workdays is left to the profile's mask.
    group->setWeekdays(db::WeekdayType(127));
    auto timeline = office.create<db::WorkTimeline>();
    timeline->setTimelineType(db::WorkTimelineTimelineType::Work);
    timeline->setStartTime(WorkStart);
    // The stored end is 15:59, while addDay() expects a full 480 minutes up to 16:00. The end time
    // therefore names the last minute that still belongs to the shift.
    timeline->setEndTime(WorkEnd.addSecs(-60));
    // The three links form one chain from profile to shift to timeline group to timeline.
    office.link(std::make_shared<db::WorktimeProfileShiftsRelation>(), profile->getId(), shift->getId());
    office.link(std::make_shared<db::WorktimeShiftTimelinesRelation>(), shift->getId(), group->getId());
    office.link(std::make_shared<db::TimelineGroupTimelinesRelation>(), group->getId(), timeline->getId());
    // Names are padded to four digits, so user 7 is "Worker 0007". baseline() builds the same
    // names from the index in world.users, and they are the keys on which both sides are compared.
    return bench::storeGateSite(
        office, profile, userCount, [](int i) { return QStringLiteral("Worker %1").arg(i, 4, 10, QLatin1Char('0')); },
        [](const QString& what) { fail(what); });
}

// Passage i: user-day i / 2 (the users of day 0, then of day 1, ...), an
// out when i is odd; in near 08:00 and out near 16:00, up to 20 minutes off
// by user and day; a tenth of the ins at the canteen.
void seedPassages(StoreEntityService& store, const World& world)
{
    using E = db::Event;
    const auto c = [&store](const common::Field& field) { return bench::column(store, db::EntityType::Event, field); };
    bench::StoreSql sql(store, bench::connectionOf(store), fail);
    // Integer division pairs the passages. For i = 2003, i / 2 is 1001, which is user 1 on day 1,
    // and the odd i makes it an out.
    const QString user = QStringLiteral("((i / 2) % %1)").arg(userCount),
                  day = QStringLiteral("((i / 2) / %1)").arg(userCount);
    // The remainder of 41 less 20 gives an offset from -20 to 20 minutes. For i = 2003 it is (7 +
    // 13 + 5) % 41 - 20 = 5, an out at 16:05 on 2 April. The space after each modulo sign matters,
    // as arg() would take a percent sign directly followed by a digit for a place marker.
    const QString time = QStringLiteral("(%1 + %2 * 86400000 + 28800000 + (i % 2) * 28800000 "
                                        "+ ((%3 * 7 + %2 * 13 + (i % 2) * 5) % 41 - 20) * 60000)")
                             .arg(QDateTime(FirstDay, QTime(0, 0)).toMSecsSinceEpoch())
                             .arg(day, user);
    // Outs are decided first, so only ins can land at the canteen. With user + day divisible by
    // 10, exactly 100 of the 1,000 users go there each day, and a different hundred the next day.
    const QString reader = QStringLiteral("CASE WHEN i % 2 = 1 THEN %1 WHEN (%2 + %3) % 10 = 0 THEN %4 ELSE %5 END")
                               .arg(world.gateOut)
                               .arg(user, day)
                               .arg(world.canteen)
                               .arg(world.gateIn);
    // The user id is the first id plus the user's index, so the ids in world.users must be
    // consecutive and in index order. The selected values follow the order of the column list,
    // with the same time for the passage and its receipt.
    sql.series(passageCount,
               QStringLiteral("INSERT INTO %1 (entity_type, %2, %3, %4, %5, %6, %7, %8, %9)")
                   .arg(bench::table(store, db::EntityType::Event), c(E::Code), c(E::DeviceType), c(E::RecordingsState),
                        c(E::IsAlert), c(E::UserId), c(E::Time), c(E::ReceivedTime), c(E::ReaderId)),
               QStringLiteral("SELECT 27, %1, %2, 0, 0, %3 + %4, %5, %5, %6")
                   .arg(int(db::EventCode::AccessGranted))
                   .arg(int(db::EventDeviceType::Reader))
                   .arg(world.users.first())
                   .arg(user, time, reader));
    sql.analyze();
}

// Both sides get this object, but baseline() takes only the user ids from it and reads the dates
// from the constants. Another date range has to be set in the constants.
common::WorktimeReportParams paramsOf(const World& world)
{
    common::WorktimeReportParams params;
    params.reportType_ = common::ReportTypes::BalanceReport;
    params.userIds_ = world.users;
    params.startDate_ = FirstDay;
    params.endDate_ = LastDay;
    return params;
}

QString durationOf(int minutes)
{
    // The balance cell in baseline() calls minutesToString() without this second argument, so it
    // does not go through here.
    return WorktimeHelper::minutesToString(minutes, true);
}

// Exports the report as the operator and reads the workbook back into strings. Since
// medianRounds() gets this whole function as one side, parsing the workbook counts towards our
// time.
Sums ours(BackendFixture& fixture, const common::WorktimeReportParams& params)
{
    const auto service = fixture.runtime().get<common::IAttendanceAPIService>();
    const auto& caller = fixture.operatorContext();
    QList<common::FileResult> files;
    BackendFixture::callAs(caller, [&] {
        files = BackendFixture::result(service->exportReport(params, common::ExportFormats{}, caller));
    });
    if (files.size() != 1)
        fail(QStringLiteral("%1 files instead of one").arg(files.size()));
    Sums sums;
    // A workbook without sheets gives an empty default sheet here. The sums then stay empty and
    // the size check in measure() ends the run.
    const auto sheet = backend::XlsxDocument::fromBytes(files.first().data_).sheets.value(0);
    for (auto row = sheet.rows.begin(); row != sheet.rows.end(); ++row) {
        QStringList cells;
        // Only cells present in the sheet are visited, so an absent one leaves no gap and moves
        // the later ones forward. The joined string then no longer equals the baseline's.
        for (auto cell = row.value().begin(); cell != row.value().end(); ++cell)
            cells << cell.value().value.toString();
        // Row 1 holds the headings. In the rows below it the first cell is the user's name and
        // becomes the key.
        if (row.key() > 1)
            sums.insert(cells.first(), cells.mid(1).join(QLatin1Char('|')));
    }
    return sums;
}

struct Totals
{
    // workDays, lateCount, earlyCount and absent count days, the others are minutes.
    int workDays = 0, expected = 0, worked = 0, lateCount = 0, late = 0, earlyCount = 0, early = 0, absent = 0;
};

// A day's bounds in msecs since the epoch.
struct DayBounds
{
    // The window includes from and excludes to, which equals the next day's from, so a passage at
    // midnight belongs to one day only.
    qint64 from, to, start, end;
    bool workDay;
};

// Worked out once per baseline run and shared by the users, which takes 30 date conversions per
// bound instead of 30,000.
QVector<DayBounds> boundsOfMonth()
{
    QVector<DayBounds> days;
    for (QDate date = FirstDay; date <= LastDay; date = date.addDays(1))
        days << DayBounds{QDateTime(date, QTime(0, 0)).toMSecsSinceEpoch(),
                          QDateTime(date.addDays(1), QTime(0, 0)).toMSecsSinceEpoch(),
                          QDateTime(date, WorkStart).toMSecsSinceEpoch(), QDateTime(date, WorkEnd).toMSecsSinceEpoch(),
                          date.dayOfWeek() <= 5};
    return days;
}

// A day's figures as the report's rules have them for this office: the
// calendar day is the window, the shift's eight hours expected on weekdays.
void addDay(Totals& totals, const DayBounds& day, const QVector<std::pair<qint64, bool>>& passages, int& next)
{
    const auto [from, to, start, end, workDay] = day;
    // -1 stands for none yet, both for the passages and for an open stay.
    qint64 firstIn = -1, lastOut = -1, open = -1, inside = 0;
    // next belongs to the caller and carries on from one day to the following one, so the passages
    // must be in time order and the days must be passed in ascending order.
    for (; next < passages.size() && passages.at(next).first < to; ++next) {
        const auto& [time, in] = passages.at(next);
        // The SELECT also covers the day before the month, and its passages are dropped here.
        if (time < from)
            continue;
        if (in) {
            // The first in of the day decides lateness. A second in without an out between them
            // does not restart the open stay.
            firstIn = firstIn < 0 ? time : firstIn;
            open = open < 0 ? time : open;
        } else {
            lastOut = time;
            // An out without an open in adds no time but still counts as the last out. An in still
            // open when the day ends adds nothing.
            inside += open < 0 ? 0 : time - open;
            open = -1;
        }
    }
    const int expected = workDay ? 480 : 0;
    totals.workDays += workDay ? 1 : 0;
    totals.expected += expected;
    // Whole minutes are taken per day, not from the month's total. An in at 08:05 and an out at
    // 15:50 add 465 minutes.
    totals.worked += int(inside / 60000);
    // Weekend work goes into the worked sum, but a weekend has no lateness, early leaving or
    // absence.
    if (!workDay)
        return;
    // Exactly 08:00 is not late, and a day without an in is not either, as -1 is below any start.
    // An in at 08:05 adds one case and 5 minutes.
    if (firstIn > start) {
        ++totals.lateCount;
        totals.late += int((firstIn - start) / 60000);
    }
    // Without the first test, a day with no out would pass as leaving early, as -1 is below end.
    if (lastOut >= 0 && lastOut < end) {
        ++totals.earlyCount;
        totals.early += int((end - lastOut) / 60000);
    }
    // One counted passage, in or out, is enough for the day not to be an absence.
    totals.absent += firstIn < 0 && lastOut < 0 ? 1 : 0;
}

Sums baseline(bench::StoreSql& sql, const QString& statement, const common::WorktimeReportParams& params)
{
    QVariantList values;
    for (const int id : params.userIds_)
        values << id;
    // The order has to follow the statement's placeholders. The bounds run from midnight on 31
    // March to midnight on 2 May, and addDay() keeps only what falls inside April.
    values << bench::countedPassageKinds() << QDateTime(FirstDay.addDays(-1), QTime(0, 0)).toMSecsSinceEpoch()
           << QDateTime(LastDay.addDays(2), QTime(0, 0)).toMSecsSinceEpoch();
    QHash<int, QVector<std::pair<qint64, bool>>> byUser;
    // A row is the user id, the time and 1 for an in. Appending keeps the row order, so the
    // statement must return each user's passages by time.
    for (const QVariantList& row : sql.run(statement, values))
        byUser[row.at(0).toInt()] << std::pair{row.at(1).toLongLong(), row.at(2).toInt() == 1};
    const QVector<DayBounds> days = boundsOfMonth();
    Sums sums;
    for (int i = 0; i < params.userIds_.size(); ++i) {
        // A user without rows gets an empty list and ends up with 22 days of absence.
        const auto passages = byUser.value(params.userIds_.at(i));
        Totals t;
        int next = 0;
        for (const DayBounds& day : days)
            addDay(t, day, passages, next);
        // The cells must stand in the workbook's column order, as both sides are compared as one
        // joined string.
        const QStringList cells{QStringLiteral("Office"),
                                QString::number(t.workDays),
                                durationOf(t.expected),
                                durationOf(t.worked),
                                QString::number(t.lateCount),
                                durationOf(t.late),
                                QString::number(t.earlyCount),
                                durationOf(t.early),
                                durationOf(0),
                                durationOf(0),
                                QString::number(t.absent),
                                WorktimeHelper::minutesToString(t.worked - t.expected)};
        sums.insert(QStringLiteral("Worker %1").arg(i, 4, 10, QLatin1Char('0')), cells.join(QLatin1Char('|')));
    }
    return sums;
}

// Seeding is done before medianRounds() starts. Returns no medians when the fixture gives a reason
// for not starting.
std::optional<bench::Medians> measure()
{
    BackendFixture fixture;
    const QString skipped = fixture.start();
    if (!skipped.isEmpty()) {
        std::printf("not measured: %s\n", qPrintable(skipped));
        return std::nullopt;
    }
    StoreEntityService& store = *fixture.runtime().store();
    const World world = seedOffice(store);
    seedPassages(store, world);
    const auto params = paramsOf(world);
    bench::StoreSql sql(store, bench::connectionOf(store), fail);
    const QString statement = bench::countedPassagesSql(store, world.users.size());
    Sums mine, theirs;
    const auto medians = bench::medianRounds(
        rounds, [&] { mine = ours(fixture, params); }, [&] { theirs = baseline(sql, statement, params); },
        [&] {
            // The count also catches a run in which both sides agree on too few users. The loop
            // reports the first user whose cells differ, and the message below it is left for
            // users found only in our report.
            if (mine.size() != userCount || mine != theirs) {
                for (auto it = theirs.begin(); it != theirs.end(); ++it) {
                    if (mine.value(it.key()) != it.value())
                        fail(QStringLiteral("%1: %2 against %3").arg(it.key(), mine.value(it.key()), it.value()));
                }
                fail(QStringLiteral("%1 users against %2").arg(mine.size()).arg(theirs.size()));
            }
            std::printf("the same sums of %d users over %d days, e.g. %s\n", int(mine.size()), dayCount,
                        qPrintable(mine.first()));
        });
    return medians;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::runBackendBench(argc, argv, "report_balance", "one SELECT and the same arithmetic", measure);
}
