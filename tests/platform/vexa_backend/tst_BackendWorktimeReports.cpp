// The worktime reports on the real store: a week of three users on two
// profiles and three shifts (a night across midnight), a holiday, a day off,
// an overtime schedule and corrections; each figure read back from the CSV,
// the workbook and the PDF; the rules of a day and the days-off summary on
// users made for each case; the columns chosen; a CSV text that runs no
// formula; the documents a request asks for; a period without an end;
// nothing to export; an operator restricted to departments; the page's levels.
#include "AttendanceSite.h"
#include "BackendFixture.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/files/XlsxDocument.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/IAttendanceAPIServiceAuthorizator.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/common/ui/IBasicReportsPage.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/BalancePeriod.h"
#include "sarvik/db/CalendarDayOffEntry.h"
#include "sarvik/db/CalendarDayOffTypeRelation.h"
#include "sarvik/db/CalendarException.h"
#include "sarvik/db/DepartmentAdministratorsRelation.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/OvertimeSchedule.h"
#include "sarvik/db/OvertimeScheduleAffectedUserRelation.h"
#include "sarvik/db/OvertimeScheduleRequest.h"
#include "sarvik/db/OvertimeScheduleRequestRelation.h"
#include "sarvik/db/OvertimeType.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendar.h"
#include "sarvik/db/UserCalendarEntriesRelation.h"
#include "sarvik/db/UserCalendarUserRelation.h"
#include "sarvik/db/UserWorktimeCorrectionsRelation.h"
#include "sarvik/db/UserWorktimeProfileRelation.h"
#include "sarvik/db/WorkTimeline.h"
#include "sarvik/db/WorktimeProblems.h"
#include "sarvik/db/WorktimeCorrection.h"
#include "sarvik/db/WorktimeCorrectionOvertimeTypeRelation.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace sarvik;
using backend::StoreEntityService;
using backend::XlsxDocument;
using common::CallerContext;
using common::ReportTypes;
using Level = db::DepartmentAdministratorsRelationAccessLevel;

namespace {

// Both operators that log in with a name of their own, the reporter and the viewers, use this
// password.
const QString Password = QStringLiteral("Reports-Secret-1");
// A Monday; the week runs to Friday, Wednesday is a holiday.
const QDate Monday(2026, 3, 2);
// The name serves twice: initTestCase() gives it to the calendar exception, and the report prints
// it as the day type of Wednesday, where "work on the holiday" expects it.
const QString Holiday = QStringLiteral("Founders' day");

using Records = fixtures::StoreChanges;
// "<user> <day>" -> the cells of a daily row after user and day.
using Rows = QMap<QString, QStringList>;

} // namespace

// The slots share one world, built once by initTestCase(): four site users and their week. Tests
// that need other facts add users of their own and leave Ann, Bob, Cem and Dan as they are,
// because several tables hold the sums of these users' whole week. A fact added to one of them
// changes the daily rows, the totals and the summed reports at once. The requests pass through
// paramsOf() and mostly through exported(), and the files come back as lists of text cells that
// can be compared between formats.
class tst_BackendWorktimeReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void dailyFiguresInEveryFormat_data();
    void dailyFiguresInEveryFormat();
    void summedReports_data();
    void summedReports();
    void aDayFollowsTheRules_data();
    void aDayFollowsTheRules();
    void theDaysOffSummary_data();
    void theDaysOffSummary();
    void lateAndEarlyDaysAreCountedApart();
    void theColumnsChosen_data();
    void theColumnsChosen();
    void aCsvTextRunsNoFormula_data();
    void aCsvTextRunsNoFormula();
    void theDocumentsAsked_data();
    void theDocumentsAsked();
    void aPeriodWithoutAnEnd_data();
    void aPeriodWithoutAnEnd();
    void requestsWithoutAReport_data();
    void requestsWithoutAReport();
    void aRestrictedOperatorGetsHisUsersOnly();
    void theLevelsOfTheReportsPage_data();
    void theLevelsOfTheReportsPage();

private:
    // Usable only once initTestCase() has created the fixture and started it; the reference
    // belongs to the fixture's runtime.
    StoreEntityService& store() const { return *fixture->runtime().store(); }
    std::shared_ptr<common::IAttendanceAPIService> attendance() const
    {
        return fixture->runtime().get<common::IAttendanceAPIService>();
    }
    common::WorktimeReportParams paramsOf(ReportTypes type, const QList<int>& users) const;
    // As the first operator unless another caller is given.
    QList<common::FileResult> exported(const common::WorktimeReportParams& params,
                                       const CallerContext* caller = nullptr) const;
    // The rows of a table's sheets or text, each cell as text.
    static QList<QStringList> sheetRows(const QByteArray& xlsx);
    // Reads comma-separated text, the form a request with default ExportFormats gets. Where the
    // decimal point is a comma the separator is ";", so aCsvTextRunsNoFormula() compares raw lines
    // instead.
    static QList<QStringList> csvRows(const QByteArray& csv);
    // Gives the text in one line with single spaces, or an empty string if the file can't be
    // written or pdftotext fails, doesn't start or takes over 30 seconds.
    static QString pdfText(const QByteArray& pdf);
    // A new user of the Office profile with a calendar of his own and the
    // facts of the week, each "<day> <fact>" (0 is Monday):
    //   in|out <hh:mm>                                  a passage
    //   off Vacation|Sick <minutes>                     a day off and its accounted time
    //   overtime <minutes> [pending|accepted|declined]  scheduled after work, maybe requested
    //   overtime <hh:mm>-<hh:mm>                        scheduled from its start to its end
    //   accept|absence <value> <minute>                 a correction's choice, last modified at that
    //                                                   minute of the day
    //   multiplier <percent>                            a balance multiplier of an overtime type with
    //                                                   that allowance
    int userWith(const QStringList& facts, const QString& name = QString());

    // Created in initTestCase() and dropped in cleanupTestCase(); store(), attendance() and
    // exported() all go through it.
    std::unique_ptr<BackendFixture> fixture;
    // Ann, Bob, Cem, Dan (no profile, no passage); Sales (Ann), Plant (Bob,
    // Cem); the readers in and out.
    std::unique_ptr<fixtures::AttendanceSite> site;
    // This id and the next three are read from the site after its records are persisted.
    // userWith() needs the day-off types and the profile to link new facts to them.
    int vacationId = 0;
    int sickLeaveId = 0;
    int periodId = 0; // a balance period of Monday and Tuesday
    int officeId = 0; // the profile of the Day shift, 08:00-16:00 with five minutes' tolerance
    // Numbers the users that are given no name, "Eve 1", "Eve 2" and so on. It also counts the
    // named ones, so the number depends on which cases ran before, and expected rows must not
    // contain it.
    int madeUsers = 0;
};

