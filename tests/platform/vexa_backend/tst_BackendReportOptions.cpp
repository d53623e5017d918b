// The worktime report options on the real store, over two weeks of four
// users on one shift with a lunch break: the break columns and the break's
// part of the expected time, the day-off statuses asked, the intervals of
// the days-off summary, the balance period's own profile (of the balance
// report only), the corrections
// of every kind and the calendar report's cell and detail columns.
#include "StoreSeeding.h"
#include "BackendFixture.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/files/XlsxDocument.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/db/AttendanceRequestStatus.h"
#include "sarvik/db/BalancePeriod.h"
#include "sarvik/db/BalancePeriodWorktimeProfileRelation.h"
#include "sarvik/db/CalendarDayOffEntry.h"
#include "sarvik/db/CalendarDayOffRequestRelation.h"
#include "sarvik/db/CalendarDayOffTypeRelation.h"
#include "sarvik/db/DayOffRequest.h"
#include "sarvik/db/DayOffType.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/OvertimeType.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/TimelineGroupTimelinesRelation.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendar.h"
#include "sarvik/db/UserCalendarEntriesRelation.h"
#include "sarvik/db/UserCalendarUserRelation.h"
#include "sarvik/db/UserWorktimeCorrectionsRelation.h"
#include "sarvik/db/UserWorktimeProfileRelation.h"
#include "sarvik/db/WorkTimeline.h"
#include "sarvik/db/WorkTimelineGroup.h"
#include "sarvik/db/WorktimeCorrection.h"
#include "sarvik/db/WorktimeCorrectionOvertimeTypeRelation.h"
#include "sarvik/db/WorktimeProblems.h"
#include "sarvik/db/WorktimeProfile.h"
#include "sarvik/db/WorktimeProfileShiftsRelation.h"
#include "sarvik/db/WorktimeShift.h"
#include "sarvik/db/WorktimeShiftTimelinesRelation.h"

#include <QtTest>

#include <cmath>

using namespace sarvik;
using backend::StoreEntityService;
using backend::XlsxDocument;
using common::ReportTypes;
using C = common::ReportColumnTypes;
using Status = db::AttendanceRequestStatus;
using Kind = db::WorktimeCorrectionKind;

namespace {

// A Monday; Saturday and Sunday are rest days.
const QDate Monday(2026, 3, 2);
// It takes the place of a status in the tables below. It is also passed as a status in the
// "granted" row, where it asks for the assigned days.
constexpr int Assigned = -1; // a day off no request asked for

// Offsets count from the Monday, so day(0) is "2026-03-02" and day(6) the Sunday. rowsOf() writes
// dates in the same form, which lets the tests find a row by its day.
QString day(int offset)
{
    return Monday.addDays(offset).toString(Qt::ISODate);
}

} // namespace

class tst_BackendReportOptions : public QObject
{
    Q_OBJECT

private slots:
    // The site is built once for all tests. They only export reports from it, so their order does
    // not matter; a test that stored something would change the figures of the others.
    void initTestCase();
    void cleanupTestCase();
    void breaks_data();
    void breaks();
    void dayOffStatuses_data();
    void dayOffStatuses();
    void dayOffIntervals_data();
    void dayOffIntervals();
    void balanceOfTheProfile_data();
    void balanceOfTheProfile();
    void corrections_data();
    void corrections();
    void correctedProblems();
    void calendarCells_data();
    void calendarCells();

private:
    StoreEntityService& store() const { return *fixture->runtime().store(); }
    common::WorktimeReportParams paramsOf(ReportTypes type, const QString& user, int days = 7) const;
    // The sheets' rows after their headers unless headers is set, cells "|"-joined.
    QStringList rowsOf(const common::WorktimeReportParams& params, bool headers = false) const;

    std::unique_ptr<BackendFixture> fixture;
    QMap<QString, int> users; // Ann (breaks, calendar), Bob (days off), Cem (profiles), Eve (corrections)
    QMap<QString, int> profiles; // Office, Plant
    int periodId = 0; // the first week, Plant's
};

