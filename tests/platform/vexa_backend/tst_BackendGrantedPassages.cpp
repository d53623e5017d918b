// Every decision a controller stores, as a worker's arrival at a door with
// an in and an out reader: a granted one, whatever the controller warned
// of or checked after it (a bag check among them), is a passage for the
// worktime figures, the detected shifts and the daily activity sheet; a
// refused one is none of them.
#include "AttendanceSite.h"
#include "BackendFixture.h"

#include "sarvik/backend/devices/private/AccessDecider.h"
#include "sarvik/backend/attendance/private/AttendancePassages.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/attendance/private/WorktimeReportEngine.h"
#include "sarvik/backend/store/files/XlsxDocument.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/common/dto/FileResult.h"
#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserWorktimeProfileRelation.h"
#include "sarvik/db/WorktimeProblems.h"

#include <QtTest>

using namespace sarvik;
using backend::AccessDecider;
using Outcome = AccessDecider::Outcome;
using Records = fixtures::StoreChanges;

namespace {

// A Monday.
const QDate Day(2026, 3, 2);

// A full hour of the test day in local time.
QDateTime at(int hour)
{
    return QDateTime(Day, QTime(hour, 0));
}

// Converts back to local time, as at() does, so the texts are the same in any time zone.
QString hhmm(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs).toString(QStringLiteral("HH:mm"));
}

} // namespace

// The fixture and the site are set up once for all rows. Each row adds a worker of its own and
// asks just for him, so the events of earlier rows do not disturb it.
class tst_BackendGrantedPassages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void aGrantedArrivalCountsWhateverFollowedIt_data();
    void aGrantedArrivalCountsWhateverFollowedIt();

private:
    backend::StoreEntityService& store() const { return *fixture->runtime().store(); }
    // A worker on the profile who arrives at 08:00 with the decision's code
    // and leaves at 16:00 with a plain grant; his id.
    int arrival(db::EventCode code);
    // "first|last|count|time inside" of his day on the sheet, or "-".
    QString sheetRow(int user) const;
    // The shifts detected for his day.
    QStringList detectedShifts(int user) const;

    std::unique_ptr<BackendFixture> fixture;
    // This id and those of the two readers are set by initTestCase() and the same for all rows.
    int profileId = 0;
    int entry = 0;
    int exit = 0;
};

// Builds the least that all three evaluations need: one shift, a profile that contains it, and a
// door with a reader on each side.
void tst_BackendGrantedPassages::initTestCase()
{
    common::registerMetaTypes();
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    // Lives just for this function. What it persisted remains in the store, and the ids are kept
    // in the members.
    fixtures::AttendanceSite site(store());
    // The shift covers the worker's stay from 08:00 to 16:00. It has to allow automatic
    // assignment, or the detection would have nothing to choose.
    site.addShift(QStringLiteral("Day"), 1, QTime(8, 0), QTime(15, 59), QTime(0, 0))
        ->setCanBeAssignedAutomatically(true);
    site.addProfile(QStringLiteral("Office"), {QStringLiteral("Day")});
    // Both readers belong to the same door, one for each direction, so coming in and going out
    // form a pair.
    site.addReaders({{QStringLiteral("in"), QStringLiteral("Gate"), db::DoorReaderRelationDirection::In},
                     {QStringLiteral("out"), QStringLiteral("Gate"), db::DoorReaderRelationDirection::Out}});
    site.persist();
    // Asked for after persist(), when the entities are in the store.
    profileId = site.profile(QStringLiteral("Office"));
    entry = site.reader(QStringLiteral("in"));
    exit = site.reader(QStringLiteral("out"));
}

void tst_BackendGrantedPassages::cleanupTestCase()
{
    fixture.reset();
}