// Runs in a fixed order: the backend starts, the site's records are persisted, their ids are read,
// and only then are the passages stored as a second set of changes.
void tst_BackendWorktimeReports::initTestCase()
{
    common::registerMetaTypes();
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);

    // The work times end on the last minute worked: 08:00 to 15:59, 22:00 to 05:59 and 14:00 to
    // 21:59 each give the 08:00 expected in the tables. An early leave is thus measured against
    // the full hour, as with 15:30 on the Day shift, which is 00:30 early.
    site = std::make_unique<fixtures::AttendanceSite>(store());
    // name, order, closing time, work from, work to, late tolerance
    for (const auto& [name, order, closing, from, to, tolerance] :
         {std::tuple{"Day", 1, QTime(0, 0), QTime(8, 0), QTime(15, 59), 5},
          std::tuple{"Night", 2, QTime(12, 0), QTime(22, 0), QTime(5, 59), 0},
          std::tuple{"Late", 1, QTime(0, 0), QTime(14, 0), QTime(21, 59), 0}}) {
        // Night is the one shift that doesn't close at midnight. Bob's exit on Tuesday at 06:05
        // has to fall into Monday's night, and his Tuesday has to stay without passages.
        site->addShift(QString::fromLatin1(name), order, from, to, closing);
        // Only Day forgives anything. An arrival at 08:05 is on time there, but one at 08:10 is
        // late by the whole ten minutes, not by the five beyond the tolerance.
        site->made<db::WorkTimeline>(QString::fromLatin1(name))->setLateArrivalTolerance(tolerance);
    }
    // Office offers two shifts, so a day may need an entry to say which one holds; Plant offers
    // only Late.
    for (const auto& [name, offered] :
         {std::pair{"Office", QStringList{"Day", "Night"}}, std::pair{"Plant", QStringList{"Late"}}}) {
        auto profile = site->addProfile(QString::fromLatin1(name), offered);
        profile->setWorkdaySettings(db::WorktimeProfileWorkdaySettings::ProfileWorkdays);
        // 31 has five bits set, one for each workday. With the holiday on Wednesday four work days
        // remain in the week, hence the 4 and the 32:00 in the summed rows.
        profile->setWorkdayMask(31);
    }
    Records& world = site->changes();
    auto holiday = world.create<db::CalendarException>();
    holiday->setName(Holiday);
    holiday->setDate(Monday.addDays(2));
    // The exception makes Wednesday count as a Sunday, so nothing is expected on it. Cem's four
    // hours there go onto his balance in full, and the day has no row for users without passages.
    holiday->setExceptionType(db::WeekdayType::Sunday);
    // Ann takes a vacation below; Sick leave is used only by users made in userWith().
    site->addDayOffType(QStringLiteral("Vacation"));
    site->addDayOffType(QStringLiteral("Sick leave"));
    // The keys "in" and "out" are the words the passage lists use, here and in userWith(), to look
    // up the reader.
    site->addReaders({{QStringLiteral("in"), QStringLiteral("Gate"), db::DoorReaderRelationDirection::In},
                      {QStringLiteral("out"), QStringLiteral("Gate"), db::DoorReaderRelationDirection::Out}});
    site->addDepartment(QStringLiteral("Sales"));
    site->addDepartment(QStringLiteral("Plant"));
    // Sales and Plant must hold just these users: theDocumentsAsked() expects Plant to give Bob
    // and Cem, and the restricted operator's department is Sales.
    for (const auto& [name, profile, department] :
         {std::tuple{"Ann", "Office", "Sales"}, std::tuple{"Bob", "Office", "Plant"},
          std::tuple{"Cem", "Plant", "Plant"}, std::tuple{"Dan", "", "Sales"}})
        site->addUser(QString::fromLatin1(name), QString::fromLatin1(department), QString::fromLatin1(profile));
    // Ann takes Thursday off; Bob works Monday's night and has an hour of
    // overtime scheduled on Thursday.
    site->addDayOff(QStringLiteral("Ann"), Monday.addDays(3), QStringLiteral("Vacation"), 480);
    // Without an entry an Office day is on the Day shift, as Bob's Tuesday, Thursday and Friday
    // show; this one puts his Monday on Night.
    site->addShiftEntry(QStringLiteral("Bob"), Monday, QStringLiteral("Night"));
    // No request is linked to this schedule, and it counts all the same: Bob's Thursday has 09:30
    // worked, less 08:00 expected and 01:00 overtime, which leaves +00:30.
    auto overtime = world.create<db::OvertimeSchedule>();
    overtime->setDate(Monday.addDays(3));
    overtime->setRelativePlacement(db::OvertimeScheduleRelativePlacement::AfterWork);
    overtime->setDuration(60);
    world.link(std::make_shared<db::OvertimeScheduleAffectedUserRelation>(), overtime->getId(), site->user("Bob"));
    // Cem asked for half an hour on Monday and was declined.
    auto declined = world.create<db::OvertimeSchedule>();
    // Cem works 08:05 on this Monday, so his balance stays at +00:05. If the declined half hour
    // were taken as scheduled it would be -00:25.
    declined->setDate(Monday);
    declined->setRelativePlacement(db::OvertimeScheduleRelativePlacement::AfterWork);
    declined->setDuration(30);
    world.link(std::make_shared<db::OvertimeScheduleAffectedUserRelation>(), declined->getId(), site->user("Cem"));
    auto request = world.create<db::OvertimeScheduleRequest>();
    request->setStatus(db::AttendanceRequestStatus::Declined);
    world.link(std::make_shared<db::OvertimeScheduleRequestRelation>(), request->getId(), declined->getId());
    // Friday's corrections: four hours Ann worked without the passage out,
    // two hours put on Bob's balance.
    for (const auto& [name, kind, minutes] : {std::tuple{"Ann", db::WorktimeCorrectionKind::Worktime, 240},
                                              std::tuple{"Bob", db::WorktimeCorrectionKind::Balance, 120}}) {
        // The two kinds act on different figures. Ann's 240 minutes become worked time, so her
        // Friday shows 04:00 worked and -04:00. Bob's 120 minutes touch the balance alone: 00:00
        // worked, and -08:00 becomes -06:00.
        auto correction = world.create<db::WorktimeCorrection>();
        correction->setDate(Monday.addDays(4));
        correction->setKind(kind);
        correction->setValue(minutes);
        world.link(std::make_shared<db::UserWorktimeCorrectionsRelation>(), site->user(name), correction->getId());
    }
    // Covers two of the five days, so the balance report for the period must differ from the one
    // for the week: Ann has 16:00 expected instead of 32:00.
    auto period = world.create<db::BalancePeriod>();
    period->setStartDate(Monday);
    period->setClosingDate(Monday.addDays(1));
    site->remember(QStringLiteral("Monday and Tuesday"), period);
    // Has to come before the id lookups below and before the events, which name users and readers
    // of this world.
    site->persist();
    periodId = site->id(db::EntityType::BalancePeriod, QStringLiteral("Monday and Tuesday"));
    vacationId = site->dayOffType(QStringLiteral("Vacation"));
    sickLeaveId = site->dayOffType(QStringLiteral("Sick leave"));
    officeId = site->profile(QStringLiteral("Office"));

    // "<user> <day> <hh:mm> <in|out>"
    const QStringList passages{"Ann 0 08:10 in",  "Ann 0 16:00 out", "Ann 1 08:00 in",  "Ann 1 15:30 out",
                               "Ann 4 08:00 in",  "Bob 0 21:55 in",  "Bob 1 06:05 out", "Bob 3 08:00 in",
                               "Bob 3 17:30 out", "Cem 0 13:55 in",  "Cem 0 22:00 out", "Cem 2 14:00 in",
                               "Cem 2 18:00 out", "Cem 3 14:20 in",  "Cem 3 21:00 out"};
    // A separate set of changes, because the site's records have been persisted by now.
    Records events(store());
    for (const QString& passage : passages) {
        // "Ann 0 08:10 in" gives the user, the offset from Monday, the time and the reader's key.
        // The order differs from userWith(), where the direction stands before the time.
        const QStringList words = passage.split(QLatin1Char(' '));
        auto event = events.create<db::Event>();
        fixtures::grantedPassage(
            *event, site->user(words.at(0)), site->reader(words.at(3)),
            QDateTime(Monday.addDays(words.at(1).toInt()), QTime::fromString(words.at(2), "hh:mm")));
    }
    events.persist();
}

void tst_BackendWorktimeReports::cleanupTestCase()
{
    // Stops the use of the backend before the test object itself goes; no slot may call store() or
    // exported() after this.
    fixture.reset();
}

// Asks for the whole week, Monday to Friday, in a single merged document, so most tests can expect
// exactly one file. Tests that need other dates, counts, columns or filters change the returned
// value before they export.
common::WorktimeReportParams tst_BackendWorktimeReports::paramsOf(ReportTypes type, const QList<int>& ids) const
{
    common::WorktimeReportParams params;
    params.reportType_ = type;
    params.userIds_ = ids;
    params.startDate_ = Monday;
    params.endDate_ = Monday.addDays(4);
    params.documentCount_ = common::ReportDocumentCount::SingleMerged;
    params.isSinglePage_ = true;
    return params;
}

// A refusal leaves this method as an exception, so tests of refusals wrap the call in refusal() or
// codedRefusal().
QList<common::FileResult> tst_BackendWorktimeReports::exported(const common::WorktimeReportParams& params,
                                                               const CallerContext* caller) const
{
    // The same context is used twice below, for callAs() and as the service's argument, so that
    // both name the same caller.
    const CallerContext context = caller ? *caller : fixture->operatorContext();
    QList<common::FileResult> files;
    BackendFixture::callAs(context, [&] {
        files = BackendFixture::result(attendance()->exportReport(params, common::ExportFormats{}, context));
    });
    return files;
}