void tst_BackendReportOptions::initTestCase()
{
    common::registerMetaTypes();
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);

    // Collects entities and links and stores them together on persist(). Until then entities are
    // linked by their own ids; afterwards stored() gives the id to use from outside this set.
    fixtures::StoreChanges world(store());
    // Work from 8 to 16, the break from 12 to 12:30.
    auto shift = world.create<db::WorktimeShift>();
    shift->setName(QStringLiteral("Day"));
    shift->setOrder(1);
    shift->setClosingTime(QTime(0, 0));
    auto group = world.create<db::WorkTimelineGroup>();
    group->setNumber(1);
    // 127 sets seven bits, one for every weekday, so the shift has its times on the weekend too.
    // Which days are work days is left to the profile's mask.
    group->setWeekdays(db::WeekdayType(127));
    world.link(std::make_shared<db::WorktimeShiftTimelinesRelation>(), shift->getId(), group->getId());
    // The end minute belongs to the timeline. 8:00 to 15:59 is eight hours and 12:00 to 12:29 is
    // thirty minutes, which leaves the 7:30 expected of each work day.
    for (const auto& [type, from, to] :
         {std::tuple{db::WorkTimelineTimelineType::Work, QTime(8, 0), QTime(15, 59)},
          std::tuple{db::WorkTimelineTimelineType::Break, QTime(12, 0), QTime(12, 29)}}) {
        auto timeline = world.create<db::WorkTimeline>();
        timeline->setTimelineType(type);
        timeline->setStartTime(from);
        timeline->setEndTime(to);
        world.link(std::make_shared<db::TimelineGroupTimelinesRelation>(), group->getId(), timeline->getId());
    }
    QMap<QString, std::shared_ptr<db::WorktimeProfile>> madeProfiles;
    // The two profiles have the same shift and work days. Differences between their reports
    // therefore come from who is assigned and when, not from the hours.
    for (const QString& name : {QStringLiteral("Office"), QStringLiteral("Plant")}) {
        auto profile = world.create<db::WorktimeProfile>();
        profile->setName(name);
        profile->setWorkdaySettings(db::WorktimeProfileWorkdaySettings::ProfileWorkdays);
        // 31 sets the five lowest bits, Monday to Friday. This is the reason a full week expects 5
        // x 7:30 = 37:30.
        profile->setWorkdayMask(31);
        world.link(std::make_shared<db::WorktimeProfileShiftsRelation>(), profile->getId(), shift->getId());
        madeProfiles.insert(name, profile);
    }
    auto vacation = world.create<db::DayOffType>();
    vacation->setName(QStringLiteral("Vacation"));
    auto premium = world.create<db::OvertimeType>();
    premium->setName(QStringLiteral("Premium"));
    // A supplement in percent. Eve's hour above the expected time on Tuesday becomes 60 x 1.5 = 90
    // minutes, the +01:30 in the corrections table.
    premium->setAllowance(50);
    auto door = world.create<db::Door>();
    QMap<QString, std::shared_ptr<db::Reader>> madeReaders;
    // One door with a reader each way. The keys "in" and "out" are the last words of the passages
    // further down.
    for (const auto& [name, direction] : {std::pair{"in", db::DoorReaderRelationDirection::In},
                                          std::pair{"out", db::DoorReaderRelationDirection::Out}}) {
        auto reader = world.create<db::Reader>();
        auto link = std::make_shared<db::DoorReaderRelation>();
        link->setDirection(direction);
        world.link(link, door->getId(), reader->getId());
        madeReaders.insert(QString::fromLatin1(name), reader);
    }
    QMap<QString, std::shared_ptr<db::User>> made;
    QMap<QString, std::shared_ptr<db::UserCalendar>> calendars;
    for (const char* name : {"Ann", "Bob", "Cem", "Eve"}) {
        auto user = world.create<db::User>();
        user->setDisplayName(QString::fromLatin1(name));
        auto calendar = world.create<db::UserCalendar>();
        // Each user has a calendar of their own, because days off are linked to the calendar and
        // not to the user.
        world.link(std::make_shared<db::UserCalendarUserRelation>(), calendar->getId(), user->getId());
        made.insert(QString::fromLatin1(name), user);
        calendars.insert(QString::fromLatin1(name), calendar);
    }
    // Cem moves to the plant on Wednesday (an assignment ends before its end
    // date); the others stay in the office.
    for (const auto& [name, profile, from, to] :
         {std::tuple{"Ann", "Office", QDate(), QDate()}, std::tuple{"Bob", "Office", QDate(), QDate()},
          std::tuple{"Eve", "Office", QDate(), QDate()}, std::tuple{"Cem", "Office", QDate(), Monday.addDays(2)},
          std::tuple{"Cem", "Plant", Monday.addDays(2), QDate()}}) {
        auto link = std::make_shared<db::UserWorktimeProfileRelation>();
        // An invalid QDate leaves that end of the assignment open. Cem's first assignment ends on
        // the date his second begins, and as the end date is not included, Wednesday belongs to
        // Plant alone.
        link->setValidFrom(from);
        link->setValidTo(to);
        world.link(link, madeProfiles.value(QString::fromLatin1(profile))->getId(),
                   made.value(QString::fromLatin1(name))->getId());
    }
    auto period = world.create<db::BalancePeriod>();
    period->setStartDate(Monday);
    // The closing date is the Sunday itself, so the period covers the same seven days as the
    // default range of paramsOf().
    period->setClosingDate(Monday.addDays(6));
    world.link(std::make_shared<db::BalancePeriodWorktimeProfileRelation>(), period->getId(),
               madeProfiles.value("Plant")->getId());
    // Bob's days off by their requests: a status, or none (assigned); Cem's
    // around a weekend and after a work day.
    for (const auto& [name, offset, status] :
         {std::tuple{"Bob", 0, int(Status::Accepted)}, std::tuple{"Bob", 1, int(Status::Pending)},
          std::tuple{"Bob", 2, int(Status::Declined)}, std::tuple{"Bob", 3, Assigned},
          std::tuple{"Bob", 4, int(Status::Withdrawn)}, std::tuple{"Cem", 4, Assigned}, std::tuple{"Cem", 7, Assigned},
          std::tuple{"Cem", 9, Assigned}}) {
        auto dayOff = world.create<db::CalendarDayOffEntry>();
        dayOff->setDate(Monday.addDays(offset));
        world.link(std::make_shared<db::UserCalendarEntriesRelation>(),
                   calendars.value(QString::fromLatin1(name))->getId(), dayOff->getId());
        world.link(std::make_shared<db::CalendarDayOffTypeRelation>(), dayOff->getId(), vacation->getId());
        // An assigned day off is complete without a request. The skip has to come after the
        // calendar and type links, which every day off needs.
        if (status == Assigned)
            continue;
        auto request = world.create<db::DayOffRequest>();
        request->setStatus(Status(status));
        world.link(std::make_shared<db::CalendarDayOffRequestRelation>(), dayOff->getId(), request->getId());
    }
    // Eve's corrections, a day each: kind, value, minutes from the balance, with the premium type.
    for (const auto& [offset, kind, value, converted, typed] :
         {std::tuple{0, Kind::Overtime, 60, 30, false}, std::tuple{1, Kind::BalanceMultiplier, 0, 0, true},
          std::tuple{2, Kind::Absence, 1, 0, false}, std::tuple{3, Kind::Absence, 2, 0, false},
          std::tuple{5, Kind::AcceptWorktime, -1, 0, false}, std::tuple{6, Kind::AcceptWorktime, 0, 0, false}}) {
        auto correction = world.create<db::WorktimeCorrection>();
        correction->setDate(Monday.addDays(offset));
        correction->setKind(kind);
        // The meaning depends on the kind. For overtime it is minutes, so 60 shows as 01:00; for
        // accepted worktime it is an overtime type's id, or -1 and 0 as on the two weekend days.
        correction->setValue(value);
        // Minutes of the overtime that are taken from the balance. Eve's Monday has 60 minutes of
        // overtime, 30 of them converted, and so a balance change of -00:30.
        correction->setBalanceConverted(converted);
        world.link(std::make_shared<db::UserWorktimeCorrectionsRelation>(), made.value("Eve")->getId(),
                   correction->getId());
        if (typed)
            world.link(std::make_shared<db::WorktimeCorrectionOvertimeTypeRelation>(), correction->getId(),
                       premium->getId());
    }
    // Everything has to be stored before the ids are asked for below, because the reports take the
    // stored ids of users, profiles and period.
    world.persist();
    periodId = world.stored(period);
    for (auto it = made.begin(); it != made.end(); ++it)
        users.insert(it.key(), world.stored(it.value()));
    for (auto it = madeProfiles.begin(); it != madeProfiles.end(); ++it)
        profiles.insert(it.key(), world.stored(it.value()));
    // Friday's work is accepted as the premium type, named by its stored id.
    fixtures::StoreChanges accepted(store());
    auto friday = accepted.create<db::WorktimeCorrection>();
    friday->setDate(Monday.addDays(4));
    friday->setKind(Kind::AcceptWorktime);
    // The type is named by a plain number and not by a link, so its stored id must already be
    // known. That is why this correction needs a second set after the first was persisted.
    friday->setValue(world.stored(premium));
    // Mixes both kinds of id: Eve comes from the first set and goes by her stored id, while the
    // correction is new in this one and goes by its own.
    accepted.link(std::make_shared<db::UserWorktimeCorrectionsRelation>(), users.value("Eve"), friday->getId());
    accepted.persist();

    // "<user> <day> <hh:mm> <in|out>"
    const QStringList passages{
        "Ann 0 08:00 in", "Ann 0 12:10 out", "Ann 0 12:40 in", "Ann 0 16:00 out", "Ann 1 08:00 in", "Ann 1 16:00 out",
        "Ann 2 07:50 in", "Ann 2 11:00 out", "Cem 0 08:00 in", "Cem 0 16:00 out", "Cem 2 08:00 in", "Cem 2 17:00 out",
        "Eve 0 08:00 in", "Eve 0 16:00 out", "Eve 1 08:00 in", "Eve 1 17:00 out", "Eve 2 08:00 in", "Eve 2 16:00 out",
        "Eve 4 08:00 in", "Eve 4 18:00 out", "Eve 5 10:00 in", "Eve 5 12:00 out", "Eve 6 10:00 in", "Eve 6 11:00 out"};
    fixtures::StoreChanges events(store());
    for (const QString& passage : passages) {
        // "Ann 0 12:10 out" gives the user, the days after Monday, the time and the reader. A
        // misspelt name would give the default of the map lookup and not an error.
        const QStringList words = passage.split(QLatin1Char(' '));
        auto event = events.create<db::Event>();
        fixtures::grantedPassage(
            *event, users.value(words.at(0)), world.stored(madeReaders.value(words.at(3))),
            QDateTime(Monday.addDays(words.at(1).toInt()), QTime::fromString(words.at(2), "hh:mm")));
    }
    // One persist for all passages, after the loop, so the events are stored as a single change.
    events.persist();
}