// Works in two batches, because the events need the id the worker has in the store, and that is
// known once the first batch is persisted.
int tst_BackendGrantedPassages::arrival(db::EventCode code)
{
    Records records(store());
    auto user = records.create<db::User>();
    user->setDisplayName(QStringLiteral("Worker %1").arg(int(code)));
    records.link(std::make_shared<db::UserWorktimeProfileRelation>(), profileId, user->getId());
    records.persist();
    const int id = records.stored(user);
    Records events(store());
    auto in = events.create<db::Event>();
    fixtures::grantedPassage(*in, id, entry, at(8));
    // Overwrites the code after the event was filled in as a granted passage. User, reader and
    // time therefore stay right even for a refusal, and the code alone decides whether it counts.
    in->setCode(code);
    fixtures::grantedPassage(*events.create<db::Event>(), id, exit, at(16));
    events.persist();
    return id;
}

// Exports the sheet for this user and day and reads the file back, so the writing of the file is
// covered as well. Fewer than two rows mean a heading without data.
QString tst_BackendGrantedPassages::sheetRow(int user) const
{
    const auto file =
        BackendFixture::result(fixture->runtime().get<common::IMonitorAPIService>()->exportDailyActivities(
            {}, Day, Day, {user}, {}, fixture->operatorContext(), false, false));
    const auto sheet = backend::XlsxDocument::fromBytes(file.data_).sheets.first();
    if (sheet.rows.size() < 2)
        return QStringLiteral("-");
    // The cell holds a date as a serial number, which is turned back into a time before it is
    // compared as text.
    const auto time = [](const QVariant& serial) {
        return backend::XlsxDocument::dateTimeOf(serial.toDouble()).toString(QStringLiteral("HH:mm"));
    };
    return QStringLiteral("%1|%2|%3|%4")
        .arg(time(sheet.cell(2, 3).value), time(sheet.cell(2, 4).value))
        .arg(sheet.cell(2, 5).value.toInt())
        .arg(sheet.cell(2, 6).value.toString());
}

// Asks for a single user and a single day, so the list has one entry per shift found and is empty
// if none was.
QStringList tst_BackendGrantedPassages::detectedShifts(int user) const
{
    common::WorktimeReportParams params;
    params.userIds_ = {user};
    params.startDate_ = Day;
    params.endDate_ = Day;
    params.requiredReportLevel_ = common::ReportLevel::Raw;
    const auto caller = fixture->operatorContext();
    QMap<QDate, QMap<int, int>> guesses;
    // The service is called as the operator, both through the surrounding callAs() and through the
    // context passed in. The result is carried out of the lambda by reference.
    BackendFixture::callAs(caller, [&] {
        guesses = BackendFixture::result(
            fixture->runtime().get<common::IAttendanceAPIService>()->guessWorkShifts(params, caller));
    });
    QStringList found;
    // The loop runs over the values of the outer map, so the dates are dropped; one day was asked
    // for anyway.
    for (const auto& byUser : guesses) {
        if (byUser.contains(user))
            found << QString::number(byUser.value(user));
    }
    return found;
}