// The rows of all sheets follow each other with nothing to mark where a sheet ends, so the callers
// ask for documents with one sheet. Each row needs at least one cell, since lastKey() has no
// meaning on an empty map.
QList<QStringList> tst_BackendWorktimeReports::sheetRows(const QByteArray& xlsx)
{
    QList<QStringList> rows;
    for (const auto& sheet : XlsxDocument::fromBytes(xlsx).sheets) {
        for (const auto& cells : sheet.rows) {
            QStringList row;
            // Columns count from 1. A column missing between two filled ones becomes an empty
            // string, which keeps the positions right, but the row ends at its last stored cell;
            // theColumnsChosen() pads for that.
            for (int column = 1; column <= cells.lastKey(); ++column) {
                const QVariant value = cells.value(column).value;
                // Texts, among them durations such as "07:50", are taken as they stand; only
                // numbers need the sorting out below.
                if (value.userType() != QMetaType::Double) {
                    row << value.toString();
                    continue;
                }
                // Day serials: whole ones are days, others moments.
                const double serial = value.toDouble();
                const QDateTime time = XlsxDocument::dateTimeOf(serial);
                // A time of day is a fraction of the serial, 08:10 being 490/1440, which a double
                // can't hold exactly. The moment may come back a little before the minute, and
                // formatting cuts off the seconds, so without rounding 08:10 could read as 08:09.
                const qint64 minute = std::llround(time.toMSecsSinceEpoch() / 60000.0) * 60000;
                // Small numbers are counts, such as 4 work days; the serials of March 2026 lie
                // near 46083, far above the limit of 10000. A moment at exactly midnight would
                // read as a plain day, because its serial is whole.
                row << (serial < 10000 ? QString::number(serial)
                            : serial == std::floor(serial)
                            ? time.date().toString(Qt::ISODate)
                            : QDateTime::fromMSecsSinceEpoch(minute).toString(QStringLiteral("yyyy-MM-dd HH:mm")));
            }
            rows << row;
        }
    }
    return rows;
}

// Walks each line character by character with one flag for being inside quotes. Lines are split
// before quotes are looked at, so it expects no field with a line break in it.
QList<QStringList> tst_BackendWorktimeReports::csvRows(const QByteArray& csv)
{
    QList<QStringList> rows;
    for (const QString& line : QString::fromUtf8(csv).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QStringList fields;
        QString field;
        bool quoted = false;
        for (int i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            // The doubled quote has to be tested first. In "a""b" the pair inside the quotes adds
            // one quote and moves i past the second; the next branch alone would close and reopen
            // the quotes and lose it.
            if (c == QLatin1Char('"') && quoted && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"'))
                field += line.at(++i);
            else if (c == QLatin1Char('"'))
                quoted = !quoted;
            else if (c == QLatin1Char(',') && !quoted)
                fields << std::exchange(field, QString());
            else
                field += c;
        }
        // The last field has no comma after it, so it is added here. An empty last field is kept
        // as an empty string.
        rows << (fields << field);
    }
    return rows;
}

// The PDF is written to a temporary directory, which disappears with its object on return, and
// read back by the pdftotext tool, which must be installed where the test runs.
QString tst_BackendWorktimeReports::pdfText(const QByteArray& pdf)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("report.pdf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    // Closing writes out what is still buffered; otherwise the tool could read an incomplete file.
    file.close();
    QProcess tool;
    // The final "-" sends the text to standard output, and -layout keeps the cells of a table row
    // in one line, in their order.
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file.fileName(), QStringLiteral("-")});
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        return {};
    // Runs of spaces and line ends shrink to one space, so a row can be searched as "Ann
    // 2026-03-02 " whatever the column widths. Empty cells leave no trace in the text.
    return QString::fromUtf8(tool.readAllStandardOutput()).simplified();
}

// Stores the user, the profile link, the calendar and the facts together, then the passages, and
// returns the stored id. The words of a fact are read by position without checks, so it must have
// the form described at the declaration. No department is linked, which keeps Sales and Plant
// unchanged.
int tst_BackendWorktimeReports::userWith(const QStringList& facts, const QString& name)
{
    Records made(store());
    auto user = made.create<db::User>();
    ++madeUsers;
    user->setDisplayName(name.isEmpty() ? QStringLiteral("Eve %1").arg(madeUsers) : name);
    // The Office profile gives the user the Day shift, from which the expected 08:00 and the five
    // minutes' tolerance come.
    made.link(std::make_shared<db::UserWorktimeProfileRelation>(), officeId, user->getId());
    // Days off hang on the calendar and not on the user, so each user gets one even if no fact
    // needs it.
    auto calendar = made.create<db::UserCalendar>();
    made.link(std::make_shared<db::UserCalendarUserRelation>(), calendar->getId(), user->getId());
    const QMap<QString, db::AttendanceRequestStatus> statuses{{"pending", db::AttendanceRequestStatus::Pending},
                                                              {"accepted", db::AttendanceRequestStatus::Accepted},
                                                              {"declined", db::AttendanceRequestStatus::Declined}};
    const QMap<QString, db::WorktimeCorrectionKind> choices{{"accept", db::WorktimeCorrectionKind::AcceptWorktime},
                                                            {"absence", db::WorktimeCorrectionKind::Absence}};
    // Passages wait here until the user is stored, since an event is given the stored user's id,
    // which is known only after persist().
    QList<std::pair<QDateTime, QString>> passages;
    for (const QString& fact : facts) {
        const QStringList words = fact.split(QLatin1Char(' '));
        const QDate date = Monday.addDays(words.at(0).toInt());
        const QString& what = words.at(1);
        if (what == QLatin1String("in") || what == QLatin1String("out")) {
            passages.append({QDateTime(date, QTime::fromString(words.at(2), QStringLiteral("hh:mm"))), what});
        } else if (what == QLatin1String("off")) {
            auto entry = made.create<db::CalendarDayOffEntry>();
            entry->setDate(date);
            entry->setAccountedTime(words.at(3).toInt());
            made.link(std::make_shared<db::UserCalendarEntriesRelation>(), calendar->getId(), entry->getId());
            // "Sick" selects the sick leave; any other word ends up as a vacation.
            made.link(std::make_shared<db::CalendarDayOffTypeRelation>(), entry->getId(),
                      words.at(2) == QLatin1String("Sick") ? sickLeaveId : vacationId);
        } else if (what == QLatin1String("overtime")) {
            auto schedule = made.create<db::OvertimeSchedule>();
            schedule->setDate(date);
            // A length such as "60" has no dash and gives one part, while "23:00-00:30" gives two.
            // The number of parts chooses between a duration after work and a start with an end.
            const QStringList span = words.at(2).split(QLatin1Char('-'));
            schedule->setRelativePlacement(span.size() > 1 ? db::OvertimeScheduleRelativePlacement::StartAndEnd
                                                           : db::OvertimeScheduleRelativePlacement::AfterWork);
            // A span leaves the duration at 0, so the minutes have to come from its start and end.
            // 23:00 to 00:30 passes midnight and is expected to allow 01:30.
            schedule->setDuration(span.size() > 1 ? 0 : words.at(2).toInt());
            if (span.size() > 1) {
                schedule->setStart(QTime::fromString(span.at(0), QStringLiteral("hh:mm")));
                schedule->setEnd(QTime::fromString(span.last(), QStringLiteral("hh:mm")));
            }
            made.link(std::make_shared<db::OvertimeScheduleAffectedUserRelation>(), schedule->getId(), user->getId());
            // Without a status word no request is created at all, which is not the same as a
            // pending one: the schedule then counts by itself.
            if (words.size() > 3) {
                auto request = made.create<db::OvertimeScheduleRequest>();
                // The word must be one of the three keys of the map; for another one value()
                // quietly returns a default status.
                request->setStatus(statuses.value(words.at(3)));
                made.link(std::make_shared<db::OvertimeScheduleRequestRelation>(), request->getId(), schedule->getId());
            }
        } else {
            // Whatever is not a passage, a day off or an overtime is treated as a correction, so a
            // misspelt fact also ends up here.
            auto correction = made.create<db::WorktimeCorrection>();
            correction->setDate(date);
            made.link(std::make_shared<db::UserWorktimeCorrectionsRelation>(), user->getId(), correction->getId());
            // The percentage sits on an overtime type made for this one correction. The correction
            // itself gets no value and no time of modification, hence the early continue.
            if (what == QLatin1String("multiplier")) {
                correction->setKind(db::WorktimeCorrectionKind::BalanceMultiplier);
                auto type = made.create<db::OvertimeType>();
                type->setName(QStringLiteral("Allowance of %1").arg(words.at(2)));
                type->setAllowance(words.at(2).toInt());
                made.link(std::make_shared<db::WorktimeCorrectionOvertimeTypeRelation>(), correction->getId(),
                          type->getId());
                continue;
            }
            correction->setKind(choices.value(what));
            correction->setValue(words.at(2).toInt());
            // Counts the minutes from the midnight that begins the day: "1 accept 0 20" is last
            // modified on Tuesday at 00:20. Cases with two choices use this to separate the order
            // of modification from the order of storing.
            correction->setLastModified(QDateTime(date, QTime(0, 0)).addSecs(words.at(3).toInt() * 60));
        }
    }
    made.persist();
    // Asked after persist(), when the record has its stored id; the links above were made with the
    // id it had before.
    const int id = made.stored(user);
    Records events(store());
    for (const auto& [time, reader] : passages)
        fixtures::grantedPassage(*events.create<db::Event>(), id, site->reader(reader), time);
    events.persist();
    return id;
}

