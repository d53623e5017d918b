// Which worktime profile applies when, the balance periods and the
// duration texts.
#include "FakeEntityService.h"

#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserWorktimeProfileRelation.h"
#include "sarvik/db/WorktimeProfile.h"

#include <QTest>

#include <climits>

using namespace sarvik;
using common::WorktimeHelper;
using Unit = db::WorktimeProfileWorktimeControlUnit;
using Interval = QPair<QDate, QDate>;

namespace {

// A user whose profile assignments the fake service answers, in the order
// they were added.
struct Assignments
{
    // The service has to be declared before the user: members are initialised in order of
    // declaration, and the user's initialiser passes the service on.
    std::shared_ptr<FakeEntityService> service = std::make_shared<FakeEntityService>();
    std::shared_ptr<db::User> user = std::make_shared<db::User>(true, service, 1);
    // Keeps the order of adding, which is what indexOf and the expected indexes in the test rows
    // refer to.
    QList<std::shared_ptr<db::WorktimeProfile>> profiles;

    // Assigns a new profile to the user for the days from the first date up to, but not including,
    // the second; a null end date leaves the assignment open. The relation is stored in the fake
    // service next to its profile, where the helper finds it through the user.
    std::shared_ptr<db::WorktimeProfile> add(const QDate& from, const QDate& to, Unit unit = Unit::Continuous)
    {
        // The size is read before the profile is appended, so the ids run 100, 101, 102 and stay
        // distinct within one set of assignments.
        auto profile = std::make_shared<db::WorktimeProfile>(true, service, 100 + profiles.size());
        profile->setWorktimeControlUnit(unit);
        auto relation = std::make_shared<db::UserWorktimeProfileRelation>();
        relation->setValidFrom(from);
        relation->setValidTo(to);
        service->related[int(db::UserWorktimeProfileRelation::WorktimeProfilesHandle)].append({profile, relation});
        profiles << profile;
        return profile;
    }

    // The index of the profile in the order added, -1 for none.
    int indexOf(const std::shared_ptr<db::WorktimeProfile>& profile) const { return profiles.indexOf(profile); }
};

// Marks an assignment without an end in lists of day offsets. It cannot be 0 or -1, since these
// are ordinary offsets meaning today and yesterday.
constexpr int openEnd = INT_MIN;

// Month comes first and the year last, so that most rows can leave the year out.
QDate day(int month, int dayOfMonth, int year = 2026)
{
    return QDate(year, month, dayOfMonth);
}

} // namespace

// The profile tests all follow one pattern: a fresh Assignments is filled from the row, the helper
// is asked for the user, and the profile it returns is turned back into an index with -1 for none.
// The duration test needs no user at all.
class tst_WorktimeHelper : public QObject
{
    Q_OBJECT

private slots:
    void minutesToString_data();
    void minutesToString();
    void profileOnDate_data();
    void profileOnDate();
    void currentAndNextProfile_data();
    void currentAndNextProfile();
    void balanceInterval_data();
    void balanceInterval();
};

// The text column is a QString although the rows pass literals; QtTest converts those to QString
// when they are streamed in.
void tst_WorktimeHelper::minutesToString_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("noPlusSign");
    QTest::addColumn<QString>("text");
    QTest::newRow("positive") << 90 << false << "+01:30";
    QTest::newRow("positive without plus") << 90 << true << "01:30";
    // The flag suppresses the plus sign and nothing else. Under an hour the hours are 00, so the
    // minus has to be written separately and cannot come from formatting the hour number.
    QTest::newRow("negative keeps its sign") << -5 << true << "-00:05";
    QTest::newRow("zero has no sign") << 0 << false << "00:00";
    QTest::newRow("hours beyond two digits") << 6000 << false << "+100:00";
    // The smallest int has no positive counterpart in int, so the helper cannot simply negate it.
    // Its magnitude 2147483648 is 35791394 times 60 plus 8, hence the eight minutes.
    QTest::newRow("smallest int") << INT_MIN << false << "-35791394:08";
}

void tst_WorktimeHelper::minutesToString()
{
    QFETCH(int, minutes);
    QFETCH(bool, noPlusSign);
    QFETCH(QString, text);
    QCOMPARE(WorktimeHelper::minutesToString(minutes, noPlusSign), text);
}

// The two assignments meet on 1 March. As the end day is excluded, that day belongs to profile 1
// alone and there is neither a gap nor an overlap.
void tst_WorktimeHelper::profileOnDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("profile");
    // Profile 0 runs from January to the end of February, profile 1 from
    // March on without end.
    QTest::newRow("before every assignment") << day(12, 31, 2025) << -1;
    QTest::newRow("first day included") << day(1, 1) << 0;
    QTest::newRow("day before the end") << day(2, 28) << 0;
    QTest::newRow("end day excluded, next starts") << day(3, 1) << 1;
    QTest::newRow("open end") << day(6, 30, 2030) << 1;
}