void tst_BackendReportOptions::cleanupTestCase()
{
    fixture.reset();
}

common::WorktimeReportParams tst_BackendReportOptions::paramsOf(ReportTypes type, const QString& user, int days) const
{
    common::WorktimeReportParams params;
    params.reportType_ = type;
    // An empty name asks for everybody. The map is sorted by name, so the ids go out in the order
    // Ann, Bob, Cem, Eve.
    params.userIds_ = user.isEmpty() ? users.values() : QList<int>{users.value(user)};
    params.startDate_ = Monday;
    // The end date is included, so seven days end on Sunday the 8th and not on the following
    // Monday.
    params.endDate_ = Monday.addDays(days - 1);
    // Keeps the report in a single file, with tabs for its parts. rowsOf() depends on that and
    // reports any other number of files as its result.
    params.documentCount_ = common::ReportDocumentCount::SingleTabbed;
    return params;
}

QStringList tst_BackendReportOptions::rowsOf(const common::WorktimeReportParams& params, bool headers) const
{
    QList<common::FileResult> files;
    const auto context = fixture->operatorContext();
    // A refused export is turned into text here. It is returned as the only row, so a data table
    // can expect a refusal in the same column as ordinary rows.
    const QString refusal = BackendFixture::codedRefusal([&] {
        BackendFixture::callAs(context, [&] {
            files = BackendFixture::result(
                fixture->runtime().get<common::IAttendanceAPIService>()->exportReport(params, {}, context));
        });
    });
    if (!refusal.isEmpty())
        return {refusal};
    // Returned as a row and not asserted, since a failed check in a helper would leave only the
    // helper. The caller's comparison then prints the count.
    if (files.size() != 1)
        return {QStringLiteral("%1 files").arg(files.size())};
    QStringList rows;
    for (const auto& sheet : XlsxDocument::fromBytes(files.first().data_).sheets) {
        for (auto it = sheet.rows.begin(); it != sheet.rows.end(); ++it) {
            // The first row of every sheet is its header, so a report of several sheets loses one
            // row for each.
            if (it == sheet.rows.begin() && !headers)
                continue;
            QStringList cells;
            // Cells are keyed by column from 1 and may have gaps. Counting up to the last key
            // writes a gap as an empty cell, so later values keep their position in the joined
            // row.
            for (int column = 1; column <= it->lastKey(); ++column) {
                // Dates are stored as day numbers: 2 March 2026 is 46083, far above the limit of
                // 10000, while the counts in these reports stay far below it.
                const QVariant value = it->value(column).value;
                // Whole day serials are dates.
                cells << (value.userType() == QMetaType::Double && value.toDouble() > 10000
                              ? XlsxDocument::dateTimeOf(value.toDouble()).date().toString(Qt::ISODate)
                              : value.toString());
            }
            // Empty cells at the end are dropped so that expected rows need no trailing bars. The
            // calendar week that stops after Wednesday is compared in this way.
            while (!cells.isEmpty() && cells.last().isEmpty())
                cells.removeLast();
            rows << cells.join(QLatin1Char('|'));
        }
    }
    return rows;
}