// The figures can be recomputed row by row: balance is worked plus day off, less expected and
// overtime, plus a balance correction.
void tst_BackendWorktimeReports::dailyFiguresInEveryFormat_data()
{
    QTest::addColumn<QString>("row"); // "<user> <day>"
    // shift, day type, first in, last out, inside, expected, worked, late,
    // early leave, overtime, day off, balance; empty: no row
    QTest::addColumn<QString>("figures");
    // Builds the form in which sheetRows() returns a moment, such as "2026-03-02 08:10".
    const auto at = [](int day, const char* time) {
        return QStringLiteral("%1 %2").arg(Monday.addDays(day).toString(Qt::ISODate), QLatin1String(time));
    };
    // 08:10 to 16:00 is 07:50, ten minutes short of the 08:00 expected, and the same ten minutes
    // appear as lateness.
    QTest::newRow("late arrival") << "Ann 0"
                                  << "Day|Work day|" + at(0, "08:10") + "|" + at(0, "16:00")
            + "|07:50|08:00|07:50|00:10|00:00|00:00|00:00|-00:10";
    QTest::newRow("early leave") << "Ann 1"
                                 << "Day|Work day|" + at(1, "08:00") + "|" + at(1, "15:30")
            + "|07:30|08:00|07:30|00:00|00:30|00:00|00:00|-00:30";
    // The empty text stands for the missing row: find() returns an empty string when no row
    // matches.
    QTest::newRow("a holiday without passages holds nothing") << "Ann 2" << QString();
    // The credit of 08:00 covers the expected 08:00, so the balance is zero although nothing was
    // worked.
    QTest::newRow("day off") << "Ann 3"
                             << "Day|Vacation|||00:00|08:00|00:00|00:00|00:00|00:00|08:00|00:00";
    QTest::newRow("missing passage out, worktime corrected")
        << "Ann 4"
        << "Day|Work day|" + at(4, "08:00") + "||00:00|08:00|04:00|00:00|00:00|00:00|00:00|-04:00";
    // Friday has no passage, so -08:00 is due, and the correction of two hours brings it to
    // -06:00.
    QTest::newRow("absent, balance corrected") << "Bob 4"
                                               << "Day|Work day|||00:00|08:00|00:00|00:00|00:00|00:00|00:00|-06:00";
    // 21:55 to 06:05 on the next day is 08:10. The whole night belongs to the day on which it
    // began.
    QTest::newRow("night across midnight") << "Bob 0"
                                           << "Night|Work day|" + at(0, "21:55") + "|" + at(1, "06:05")
            + "|08:10|08:00|08:10|00:00|00:00|00:00|00:00|+00:10";
    // Bob's 06:05 exit is on this calendar day but already used by Monday's night. Counted again,
    // it would appear here as a last passage out.
    QTest::newRow("the night's morning exit is not the next day's")
        << "Bob 1"
        << "Day|Work day|||00:00|08:00|00:00|00:00|00:00|00:00|00:00|-08:00";
    QTest::newRow("scheduled overtime") << "Bob 3"
                                        << "Day|Work day|" + at(3, "08:00") + "|" + at(3, "17:30")
            + "|09:30|08:00|09:30|00:00|00:00|01:00|00:00|+00:30";
    // Inside is 08:10 + 09:30 = 17:40, expected 4 x 08:00. The balance is the sum of the days:
    // +00:10 - 08:00 + 00:30 - 06:00 = -13:20.
    QTest::newRow("the period's sums") << "Bob Total"
                                       << "||||17:40|32:00|17:40|00:00|00:00|01:00|00:00|-13:20";
    // Inside and worked differ by the four corrected hours of Friday: 07:50 + 07:30 = 15:20 inside
    // and 19:20 worked. The balance is -00:10 - 00:30 + 00:00 - 04:00 = -04:40.
    QTest::newRow("the sums with a day off") << "Ann Total"
                                             << "||||15:20|32:00|19:20|00:10|00:30|00:00|08:00|-04:40";
    QTest::newRow("on time, overtime declined") << "Cem 0"
                                                << "Late|Work day|" + at(0, "13:55") + "|" + at(0, "22:00")
            + "|08:05|08:00|08:05|00:00|00:00|00:00|00:00|+00:05";
    // The shift cell is empty and nothing is expected, so the four hours from 14:00 to 18:00 are
    // all gain.
    QTest::newRow("work on the holiday") << "Cem 2"
                                         << "|" + Holiday + "|" + at(2, "14:00") + "|" + at(2, "18:00")
            + "|04:00|00:00|04:00|00:00|00:00|00:00|00:00|+04:00";
    // 14:20 to 21:00 is 06:40. Twenty minutes late and an hour early make up the whole -01:20.
    QTest::newRow("late and early without tolerance") << "Cem 3"
                                                      << "Late|Work day|" + at(3, "14:20") + "|" + at(3, "21:00")
            + "|06:40|08:00|06:40|00:20|01:00|00:00|00:00|-01:20";
}

// The same figures, each user's sums below his days, in the payroll
// export's CSV, the users' daily details workbook and the attendance
// registry's PDF.
void tst_BackendWorktimeReports::dailyFiguresInEveryFormat()
{
    // Each data row runs all three exports again and looks up one user and day in them.
    QFETCH(QString, row);
    QFETCH(QString, figures);
    const QList<int> ids{site->user("Ann"), site->user("Bob"), site->user("Cem")};
    const QStringList key = row.split(QLatin1Char(' '));
    // In the row of sums the word "Total" stands where the other rows have their date.
    const QString day =
        key.at(1) == QLatin1String("Total") ? key.at(1) : Monday.addDays(key.at(1).toInt()).toString(Qt::ISODate);
    // includeSummary_ adds the rows of sums, which the cases ending in "Total" look for.
    const auto exportedAs = [&](ReportTypes type) {
        auto params = paramsOf(type, ids);
        params.includeSummary_ = true;
        return exported(params);
    };
    // Leaves out user, day and profile, so what remains starts with the shift like the expected
    // figures. An absent row gives the same empty string as the holiday case expects.
    const auto find = [&](const QList<QStringList>& rows) {
        for (const QStringList& cells : rows) {
            if (cells.value(0) == key.at(0) && cells.value(1) == day)
                return (cells.mid(3)).join(QLatin1Char('|'));
        }
        return QString();
    };
    const auto csv = exportedAs(ReportTypes::NexonTime);
    QCOMPARE(csv.size(), 1);
    QVERIFY(csv.first().name_.endsWith(QLatin1String(".csv")));
    // Shows that the header was read as comma-separated cells before an empty result of find() is
    // taken to mean that there is no row.
    QCOMPARE(csvRows(csv.first().data_).value(0).value(0), QStringLiteral("User"));
    QCOMPARE(find(csvRows(csv.first().data_)), figures);
    const auto xlsx = exportedAs(ReportTypes::MultipleUsersDetails);
    QCOMPARE(xlsx.size(), 1);
    QVERIFY(xlsx.first().name_.endsWith(QLatin1String(".xlsx")));
    QCOMPARE(find(sheetRows(xlsx.first().data_)), figures);

    const auto pdf = exportedAs(ReportTypes::AttendanceRegistry);
    QCOMPARE(pdf.size(), 1);
    QVERIFY(pdf.first().data_.startsWith("%PDF"));
    const QString text = pdfText(pdf.first().data_);
    // Must hold before the figures are looked at. If the tool failed the text is empty, and the
    // holiday case, which has no cells to search, would pass on it.
    QVERIFY2(text.contains(QLatin1String("Time inside")), qPrintable(text.left(200)));
    // Starts at the fifth figure, time inside, from which on no cell is empty. The four before it
    // may be blank, as in a row of sums, and blank cells can't be found in the simplified text.
    const QString cells = figures.isEmpty() ? QString() : figures.section(QLatin1Char('|'), 4).replace('|', ' ');
    if (!cells.isEmpty())
        QVERIFY2(text.contains(key.at(0) + ' ' + day + ' ') && text.contains(cells), qPrintable(cells));
}