void tst_WorktimeHelper::profileOnDate()
{
    QFETCH(QDate, date);
    QFETCH(int, profile);
    Assignments a;
    a.add(day(1, 1), day(3, 1));
    a.add(day(3, 1), QDate());

    const auto pair = WorktimeHelper::getWorktimeProfileRelationOnDate(a.user, date);
    QCOMPARE(a.indexOf(pair.first), profile);
    // Profile and relation come as a pair: the relation is null exactly when no profile applies on
    // the date.
    QCOMPARE(pair.second == nullptr, profile < 0);
    // The shorter call must agree with the pair on the same date, and a null user yields no
    // profile rather than a crash.
    QCOMPARE(a.indexOf(WorktimeHelper::getWorktimeProfileOnDate(a.user, date)), profile);
    QVERIFY(!WorktimeHelper::getWorktimeProfileOnDate(nullptr, date));
}

// The two lists are read in parallel, one assignment per index, and the current and next columns
// hold such indexes.
void tst_WorktimeHelper::currentAndNextProfile_data()
{
    QTest::addColumn<QList<int>>("fromDays");
    QTest::addColumn<QList<int>>("toDays");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("next");
    // Days relative to today.
    QTest::newRow("starting today is current") << QList<int>{0} << QList<int>{openEnd} << 0 << -1;
    // The end is exclusive, so an assignment that ends today is already over. That leaves no
    // current profile until the second one starts in three days.
    QTest::newRow("ending today is not current") << QList<int>{-10, 3} << QList<int>{0, openEnd} << -1 << 1;
    QTest::newRow("the earliest future one is next")
        << QList<int>{9, 4, 4} << QList<int>{openEnd, openEnd, openEnd} << -1 << 1;
    // The two assignments share day 30 as end and start. Having a current profile does not hide
    // the next one.
    QTest::newRow("next besides current") << QList<int>{-5, 30} << QList<int>{30, openEnd} << 0 << 1;
}

void tst_WorktimeHelper::currentAndNextProfile()
{
    QFETCH(QList<int>, fromDays);
    QFETCH(QList<int>, toDays);
    QFETCH(int, current);
    QFETCH(int, next);
    // The helper's calls take no date and judge by the current day, so fixed dates would stop
    // working as time passes. The offsets are applied to today instead.
    const QDate today = QDate::currentDate();
    Assignments a;
    // The marker is checked before any arithmetic and becomes a null date, the form in which add
    // expects an open end.
    for (int i = 0; i < fromDays.size(); ++i)
        a.add(today.addDays(fromDays[i]), toDays[i] == openEnd ? QDate() : today.addDays(toDays[i]));
    QCOMPARE(a.indexOf(WorktimeHelper::getCurrentWorktimeProfile(a.user)), current);
    QCOMPARE(a.indexOf(WorktimeHelper::getNextWorktimeProfile(a.user)), next);
}

// Both ends of the returned interval are included, unlike the end of an assignment: an assignment
// up to 1 January gives an interval up to 31 December. With clip set, the start moves from 1
// December or 1 January to 10 December, the first day of the assignment. The week is 14 to 20
// December, Monday to Sunday.
void tst_WorktimeHelper::balanceInterval_data()
{
    QTest::addColumn<Unit>("unit");
    QTest::addColumn<bool>("clip");
    QTest::addColumn<Interval>("interval");
    QTest::addColumn<bool>("hasBalance");
    // The day is Wednesday 2026-12-16; the assignment runs from 2026-12-10
    // up to, not including, 2027-01-01.
    QTest::newRow("week") << Unit::Weeks << false << Interval(day(12, 14), day(12, 20)) << true;
    QTest::newRow("month") << Unit::Months << false << Interval(day(12, 1), day(12, 31)) << true;
    QTest::newRow("month within the assignment") << Unit::Months << true << Interval(day(12, 10), day(12, 31)) << true;
    QTest::newRow("year") << Unit::Years << false << Interval(day(1, 1), day(12, 31)) << true;
    QTest::newRow("year within the assignment") << Unit::Years << true << Interval(day(12, 10), day(12, 31)) << true;
    QTest::newRow("continuous: the assignment")
        << Unit::Continuous << false << Interval(day(12, 10), day(12, 31)) << false;
}

void tst_WorktimeHelper::balanceInterval()
{
    QFETCH(Unit, unit);
    QFETCH(bool, clip);
    // The alias is needed here, because the comma in QPair<QDate, QDate> would split the macro's
    // arguments.
    QFETCH(Interval, interval);
    QFETCH(bool, hasBalance);
    Assignments a;
    const auto profile = a.add(day(12, 10), day(1, 1, 2027), unit);

    QCOMPARE(WorktimeHelper::getBalanceInterval(day(12, 16), profile, a.user, clip), interval);
    QCOMPARE(WorktimeHelper::isProfileHasBalance(profile), hasBalance);
    // Without a profile there is no period, and the answer is a pair of two null dates. The same
    // goes for the balance question below, which a null profile answers with no.
    QCOMPARE(WorktimeHelper::getBalanceInterval(day(12, 16), nullptr, a.user, clip), Interval());
    QVERIFY(!WorktimeHelper::isProfileHasBalance(nullptr));
}

QTEST_APPLESS_MAIN(tst_WorktimeHelper)
#include "tst_WorktimeHelper.moc"