void tst_BackendReportOptions::breaks_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("row"); // attendance, breaks, fixed break, worktime, balance change
    // Present 8:00 to 12:10 and 12:40 to 16:00, which is 7:30. The fixed break takes only 12:00 to
    // 12:10, as Ann is out for the rest of it. That leaves 7:20, ten minutes short of 7:30.
    QTest::newRow("out for lunch past the break") << 0 << "07:30|00:30|00:10|07:20|-00:10";
    // Nobody has to register the break: the whole 12:00 to 12:30 is taken off the eight hours
    // present, which gives exactly the expected 7:30.
    QTest::newRow("at work through the break") << 1 << "08:00|00:00|00:30|07:30|00:00";
    // 7:50 to 11:00 is 3:10 and never touches the break, so nothing is taken off. The early ten
    // minutes count, and 3:10 less 7:30 is -4:20.
    QTest::newRow("gone before the break") << 2 << "03:10|00:00|00:00|03:10|-04:20";
}

// The break timeline is not worked and not expected: 7:30 a day.
void tst_BackendReportOptions::breaks()
{
    QFETCH(int, offset);
    QFETCH(QString, row);
    auto params = paramsOf(ReportTypes::MultipleUsersDetails, "Ann");
    // The cells follow the order in which the columns are added, so this list and the comment on
    // the data column have to agree.
    for (const C column : {C::Date, C::Attendance, C::Breaks, C::FixBreak, C::Worktime, C::BalanceDelta})
        params.reportColumns_ << common::ReportColumn(column, nullptr, 0);
    const QStringList rows = rowsOf(params);
    // Keeps the row of one day out of the week's report. The pattern is tied to the start of the
    // row, and the bar is escaped because it would otherwise mean "or".
    const QStringList found = rows.filter(QRegularExpression(QStringLiteral("^%1\\|").arg(day(offset))));
    QCOMPARE(found, QStringList{day(offset) + "|" + row});
}