// The cells of a balance row are user, profile, work days, expected, worked, late arrivals and
// their time, early leaves and their time, overtime, day off, absent days and balance.
void tst_BackendWorktimeReports::summedReports_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("filter"); // violations
    QTest::addColumn<bool>("balancePeriod"); // Monday and Tuesday's, instead of the dates
    QTest::addColumn<QStringList>("rows"); // cells after the header, "|"-joined

    // Cem has 08:05 + 04:00 + 06:40 = 18:45 worked, and his balance is +00:05 - 08:00 + 04:00 -
    // 01:20 - 08:00 = -13:15. The work on the holiday counts, but the day isn't among his four
    // work days.
    QTest::newRow("balance") << int(ReportTypes::BalanceReport) << QList<int>{} << false
                             << QStringList{"Ann|Office|4|32:00|19:20|1|00:10|1|00:30|00:00|08:00|0|-04:40",
                                            "Bob|Office|4|32:00|17:40|0|00:00|0|00:00|01:00|00:00|2|-13:20",
                                            "Cem|Plant|4|32:00|18:45|1|00:20|1|01:00|00:00|00:00|2|-13:15"};
    // Only Monday and Tuesday enter. For Ann 07:50 + 07:30 = 15:20 against 16:00 gives -00:40, and
    // Bob is absent once, on Tuesday.
    QTest::newRow("balance of a balance period")
        << int(ReportTypes::BalanceReport) << QList<int>{} << true
        << QStringList{"Ann|Office|2|16:00|15:20|1|00:10|1|00:30|00:00|00:00|0|-00:40",
                       "Bob|Office|2|16:00|08:10|0|00:00|0|00:00|00:00|00:00|1|-07:50",
                       "Cem|Plant|2|16:00|08:05|0|00:00|0|00:00|00:00|00:00|1|-07:55"};
    // Expects the very rows of the balance report, so a change in the sums has to be made in both
    // cases.
    QTest::newRow("users' summary") << int(ReportTypes::MultipleUsersSummary) << QList<int>{} << false
                                    << QStringList{"Ann|Office|4|32:00|19:20|1|00:10|1|00:30|00:00|08:00|0|-04:40",
                                                   "Bob|Office|4|32:00|17:40|0|00:00|0|00:00|01:00|00:00|2|-13:20",
                                                   "Cem|Plant|4|32:00|18:45|1|00:20|1|01:00|00:00|00:00|2|-13:15"};
    const QString monday = Monday.toString(Qt::ISODate);
    const auto day = [](int offset) { return Monday.addDays(offset).toString(Qt::ISODate); };
    // The filter chooses days, not the problems printed: Cem's Thursday comes in for its late
    // arrival and still names the early leave.
    QTest::newRow("late arrivals") << int(ReportTypes::MultipleUsersMonthlyActivities)
                                   << QList<int>{int(db::WorktimeProblems::LateArrival)} << false
                                   << QStringList{"Ann|" + monday + "|Day|" + monday + " 08:10|" + monday
                                                      + " 16:00|Late arrival",
                                                  "Cem|" + day(3) + "|Late|" + day(3) + " 14:20|" + day(3)
                                                      + " 21:00|Late arrival, Early leave"};
    // Three kinds are asked together, and a day needs only one of them. Ann's Friday stays in the
    // list although its worked time was corrected, since the passage out is still missing.
    QTest::newRow("absences and work on rest days")
        << int(ReportTypes::MultipleUsersMonthlyActivities)
        << QList<int>{int(db::WorktimeProblems::Absent), int(db::WorktimeProblems::UnauthorizedRestDayWork),
                      int(db::WorktimeProblems::NoValidLeave)}
        << false
        << QStringList{"Ann|" + day(4) + "|Day|" + day(4) + " 08:00||No valid leave",
                       "Bob|" + day(1) + "|Day|||Absent",
                       "Bob|" + day(4) + "|Day|||Absent",
                       "Cem|" + day(1) + "|Late|||Absent",
                       "Cem|" + day(2) + "||" + day(2) + " 14:00|" + day(2) + " 18:00|Unauthorized rest day work",
                       "Cem|" + day(4) + "|Late|||Absent"};
    QTest::newRow("days off") << int(ReportTypes::DayOff) << QList<int>{} << false
                              << QStringList{"Ann|" + day(3) + "|Vacation|08:00|Assigned"};
    // The cells are user, type, days, credited time and intervals.
    QTest::newRow("days off summed") << int(ReportTypes::DayOffSummary) << QList<int>{} << false
                                     << QStringList{"Ann|Vacation|1|08:00|1"};
}

void tst_BackendWorktimeReports::summedReports()
{
    QFETCH(int, type);
    QFETCH(QList<int>, filter);
    QFETCH(bool, balancePeriod);
    QFETCH(QStringList, rows);
    // The order of the ids matters, as the rows are compared as a list: users as asked here, then
    // days.
    auto params = paramsOf(ReportTypes(type), {site->user("Ann"), site->user("Bob"), site->user("Cem")});
    params.violationFilter_ = filter;
    if (balancePeriod) {
        params.periodId_ = periodId;
        // Both dates are emptied, so the days can only come from the balance period.
        params.startDate_ = params.endDate_ = QDate();
    }
    const auto files = exported(params);
    QCOMPARE(files.size(), 1);
    QStringList found;
    for (const QStringList& cells : sheetRows(files.first().data_).mid(1))
        found << cells.join(QLatin1Char('|'));
    QCOMPARE(found, rows);
}

// Each case makes its own user, and only Tuesday is exported. As a control, the balance change is
// worked plus day off, less overtime and the expected 08:00.
void tst_BackendWorktimeReports::aDayFollowsTheRules_data()
{
    QTest::addColumn<QStringList>("facts"); // of a user on the Day shift; his Tuesday is reported
    QTest::addColumn<QString>("figures"); // late arrival|worked|overtime|day off|balance change|absent
    QTest::addColumn<QString>("problems"); // as the violation report names them; empty: no row

    // The tolerance forgives the lateness but not the time: 08:05 to 16:00 is 07:55 worked, so
    // five minutes are still owed.
    QTest::newRow("an arrival within the tolerance is on time")
        << QStringList{"1 in 08:05", "1 out 16:00"} << "00:00|07:55|00:00|00:00|-00:05|0"
        << "";
    // Half a day is credited: 04:00 against 08:00 leaves -04:00, yet the user is neither absent
    // nor in the violation report.
    QTest::newRow("a day off credits its accounted time")
        << QStringList{"1 off Vacation 240"} << "00:00|00:00|00:00|04:00|-04:00|0"
        << "";
    // 17:00 less 08:00 is nine hours: eight expected and one scheduled, so nothing is left over.
    // The next two cases have the same passages and differ only in the status, which leaves the
    // hour on the balance.
    QTest::newRow("an accepted overtime request is scheduled")
        << QStringList{"1 in 08:00", "1 out 17:00", "1 overtime 60 accepted"} << "00:00|09:00|01:00|00:00|00:00|0"
        << "";
    QTest::newRow("a pending overtime request is not")
        << QStringList{"1 in 08:00", "1 out 17:00", "1 overtime 60 pending"} << "00:00|09:00|00:00|00:00|+01:00|0"
        << "";
    QTest::newRow("a declined overtime request is not")
        << QStringList{"1 in 08:00", "1 out 17:00", "1 overtime 60 declined"} << "00:00|09:00|00:00|00:00|+01:00|0"
        << "";
    // The schedule gives an allowance of minutes and isn't matched with the clock. Work ends at
    // 18:00, before the span begins, and 10:00 - 08:00 - 01:30 still gives +00:30.
    QTest::newRow("a schedule from its start to its end past midnight allows its minutes")
        << QStringList{"1 in 08:00", "1 out 18:00", "1 overtime 23:00-00:30"} << "00:00|10:00|01:30|00:00|+00:30|0"
        << "";
    // One passage shows that the user was there, so the day isn't an absence, but no time can be
    // counted from it and the full 08:00 is owed.
    QTest::newRow("only a passage out is no valid arrival, not an absence")
        << QStringList{"1 out 16:00"} << "00:00|00:00|00:00|00:00|-08:00|0"
        << "No valid arrival";
    // 06:00 worked against 08:00 is -02:00. If the 50 percent were applied to a shortage, the
    // figure would be another one.
    QTest::newRow("a multiplier leaves a negative balance")
        << QStringList{"1 in 08:00", "1 out 14:00", "1 multiplier 50"} << "00:00|06:00|00:00|00:00|-02:00|0"
        << "Early leave";
    // Each pair stored in the order given; the one modified last holds.
    QTest::newRow("the latest acceptance holds, stored first")
        << QStringList{"1 in 08:00", "1 out 16:00", "1 accept 0 20", "1 accept -1 10"}
        << "00:00|00:00|00:00|00:00|-08:00|0"
        << "";
    // By these two cases a choice of 0 accepts no time, and -1 leaves the 08:00 of the passages
    // standing. Here -1 is the later one, at minute 20.
    QTest::newRow("the latest acceptance holds, stored last")
        << QStringList{"1 in 08:00", "1 out 16:00", "1 accept 0 10", "1 accept -1 20"}
        << "00:00|08:00|00:00|00:00|00:00|0"
        << "";
    // By this pair of cases a choice of 2 takes the absence away, from the count and from the
    // violation report, and a choice of 1 keeps it. The day owes 08:00 in both.
    QTest::newRow("the latest absence choice holds, stored first")
        << QStringList{"1 absence 2 20", "1 absence 1 10"} << "00:00|00:00|00:00|00:00|-08:00|0"
        << "";
    QTest::newRow("the latest absence choice holds, stored last")
        << QStringList{"1 absence 2 10", "1 absence 1 20"} << "00:00|00:00|00:00|00:00|-08:00|1"
        << "Absent";
}