// The outcome is stored as an int, which spares registering the enum as a meta type. Five outcomes
// are passages. A door opened by a threatcode or a supercode is not one, although it does open.
void tst_BackendGrantedPassages::aGrantedArrivalCountsWhateverFollowedIt_data()
{
    QTest::addColumn<int>("outcomeValue");
    QTest::addColumn<bool>("passage");
    const QList<std::tuple<const char*, Outcome, bool>> rows{
        {"granted", Outcome::Granted, true},
        {"granted, the door open", Outcome::GrantedDoorOpen, true},
        {"granted with an anti-passback warning", Outcome::GrantedAntiPassbackWarning, true},
        {"granted with a return warning", Outcome::GrantedReturnWarning, true},
        {"granted, picked for a bag check", Outcome::GrantedBagcheck, true},
        {"unknown card", Outcome::UnknownCard, false},
        {"card not valid", Outcome::CardNotValid, false},
        {"user not valid", Outcome::UserNotValid, false},
        {"door closed", Outcome::DoorClosed, false},
        {"enter only", Outcome::EnterOnly, false},
        {"exit only", Outcome::ExitOnly, false},
        {"managers only", Outcome::ManagersOnly, false},
        {"no right", Outcome::NoRight, false},
        {"outside the time profile", Outcome::OutsideTimeProfile, false},
        {"anti-passback violation", Outcome::AntiPassbackViolation, false},
        {"returned too soon", Outcome::ReturnTooSoon, false},
        {"interlocked door open", Outcome::InterlockDoorOpen, false},
        {"waiting for the other cards", Outcome::MulticardWaiting, false},
        {"not in the multicard rule", Outcome::MulticardNotMember, false},
        {"invalid PIN", Outcome::InvalidPin, false},
        {"waiting for an inspection", Outcome::BagcheckWaiting, false},
        {"a bag check blocks the reader", Outcome::BagcheckInProgress, false},
        {"waiting for the PIN", Outcome::WaitingForPin, false},
        {"a threatcode opens the door", Outcome::ThreatcodeOpened, false},
        {"a supercode opens the door", Outcome::SupercodeOpened, false},
        {"a supercode refused", Outcome::SupercodeRefused, false},
    };
    // A new outcome needs a row that says whether it is a passage.
    QSet<int> covered;
    // Collected in a set, so an outcome listed twice counts once and cannot hide one that is
    // missing.
    for (const auto& [name, outcome, passage] : rows) {
        covered << int(outcome);
        QTest::newRow(name) << int(outcome) << passage;
    }
    // Holds if the outcomes are numbered from 0 without gaps and SupercodeRefused is the last: the
    // 26 rows then match 25 + 1. An outcome inserted before it raises the right side and fails
    // here until it has a row.
    QCOMPARE(covered.size(), int(Outcome::SupercodeRefused) + 1);
}

void tst_BackendGrantedPassages::aGrantedArrivalCountsWhateverFollowedIt()
{
    QFETCH(int, outcomeValue);
    QFETCH(bool, passage);
    const auto outcome = Outcome(outcomeValue);
    // The decider's own rule is checked first; the rest shows that the evaluations, which see
    // nothing but the stored event code, come to the same answer.
    QCOMPARE(AccessDecider::grants(outcome), passage);
    // The code is derived by the decision itself, so the test stores what a controller's decision
    // would lead to.
    const int user = arrival(AccessDecider::Decision{outcome}.code());

    // Reads from midnight to midnight. The departure at 16:00 is a plain grant and always counts,
    // so a refused arrival leaves one passage and not none.
    const auto passages = backend::AttendancePassages::read(store(), {user}, at(0), at(0).addDays(1)).value(user);
    QCOMPARE(passages.size(), passage ? 2 : 1);

    backend::WorktimeReportEngine engine(store(), {user}, Day, Day);
    const auto days = engine.days();
    QCOMPARE(days.size(), 1);
    const auto& day = days.first();
    // None marks a day without an arrival and is not a time, so it is tested for before
    // formatting.
    QCOMPARE(day.firstIn == day.None ? QStringLiteral("-") : hhmm(day.firstIn),
             passage ? QStringLiteral("08:00") : QStringLiteral("-"));
    // Minutes: 08:00 to 16:00 is 8 * 60 = 480. With the arrival refused, the departure has nothing
    // to pair with and the time inside is 0.
    QCOMPARE(day.inside, passage ? 8 * 60 : 0);
    // A departure without a counted arrival must be reported as a problem of the day, and a
    // complete day must not have that flag.
    QCOMPARE(bool(day.problems & int(db::WorktimeProblems::NoValidArrival)), !passage);

    // The detection goes by the arrival: the departure alone must not lead to a shift.
    QCOMPARE(detectedShifts(user).size(), passage ? 1 : 0);
    // For a refused arrival the sheet still has a row, because the departure is an activity. It is
    // then first and last at once, counts 1, and gives no time inside.
    QCOMPARE(sheetRow(user),
             passage ? QStringLiteral("08:00|16:00|2|8:00:00") : QStringLiteral("16:00|16:00|1|0:00:00"));
}

// Runs on a QCoreApplication, so the test has an event loop but needs no display.
QTEST_GUILESS_MAIN(tst_BackendGrantedPassages)
#include "tst_BackendGrantedPassages.moc"