void tst_BackendReportOptions::dayOffStatuses_data()
{
    QTest::addColumn<QList<int>>("statuses");
    QTest::addColumn<QStringList>("rows"); // day, credit, status
    // An empty list is the default choice and not "none": every status except withdrawn. Pending
    // and declined days are listed with the same 7:30 credit as the accepted one.
    QTest::newRow("all but the withdrawn") << QList<int>{}
                                           << QStringList{day(0) + "|07:30|Accepted", day(1) + "|07:30|Pending",
                                                          day(2) + "|07:30|Declined", day(3) + "|07:30|Assigned"};
    QTest::newRow("pending") << QList<int>{int(Status::Pending)} << QStringList{day(1) + "|07:30|Pending"};
    // An assigned day has no request and so no status of its own. It has to be asked for through
    // the value -1 next to the accepted ones.
    QTest::newRow("granted") << QList<int>{Assigned, int(Status::Accepted)}
                             << QStringList{day(0) + "|07:30|Accepted", day(3) + "|07:30|Assigned"};
    // Bob's Friday is withdrawn, so asking for that status alone leaves nothing to export. The
    // refusal text is what rowsOf() returns as its single row.
    QTest::newRow("withdrawn is no day off")
        << QList<int>{int(Status::Withdrawn)}
        << QStringList{QStringLiteral("%1: The report has no data.").arg(common::APIException::NothingToExport.first)};
}