// The figures of one day as the engine's rules make them, in the daily
// details' columns and the violation report.
void tst_BackendWorktimeReports::aDayFollowsTheRules()
{
    QFETCH(QStringList, facts);
    QFETCH(QString, figures);
    QFETCH(QString, problems);
    using C = common::ReportColumnTypes;
    // A fresh user for each case keeps the facts of one case out of the others.
    auto params = paramsOf(ReportTypes::MultipleUsersDetails, {userWith(facts)});
    params.startDate_ = params.endDate_ = Monday.addDays(1);
    // Chosen columns replace the usual ones, so a row holds just these six figures, in this order.
    // The last is a number even when it is 0, so no row comes back shortened.
    for (const C column : {C::LateArrival, C::Worktime, C::Overtime, C::DayOffTime, C::BalanceDelta, C::IsAbsent})
        params.reportColumns_ << common::ReportColumn(column, nullptr, 0);
    const auto files = exported(params);
    QCOMPARE(files.size(), 1);
    const auto rows = sheetRows(files.first().data_);
    // The header and the single day asked for.
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(1).join(QLatin1Char('|')), figures);

    params.reportType_ = ReportTypes::MultipleUsersMonthlyActivities;
    // The columns belong to the daily details; cleared, the violation report uses its own, where
    // the problems stand in the sixth cell.
    params.reportColumns_.clear();
    const QString nothing =
        QStringLiteral("%1: The report has no data.").arg(common::APIException::NothingToExport.first);
    QString named;
    // Both outcomes are caught here. If the day has a problem, the refusal is empty and named is
    // filled; if it has none, the export is refused before named is assigned.
    const QString refusal =
        BackendFixture::codedRefusal([&] { named = sheetRows(exported(params).first().data_).value(1).value(5); });
    QCOMPARE(refusal, problems.isEmpty() ? nothing : QString());
    QCOMPARE(named, problems);
}

void tst_BackendWorktimeReports::theDaysOffSummary_data()
{
    QTest::addColumn<QStringList>("types"); // asked; none: every type
    QTest::addColumn<QStringList>("rows"); // type|days|credit|intervals

    // The two days follow each other without a gap and would be one interval if the types were
    // ignored. Sick leave comes first in the rows although the vacation is the earlier day.
    QTest::newRow("adjacent days off of two types are two intervals")
        << QStringList{} << QStringList{"Sick leave|1|08:00|1", "Vacation|1|08:00|1"};
    QTest::newRow("only the types asked are summed") << QStringList{"Vacation"} << QStringList{"Vacation|1|08:00|1"};
}

// A vacation on Monday, a sick leave on Tuesday.
void tst_BackendWorktimeReports::theDaysOffSummary()
{
    QFETCH(QStringList, types);
    QFETCH(QStringList, rows);
    auto params = paramsOf(ReportTypes::DayOffSummary, {userWith({"0 off Vacation 480", "1 off Sick 480"})});
    // With no types asked the list stays empty, which stands for all types.
    for (const QString& type : types)
        params.dayOffTypeIds_ << (type == QLatin1String("Sick") ? sickLeaveId : vacationId);
    const auto files = exported(params);
    QCOMPARE(files.size(), 1);
    QStringList found;
    // Drops the header and then the user's name, whose number depends on the cases that ran
    // before.
    for (const QStringList& cells : sheetRows(files.first().data_).mid(1))
        found << cells.mid(1).join(QLatin1Char('|'));
    QCOMPARE(found, rows);
}

// The balance report counts late arrivals and early leaves by their own days.
void tst_BackendWorktimeReports::lateAndEarlyDaysAreCountedApart()
{
    // Late on Monday by 20 minutes and on Tuesday by 30, early on Thursday by an hour, on time on
    // Friday. Worked is 07:40 + 07:30 + 07:00 + 08:00 = 30:10, which is 01:50 short of 32:00. The
    // two counts differ, so one can't stand in for the other unnoticed.
    const int id = userWith({"0 in 08:20", "0 out 16:00", "1 in 08:30", "1 out 16:00", "3 in 08:00", "3 out 15:00",
                             "4 in 08:00", "4 out 16:00"});
    const auto files = exported(paramsOf(ReportTypes::BalanceReport, {id}));
    QCOMPARE(files.size(), 1);
    const auto rows = sheetRows(files.first().data_);
    QCOMPARE(rows.size(), 2);
    // work days, expected, worked, late arrivals, late, early leaves, early, overtime, day off, absent, balance
    QCOMPARE(rows.at(1).mid(2).join(QLatin1Char('|')),
             QStringLiteral("4|32:00|30:10|2|00:50|1|01:00|00:00|00:00|0|-01:50"));
}

void tst_BackendWorktimeReports::theColumnsChosen_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("columns"); // ReportColumnTypes
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("rows"); // the header, then the rows, "|"-joined

    using C = common::ReportColumnTypes;
    const auto day = [](int offset) { return Monday.addDays(offset).toString(Qt::ISODate); };
    // Balance adds up the changes from the first day on: +00:10, then -07:50, -07:20 and -13:20.
    // Wednesday has no row and leaves the sum as it is. Paid breaks keeps its header, but its
    // cells are empty.
    QTest::newRow("daily, with the balance so far and a column not computed")
        << int(ReportTypes::MultipleUsersDetails)
        << QList<int>{int(C::Username),     int(C::Date),    int(C::Arrival),  int(C::Worktime),
                      int(C::BalanceDelta), int(C::Balance), int(C::IsAbsent), int(C::PaidBreaks)}
        << QStringList{"Bob"}
        << QStringList{"User name|Date|Arrival|Worktime|Balance change|Balance|Absent|Paid breaks",
                       "Bob|" + day(0) + "|" + day(0) + " 21:55|08:10|+00:10|+00:10|0|",
                       "Bob|" + day(1) + "||00:00|-08:00|-07:50|1|",
                       "Bob|" + day(3) + "|" + day(3) + " 08:00|09:30|+00:30|-07:20|0|",
                       "Bob|" + day(4) + "||00:00|-06:00|-13:20|1|"};
    // In a summed report Balance is the balance at the end of the period and Absent a number of
    // days, not a flag.
    QTest::newRow("summed") << int(ReportTypes::MultipleUsersSummary)
                            << QList<int>{int(C::Username), int(C::Worktime), int(C::Overtime), int(C::IsAbsent),
                                          int(C::Balance)}
                            << QStringList{"Ann", "Bob", "Cem"}
                            << QStringList{"User name|Worktime|Overtime|Absent|Balance", "Ann|19:20|00:00|0|-04:40",
                                           "Bob|17:40|01:00|2|-13:20", "Cem|18:45|00:00|2|-13:15"};
}

void tst_BackendWorktimeReports::theColumnsChosen()
{
    QFETCH(int, type);
    QFETCH(QList<int>, columns);
    QFETCH(QStringList, names);
    QFETCH(QStringList, rows);
    QList<int> ids;
    for (const QString& name : names)
        ids << site->user(name);
    auto params = paramsOf(ReportTypes(type), ids);
    for (const int column : columns)
        params.reportColumns_ << common::ReportColumn(common::ReportColumnTypes(column), nullptr, 0);
    const auto files = exported(params);
    QCOMPARE(files.size(), 1);
    QStringList found;
    // Takes each row by value, because it is extended below.
    for (QStringList cells : sheetRows(files.first().data_)) {
        // sheetRows() stops at the last stored cell, so a row with an empty last column may come
        // back one cell short. Padding brings it to the number of columns asked.
        while (cells.size() < columns.size())
            cells << QString();
        found << cells.join(QLatin1Char('|'));
    }
    QCOMPARE(found, rows);
}

// A text that starts with "=", "@" or a sign not followed by a digit gets an apostrophe in front.
// The names are chosen to need quoting in one case and none in the others.
void tst_BackendWorktimeReports::aCsvTextRunsNoFormula_data()
{
    QTest::addColumn<QString>("name"); // of the user
    QTest::addColumn<QString>("field"); // as the CSV holds it

    // The apostrophe goes inside the quotes. The field needs them because the name holds the
    // separator ";" and quotes, which are doubled.
    QTest::newRow("an equals sign") << "=HYPERLINK(\"x\";\"y\")"
                                    << "\"'=HYPERLINK(\"\"x\"\";\"\"y\"\")\"";
    QTest::newRow("an at sign") << "@SUM(A1)"
                                << "'@SUM(A1)";
    QTest::newRow("a plus before a letter") << "+cmd|' /C calc'!A0"
                                            << "'+cmd|' /C calc'!A0";
    QTest::newRow("a minus before a letter") << "-A1+A2"
                                             << "'-A1+A2";
    // No digit follows the sign, so it is treated like a sign before a letter.
    QTest::newRow("a sign alone") << "-"
                                  << "'-";
    // A sign with a digit after it is left alone, just as balances like -00:10 stand without an
    // apostrophe in the CSV of dailyFiguresInEveryFormat().
    QTest::newRow("a minus before a digit stays") << "-1 Team"
                                                  << "-1 Team";
    QTest::newRow("a plus before a digit stays") << "+36 Crew"
                                                 << "+36 Crew";
}

// A name a spreadsheet would run is written as text; the fields are
// separated by ";" where the decimal point is a comma.
void tst_BackendWorktimeReports::aCsvTextRunsNoFormula()
{
    QFETCH(QString, name);
    QFETCH(QString, field);
    Records records(store());
    // This user has no profile, unlike those of userWith(). The two passages on Monday give him a
    // row all the same; Dan, who has neither, gives none.
    auto user = records.create<db::User>();
    user->setDisplayName(name);
    records.persist();
    const int id = records.stored(user);
    Records passages(store());
    for (const auto& [time, reader] : {std::pair{QTime(8, 0), "in"}, std::pair{QTime(16, 0), "out"}}) {
        auto event = passages.create<db::Event>();
        fixtures::grantedPassage(*event, id, site->reader(QString::fromLatin1(reader)), QDateTime(Monday, time));
    }
    passages.persist();
    common::ExportFormats formats;
    // exported() sends default formats, so the service is called directly here to set the decimal
    // point, which turns the separator into ";".
    formats.decimalPoint = QStringLiteral(",");
    QList<common::FileResult> files;
    BackendFixture::callAs(fixture->operatorContext(), [&] {
        files = BackendFixture::result(
            attendance()->exportReport(paramsOf(ReportTypes::NexonTime, {id}), formats, fixture->operatorContext()));
    });
    QCOMPARE(files.size(), 1);
    // Compared as raw text, since csvRows() would remove the very quotes that are under test.
    const QStringList lines = QString::fromUtf8(files.first().data_).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The header and Monday. Without a profile the days without passages make no rows, although
    // the whole week is asked for.
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).startsWith(QLatin1String("User;Day;Profile;")), qPrintable(lines.at(0)));
    // After the day come the empty profile and the empty shift, which makes three separators in a
    // row before the day type.
    QVERIFY2(
        lines.at(1).startsWith(field + QLatin1Char(';') + Monday.toString(Qt::ISODate) + QLatin1String(";;;Work day;")),
        qPrintable(lines.at(1)));
}

// By the cases, count 0 gives a document for each user, 1 a single one with a sheet for each user
// and 2 a single one with everything on one sheet.
void tst_BackendWorktimeReports::theDocumentsAsked_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("count"); // ReportDocumentCount
    QTest::addColumn<bool>("singlePage");
    QTest::addColumn<QString>("subjects"); // users and departments; "namesake": another user named Ann
    QTest::addColumn<QStringList>("files"); // name: sheets

    const QString both = QStringLiteral("Ann Bob");
    QTest::newRow("one per user") << int(ReportTypes::UserMonthlyDetails) << 0 << false << both
                                  << QStringList{"Monthly details - Ann.xlsx: Ann", "Monthly details - Bob.xlsx: Bob"};
    QTest::newRow("one tabbed") << int(ReportTypes::UserMonthlyDetails) << 1 << false << both
                                << QStringList{"Monthly details.xlsx: Ann Bob"};
    QTest::newRow("one merged") << int(ReportTypes::UserMonthlyDetails) << 2 << false << both
                                << QStringList{"Monthly details.xlsx: Monthly details"};
    // Bob has no vacation, so he gets no file instead of an empty one.
    QTest::newRow("days off of the type asked")
        << int(ReportTypes::DayOff) << 0 << false << both << QStringList{"Days off report - Ann.xlsx: Ann"};
    // A PDF has no tabs: although one tabbed document is asked for, each user gets a file when the
    // single page is off.
    QTest::newRow("attendance without a single page") << int(ReportTypes::AttendanceRegistry) << 1 << false << both
                                                      << QStringList{"Attendance - Ann.pdf", "Attendance - Bob.pdf"};
    // The count asks for one document per user, but a summary has one row for each of them and
    // stays whole.
    QTest::newRow("a summary is one document")
        << int(ReportTypes::BalanceReport) << 0 << false << both << QStringList{"Balance report.xlsx: Balance"};
    // Bob is named and also belongs to Plant, so he reaches the request twice and must come out
    // once; Cem comes in by the department alone.
    QTest::newRow("a user asked by name and by department once")
        << int(ReportTypes::UserMonthlyDetails) << 0 << false << "Bob Plant"
        << QStringList{"Monthly details - Bob.xlsx: Bob", "Monthly details - Cem.xlsx: Cem"};
    // The number is added to the file name only. The sheets may both be called Ann, since they are
    // in different files.
    QTest::newRow("two users of one name")
        << int(ReportTypes::UserMonthlyDetails) << 0 << false << "Ann namesake"
        << QStringList{"Monthly details - Ann.xlsx: Ann", "Monthly details - Ann (2).xlsx: Ann"};
}

void tst_BackendWorktimeReports::theDocumentsAsked()
{
    QFETCH(int, type);
    QFETCH(int, count);
    QFETCH(bool, singlePage);
    QFETCH(QString, subjects);
    QFETCH(QStringList, files);
    auto params = paramsOf(ReportTypes(type), {});
    // Subjects are separated by single spaces, so each name has to be one word.
    for (const QString& subject : subjects.split(QLatin1Char(' '))) {
        // A name that is no department gives 0 here and is then taken as a user.
        if (site->department(subject))
            params.departmentIds_ << site->department(subject);
        else
            params.userIds_ << (subject == QLatin1String("namesake") ? userWith({"0 in 08:00"}, QStringLiteral("Ann"))
                                                                     : site->user(subject));
    }
    // Replaces the single merged document and the single page that paramsOf() sets.
    params.documentCount_ = common::ReportDocumentCount(count);
    params.isSinglePage_ = singlePage;
    params.dayOffTypeIds_ = {vacationId};
    QStringList found;
    for (const auto& file : exported(params)) {
        // Only workbooks have sheets to list, so a PDF is noted by its name alone.
        if (!file.name_.endsWith(QLatin1String(".xlsx"))) {
            found << file.name_;
            continue;
        }
        QStringList sheets;
        for (const auto& sheet : XlsxDocument::fromBytes(file.data_).sheets)
            sheets << sheet.name;
        found << file.name_ + QStringLiteral(": ") + sheets.join(QLatin1Char(' '));
    }
    QCOMPARE(found, files);
}

// A missing end means the start day for the daily reports and the last day of the start's month
// for the monthly one.
void tst_BackendWorktimeReports::aPeriodWithoutAnEnd_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QDate>("last"); // the last day reported

    QTest::newRow("daily activities") << int(ReportTypes::UserDailyActivities) << Monday;
    QTest::newRow("users' daily activities") << int(ReportTypes::MultipleUsersDailyActivities) << Monday;
    QTest::newRow("users' daily details") << int(ReportTypes::MultipleUsersDetails) << Monday;
    // 31 March 2026 is a Tuesday and so a work day of Ann's, which is why it has a row of its own
    // to be the last one.
    QTest::newRow("monthly details: the rest of the month")
        << int(ReportTypes::UserMonthlyDetails) << QDate(2026, 3, 31);
}