void tst_BackendReportOptions::dayOffStatuses()
{
    QFETCH(QList<int>, statuses);
    QFETCH(QStringList, rows);
    auto params = paramsOf(ReportTypes::DayOff, "Bob");
    for (const int status : statuses)
        params.dayOffStatuses_ << Status(status);
    QStringList found;
    // Keeps the second cell and everything from the fourth on, which drops the first and third. A
    // refusal has no bar and is kept whole.
    for (const QString& row : rowsOf(params))
        found << (row.contains(QLatin1Char('|'))
                      ? row.section(QLatin1Char('|'), 1, 1) + "|" + row.section(QLatin1Char('|'), 3)
                      : row);
    QCOMPARE(found, rows);
}

void tst_BackendReportOptions::dayOffIntervals_data()
{
    QTest::addColumn<bool>("unite");
    QTest::addColumn<QString>("row"); // the user's
    // Only requests granted count: Bob's Monday and Thursday.
    QTest::newRow("apart") << false << "Bob|Vacation|2|15:00|2";
    // Friday, the next Monday and the Wednesday after it: three days of 7:30 make 22:30, in three
    // intervals.
    QTest::newRow("a weekend between") << false << "Cem|Vacation|3|22:30|3";
    // Friday and Monday become one interval because only rest days lie between them. Wednesday
    // stays apart, as Tuesday is a work day. The days and hours do not change.
    QTest::newRow("a weekend between, united") << true << "Cem|Vacation|3|22:30|2";
    QTest::newRow("work days between, united") << true << "Bob|Vacation|2|15:00|2";
}

void tst_BackendReportOptions::dayOffIntervals()
{
    QFETCH(bool, unite);
    QFETCH(QString, row);
    // Two weeks are needed for Cem's days off at offsets 7 and 9. The report covers all users and
    // the filter below picks one of them.
    auto params = paramsOf(ReportTypes::DayOffSummary, QString(), 14);
    params.dayOffSummaryUniteLines_ = unite;
    QCOMPARE(rowsOf(params).filter(row.section(QLatin1Char('|'), 0, 0) + "|"), QStringList{row});
}

void tst_BackendReportOptions::balanceOfTheProfile_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("period"); // Plant's, or the dates
    QTest::addColumn<QString>("profile"); // asked
    QTest::addColumn<QStringList>("rows"); // user, profile, work days, expected, worked, balance
    const int balance = int(ReportTypes::BalanceReport);
    // The period belongs to Plant, which wins over the Office asked for. Cem has Wednesday to
    // Friday there, 3 x 7:30 = 22:30. He worked 8:30 and has Friday off with a credit of 7:30, so
    // 6:30 is short.
    QTest::newRow("the period's profile: Cem since Wednesday")
        << balance << true << "Office" << QStringList{"Cem|Plant|3|22:30|08:30|-06:30"};
    // Ann's 7:20, 7:30 and 3:10 make 18:00. Bob never worked, but his two granted days are
    // credited, so 37:30 less 15:00 is short. Cem counts for Monday and Tuesday only, before he
    // leaves Office.
    QTest::newRow("the profile asked, without a period")
        << balance << false << "Office"
        << QStringList{"Ann|Office|5|37:30|18:00|-19:30", "Bob|Office|5|37:30|00:00|-22:30",
                       "Cem|Office|2|15:00|07:30|-07:30", "Eve|Office|5|37:30|27:30|-12:00"};
    // Here the period gives only its dates. Cem appears with his whole week, 7:30 and 8:30 worked,
    // and his -14:00 is the sum of the -07:30 in Office and the -06:30 in Plant.
    QTest::newRow("the users' summary of the period: every profile")
        << int(ReportTypes::MultipleUsersSummary) << true << "Office"
        << QStringList{"Ann|Office|5|37:30|18:00|-19:30", "Bob|Office|5|37:30|00:00|-22:30",
                       "Cem|Office|5|37:30|16:00|-14:00", "Eve|Office|5|37:30|27:30|-12:00"};
}

void tst_BackendReportOptions::balanceOfTheProfile()
{
    QFETCH(int, type);
    QFETCH(bool, period);
    QFETCH(QString, profile);
    QFETCH(QStringList, rows);
    auto params = paramsOf(ReportTypes(type), QString());
    // Set in the rows with a period too, so that the first row can show the period's profile
    // taking precedence over it.
    params.profileId_ = profiles.value(profile);
    if (period) {
        params.periodId_ = periodId;
        // Both dates are cleared so that the range can only come from the period. Leaving the
        // default week in place would hide a period that was ignored, as the two cover the same
        // days.
        params.startDate_ = params.endDate_ = QDate();
    }
    QStringList found;
    for (const QString& row : rowsOf(params)) {
        const QStringList cells = row.split(QLatin1Char('|'));
        // Compares the first five cells and the last one, the balance. Columns between them can
        // change without touching this test.
        found << QStringList{cells.mid(0, 5).join(QLatin1Char('|')), cells.last()}.join(QLatin1Char('|'));
    }
    QCOMPARE(found, rows);
}

void tst_BackendReportOptions::corrections_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("row"); // worktime, overtime, balance change, absent
    // 8:00 to 16:00 less the break is the expected 7:30, so the balance would be zero. The 30
    // minutes taken from it for the overtime make it negative.
    QTest::newRow("overtime, half of it from the balance") << 0 << "07:30|01:00|-00:30|0";
    QTest::newRow("a positive balance multiplied") << 1 << "08:30|00:00|+01:30|0";
    // Eve was there for the full day, yet the enforced absence sets the worktime to zero and the
    // whole 7:30 is missing from the balance.
    QTest::newRow("absence enforced") << 2 << "00:00|00:00|-07:30|1";
    // Thursday has no passages. The day is not marked as absent, but the expected 7:30 is still
    // short, so the correction lifts only the mark.
    QTest::newRow("absence threshold bypassed") << 3 << "00:00|00:00|-07:30|0";
    // 8:00 to 18:00 less the break is 9:30. The two hours above 7:30 go to overtime under the
    // accepted type, so they do not also raise the balance.
    QTest::newRow("accepted as an overtime type") << 4 << "09:30|02:00|00:00|0";
    // Nothing is expected on a Saturday, so the two accepted hours are all gain. On Sunday the
    // hour worked is not accepted and counts for nothing.
    QTest::newRow("rest day work accepted") << 5 << "02:00|00:00|+02:00|0";
    QTest::newRow("rest day work not accepted") << 6 << "00:00|00:00|00:00|0";
}