// Ann's work days all hold figures; the report's days run from the start.
void tst_BackendWorktimeReports::aPeriodWithoutAnEnd()
{
    QFETCH(int, type);
    QFETCH(QDate, last);
    auto params = paramsOf(ReportTypes(type), {site->user("Ann")});
    params.endDate_ = QDate();
    const auto files = exported(params);
    QCOMPARE(files.size(), 1);
    const auto rows = sheetRows(files.first().data_);
    // Needed before at(1): without a data row the access would go past the end of the list.
    QVERIFY(rows.size() > 1);
    QCOMPARE(rows.at(1).value(1), Monday.toString(Qt::ISODate));
    QCOMPARE(rows.last().value(1), last.toString(Qt::ISODate));
}

void tst_BackendWorktimeReports::requestsWithoutAReport_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QList<int>>("dayOffTypes");
    QTest::addColumn<int>("relative"); // RelativeIntervals
    QTest::addColumn<QString>("refusal");

    // The expected text is the code, a colon and the message, the form codedRefusal() returns.
    const QString nothing =
        QStringLiteral("%1: The report has no data.").arg(common::APIException::NothingToExport.first);
    const QDate friday = Monday.addDays(4);
    QTest::newRow("a user without profile or passage")
        << int(ReportTypes::UserMonthlyDetails) << "Dan" << Monday << friday << QList<int>{} << 0 << nothing;
    QTest::newRow("nobody") << int(ReportTypes::UserMonthlyDetails) << "" << Monday << friday << QList<int>{} << 0
                            << nothing;
    // An id well above the one in use, so it matches no day off, while Ann's Thursday is within
    // the days asked.
    QTest::newRow("no day off of the type")
        << int(ReportTypes::DayOff) << "Ann" << Monday << friday << QList<int>{vacationId + 1000} << 0 << nothing;
    // Cem's Monday is on time and complete, and a declined overtime request isn't a violation.
    QTest::newRow("no violation in the days") << int(ReportTypes::MultipleUsersMonthlyActivities) << "Cem" << Monday
                                              << Monday << QList<int>{} << 0 << nothing;
    // The backend's clock stands in 2024: Ann's day off is not in its last seven days.
    QTest::newRow("a relative interval counts from the backend's today")
        << int(ReportTypes::DayOff) << "Ann" << Monday << friday << QList<int>{}
        << int(common::RelativeIntervals::Last7Days) << nothing;
    // Ann has figures on these days, so the refusal can only come from the order of the two dates.
    QTest::newRow("a period ending before it starts")
        << int(ReportTypes::UserMonthlyDetails) << "Ann" << friday << Monday << QList<int>{} << 0
        << QStringLiteral("%1: The period of the report is not valid.").arg(common::APIException::InvalidData.first);
    QTest::newRow("not a worktime report")
        << int(ReportTypes::PatrolReport) << "Ann" << Monday << friday << QList<int>{} << 0
        << QStringLiteral("%1: No worktime report serves the report type.")
               .arg(common::APIException::NotSupported.first);
}

void tst_BackendWorktimeReports::requestsWithoutAReport()
{
    QFETCH(int, type);
    QFETCH(QString, user);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QList<int>, dayOffTypes);
    QFETCH(int, relative);
    QFETCH(QString, refusal);
    auto params = paramsOf(ReportTypes(type), user.isEmpty() ? QList<int>{} : QList<int>{site->user(user)});
    params.startDate_ = start;
    params.endDate_ = end;
    params.dayOffTypeIds_ = dayOffTypes;
    // 0 leaves the given dates in force. With Last7Days the dates still enclose Ann's day off, so
    // the refusal in that case shows that the interval goes before them.
    params.relativeTimeInterval_ = common::RelativeInterval(relative);
    QCOMPARE(BackendFixture::codedRefusal([&] { exported(params); }), refusal);
}

// Through the facade's check and in the service itself: a report naming a
// user outside his departments is refused, by user or by department.
void tst_BackendWorktimeReports::aRestrictedOperatorGetsHisUsersOnly()
{
    const QString key = common::Privilege::of<common::IBasicReportsPage>().getKey();
    // Level 1 opens the reports page, so the refusals further down come from the departments and
    // not from a missing privilege.
    const CallerContext clerk = fixture->loggedInOperator(QStringLiteral("reporter"), Password, {{key, 1}});
    Records administered(store());
    auto relation = std::make_shared<db::DepartmentAdministratorsRelation>();
    relation->setAccessLevel(Level::Read);
    // The login gives back only a caller context, so the administrator's id for the link is looked
    // up by username.
    const int clerkId = store()
                            .getOne(db::EntityType::Administrator,
                                    common::Predicate(common::Predicate::Equal, db::Administrator::Username,
                                                      QStringLiteral("reporter")),
                                    common::EntityQueryMethod::Current)
                            ->getId();
    // Read access to Sales alone: Ann and Dan are within reach, Bob and Cem in Plant are not.
    administered.link(relation, clerkId, site->department("Sales"));
    administered.persist();

    auto params = paramsOf(ReportTypes::BalanceReport, {site->user("Ann"), site->user("Dan")});
    QVERIFY(fixture->authorizator<common::IAttendanceAPIServiceAuthorizator>()->exportReport(clerk, params,
                                                                                             common::ExportFormats{}));
    const auto files = exported(params, &clerk);
    QCOMPARE(files.size(), 1);
    // The header and Ann; Dan is allowed, but has no figures to report.
    QCOMPARE(sheetRows(files.first().data_).size(), 2);
    QCOMPARE(sheetRows(files.first().data_).at(1).first(), QStringLiteral("Ann"));

    const QString denied = QString::fromLatin1(common::AccessDeniedException::AccessDenied);
    // One user outside is enough to refuse the whole report; it isn't cut down to Ann.
    params.userIds_ = {site->user("Ann"), site->user("Bob")};
    QCOMPARE(BackendFixture::refusal([&] { exported(params, &clerk); }), denied);
    params.userIds_.clear();
    params.departmentIds_ = {site->department("Plant")};
    QCOMPARE(BackendFixture::refusal([&] { exported(params, &clerk); }), denied);
    // The same request succeeds for the first operator, so the refusal above is due to the caller
    // and not to the parameters.
    QCOMPARE(exported(params).size(), 1);
}

void tst_BackendWorktimeReports::theLevelsOfTheReportsPage_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("refusal");
    const QString denied = QString::fromLatin1(common::AccessDeniedException::AccessDenied);
    QTest::newRow("no privilege") << 0 << denied;
    // A high level on another page must not open the reports; -1 is only this table's mark for
    // that case.
    QTest::newRow("the calendar page only") << -1 << denied;
    QTest::newRow("level 1 reads") << 1 << QString();
    QTest::newRow("level 2") << 2 << QString();
}

void tst_BackendWorktimeReports::theLevelsOfTheReportsPage()
{
    QFETCH(int, level);
    QFETCH(QString, refusal);
    QMap<QString, int> levels;
    if (level > 0)
        levels.insert(common::Privilege::of<common::IBasicReportsPage>().getKey(), level);
    if (level < 0)
        levels.insert(QStringLiteral("ICalendarPage"), 2);
    // Adding one gives viewer0 to viewer3, so each case logs in an operator of its own and no name
    // holds a minus.
    const CallerContext clerk = fixture->loggedInOperator(QStringLiteral("viewer%1").arg(level + 1), Password, levels);
    const auto params = paramsOf(ReportTypes::BalanceReport, {site->user("Ann")});
    const auto authorizator = fixture->authorizator<common::IAttendanceAPIServiceAuthorizator>();
    // The check may also answer false without throwing. That would look like consent here, so it
    // is turned into an exception whose text matches none of the expected ones.
    QCOMPARE(BackendFixture::refusal([&] {
                 if (!authorizator->exportReport(clerk, params, common::ExportFormats{}))
                     throw std::runtime_error("refused without a reason");
             }),
             refusal);

    // A context without a login. The authorizator and the service are asked separately, as each
    // has to refuse it even when the other isn't involved.
    CallerContext nobody;
    const QString required = QString::fromLatin1(common::AccessDeniedException::AuthenticationRequired);
    QCOMPARE(BackendFixture::refusal([&] { authorizator->exportReport(nobody, params, common::ExportFormats{}); }),
             required);
    QCOMPARE(BackendFixture::refusal(
                 [&] { BackendFixture::result(attendance()->exportReport(params, common::ExportFormats{}, nobody)); }),
             required);
}

// Runs the private slots in the order of their declaration, between initTestCase() and
// cleanupTestCase(). The moc file is included because the Q_OBJECT class is declared in a source
// file and not in a header.
QTEST_MAIN(tst_BackendWorktimeReports)
#include "tst_BackendWorktimeReports.moc"