void tst_BackendReportOptions::corrections()
{
    QFETCH(int, offset);
    QFETCH(QString, row);
    auto params = paramsOf(ReportTypes::MultipleUsersDetails, "Eve");
    for (const C column : {C::Date, C::Worktime, C::Overtime, C::BalanceDelta, C::IsAbsent})
        params.reportColumns_ << common::ReportColumn(column, nullptr, 0);
    QCOMPARE(rowsOf(params).filter(QRegularExpression(QStringLiteral("^%1\\|").arg(day(offset)))),
             QStringList{day(offset) + "|" + row});
}

// Work on a rest day not accepted stays a violation; accepted it goes.
void tst_BackendReportOptions::correctedProblems()
{
    auto params = paramsOf(ReportTypes::MultipleUsersMonthlyActivities, "Eve");
    // Both kinds of violation are asked for, so the days without one show that their correction
    // worked and not that they were filtered out.
    params.violationFilter_ = {int(db::WorktimeProblems::UnauthorizedRestDayWork), int(db::WorktimeProblems::Absent)};
    QStringList found;
    for (const QString& row : rowsOf(params))
        found << row.section(QLatin1Char('|'), 1, 1) + "|" + row.section(QLatin1Char('|'), 5);
    // Wednesday's enforced absence and Sunday's unaccepted work remain. Thursday is missing
    // because its absence was bypassed, and Saturday because its work was accepted.
    QCOMPARE(found, (QStringList{day(2) + "|Absent", day(6) + "|Unauthorized rest day work"}));
}

void tst_BackendReportOptions::calendarCells_data()
{
    QTest::addColumn<QList<int>>("cells");
    QTest::addColumn<QList<int>>("details");
    QTest::addColumn<QStringList>("rows"); // the calendar's header and week, the details' header and rows
    const QString header = "Week|Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday";
    // The calendar has one row for ISO week 10, each day being a single cell with its lines
    // inside. The details follow on their own sheet, whose header is in the list because headers
    // are asked for.
    QTest::newRow("cells and details chosen")
        << QList<int>{int(C::Breaks), int(C::BalanceDelta)} << QList<int>{int(C::Date), int(C::Worktime)}
        << QStringList{header,
                       "10|" + day(0) + "\nBreaks: 00:30\nBalance change: -00:10|" + day(1)
                           + "\nBreaks: 00:00\nBalance change: 00:00|" + day(2)
                           + "\nBreaks: 00:00\nBalance change: -04:20",
                       "Date|Worktime",
                       day(0) + "|07:20",
                       day(1) + "|07:30",
                       day(2) + "|03:10"};
    // Without chosen cell columns the calendar falls back to worktime and balance change. Without
    // detail columns there is no details part at all, not even its header.
    QTest::newRow("worktime and balance change without a choice")
        << QList<int>{} << QList<int>{}
        << QStringList{header,
                       "10|" + day(0) + "\nWorktime: 07:20\nBalance change: -00:10|" + day(1)
                           + "\nWorktime: 07:30\nBalance change: 00:00|" + day(2)
                           + "\nWorktime: 03:10\nBalance change: -04:20"};
}

void tst_BackendReportOptions::calendarCells()
{
    QFETCH(QList<int>, cells);
    QFETCH(QList<int>, details);
    QFETCH(QStringList, rows);
    // Three days, so Thursday to Sunday stay empty and are cut from the end of the week's row.
    auto params = paramsOf(ReportTypes::UserCalendarReport, "Ann", 3);
    for (const int column : cells)
        params.calendarCellColumns_ << common::ReportColumn(C(column), nullptr, 0);
    for (const int column : details)
        params.calendarDetailColumns_ << common::ReportColumn(C(column), nullptr, 0);
    QCOMPARE(rowsOf(params, true), rows);
}

// With Qt's GUI module linked this starts a GUI application, which needs a platform plugin. On a
// machine without a display the offscreen plugin will do.
QTEST_MAIN(tst_BackendReportOptions)
#include "tst_BackendReportOptions.moc"
