// What the calculated and the aggregated worktime days answer beyond their
// data: problems one by one, their profile and shift, a merged balance, and
// what an interval says of itself.
#include "FakeEntityService.h"

#include "sarvik/common/dto/ActivityIntervals.h"
#include "sarvik/common/dto/AggregatedWorktime.h"
#include "sarvik/common/dto/BalanceData.h"
#include "sarvik/db/WorktimeProblems.h"
#include "sarvik/db/WorktimeProfile.h"
#include "sarvik/db/WorktimeShift.h"

#include <QTest>

using namespace sarvik;
using common::ActivityInterval;
using common::ActivityIntervals;
using common::AggregatedWorktime;
using common::BalanceData;
using P = db::WorktimeProblems;

namespace {

// As numbers: QtTest would print the entity model's enumerations through their own toString.
QList<int> numbers(const QList<P>& problems)
{
    // The cast keeps the raw bits, so a mask with several problems or with the sign bit set goes
    // through unchanged and is compared as a plain int.
    QList<int> list;
    for (P problem : problems)
        list << int(problem);
    return list;
}

// Answers one profile and one shift by id; records every lookup.
class Entities : public FakeEntityService
{
public:
    // The lookup is recorded before any id is compared, so a miss counts as well as a hit and the
    // tests can tell a failed lookup from one that was not made. Id 7 yields the profile and id 8
    // the shift, but just for the matching type; id 99 yields an entity of the wrong type, and
    // other ids yield null.
    EntityPtr getById(db::EntityType type, int id, common::EntityQueryMethod method) override
    {
        lookups << qMakePair(type, method);
        if (type == db::EntityType::WorktimeProfile && id == profile->getId())
            return profile;
        if (type == db::EntityType::WorktimeShift && id == shift->getId())
            return shift;
        // An entity of another type must not pass for the one asked.
        if (id == 99)
            return type == db::EntityType::WorktimeShift ? EntityPtr(profile) : EntityPtr(shift);
        return nullptr;
    }

    // The ids 7 and 8 are the ones the "known" row of profileAndShiftById asks for. Both pointers
    // are const and shared, so a test can compare a result with them by identity.
    const std::shared_ptr<db::WorktimeProfile> profile = std::make_shared<db::WorktimeProfile>(true, nullptr, 7);
    const std::shared_ptr<db::WorktimeShift> shift = std::make_shared<db::WorktimeShift>(true, nullptr, 8);
    // One entry per call in call order, with the type asked for and the query method used.
    QList<QPair<db::EntityType, common::EntityQueryMethod>> lookups;
};

} // namespace

// QtTest runs each private slot as a test of its own, and a slot with a partner named with _data
// runs once per row of it. The tests fill the data objects' fields directly and then ask the
// methods, with Entities standing in for the service where an id must be resolved. No state is
// shared between slots; each builds its own objects.
class tst_WorktimeDays : public QObject
{
    Q_OBJECT

private slots:
    void problemList_data()
    {
        QTest::addColumn<int>("problems");
        QTest::addColumn<QList<int>>("list");
        QTest::newRow("none") << 0 << QList<int>();
        QTest::newRow("lowest bit") << 1 << numbers({P::Pending});
        // The mask is written out of order on purpose of the check: or-ing 256, 4 and 65536 loses
        // the order they were named in, so the expected sequence 4, 256, 65536 has to come from
        // walking the bits upwards.
        QTest::newRow("several, lowest first")
            << (256 | 4 | 65536) << numbers({P::Absent, P::LateArrival, P::RandomCheckingFail});
        // As an int, 0x80000001 is negative. A walk that stops once the value is no longer
        // positive would lose both bits; expected are 1 and then the sign bit alone, which is the
        // smallest int.
        QTest::newRow("sign bit") << int(0x80000001u) << QList<int>{1, int(0x80000000u)};
    }
    void problemList()
    {
        QFETCH(int, problems);
        QFETCH(QList<int>, list);
        AggregatedWorktime day;
        // The cast builds a combined value that need not be a named enumerator. The same mask goes
        // into the day and, below, into the intervals, so both classes must split it in the same
        // way.
        day.problems_ = P(problems);
        QCOMPARE(numbers(day.getProblemList()), list);
        ActivityIntervals intervals;
        intervals.problems_ = P(problems);
        QCOMPARE(numbers(intervals.getProblemList()), list);
    }

    // The lookups column counts calls to the service: one each for the day's profile, the day's
    // shift and the intervals' profile, hence 3 even when nothing is found. The last row expects
    // 0, since a profile id of 0 and a shift id of -1 mean none and must not reach the service.
    void profileAndShiftById_data()
    {
        QTest::addColumn<int>("profileId");
        QTest::addColumn<int>("shiftId");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("lookups");
        QTest::newRow("known") << 7 << 8 << true << 3;
        QTest::newRow("unknown") << 70 << 80 << false << 3;
        // Here the service does answer, but with a shift for the profile and a profile for the
        // shift. The getters have to check the type of what they receive rather than cast it
        // blindly.
        QTest::newRow("another type under the id") << 99 << 99 << false << 3;
        QTest::newRow("none") << 0 << -1 << false << 0;
    }
    void profileAndShiftById()
    {
        QFETCH(int, profileId);
        QFETCH(int, shiftId);
        QFETCH(bool, found);
        QFETCH(int, lookups);
        const auto service = std::make_shared<Entities>();
        AggregatedWorktime day;
        day.profileId_ = profileId;
        day.shiftId_ = shiftId;
        ActivityIntervals intervals;
        intervals.profileId_ = profileId;

        // The comparison is by pointer: a found entity must be the very object the service holds,
        // not an equal one.
        QCOMPARE(day.getProfile(service) == service->profile, found);
        QCOMPARE(day.getShift(service) == service->shift, found);
        QCOMPARE(intervals.getProfile(service) == service->profile, found);
        // The count is taken before the calls with a null service below, and after exactly three
        // getter calls that were given this service.
        QCOMPARE(service->lookups.size(), lookups);
        // A removed profile still names the day it was used on.
        for (const auto& lookup : service->lookups)
            QCOMPARE(lookup.second, common::EntityQueryMethod::All);
        // Without a service the answer is null even in the row whose ids are known, so callers
        // need no check of their own before asking.
        QVERIFY(!day.getProfile(nullptr));
        QVERIFY(!day.getShift(nullptr));
    }

    // Each numeric field gets its own value, so two fields swapped in the merge would make the
    // final comparison fail.
    void balanceMergesIntoTheDay()
    {
        BalanceData balance;
        balance.balance_ = 1;
        balance.allocatedTime_ = 2;
        balance.performedTime_ = 3;
        balance.remainingTime_ = 4;
        balance.rollingUnaccountedTime_ = 5;
        balance.totalWorktimeInInterval_ = 6;
        balance.totalUnaccountedTimeInInterval_ = 7;
        balance.balanceDeltaInInterval_ = 8;
        balance.balanceStatus_ = common::BalanceStatus::Error;
        // The balance's overtime of 90 differs from the day's 30 set below, so copying it over
        // would be noticed. The starting balance of 100 has no counterpart among the expected
        // values.
        balance.overtime_ = 90;
        balance.startingBalance_ = 100;

        AggregatedWorktime day;
        day.overtime_ = 30;
        day.balanceDelta_ = -15;
        // The copy is taken before the merge. Whatever is not assigned to it afterwards is thereby
        // expected to stay as it was, overtime 30 and delta -15 included.
        AggregatedWorktime expected = day;
        day.setFromBalanceData(balance);

        expected.balance_ = 1;
        expected.allocatedTime_ = 2;
        expected.performedTime_ = 3;
        expected.remainingTime_ = 4;
        expected.rollingUnaccountedTime_ = 5;
        expected.totalWorktimeInInterval_ = 6;
        // The two classes spell this field differently: the value 7 comes from
        // totalUnaccountedTimeInInterval_ of the balance.
        expected.totalUnaccountedInInterval_ = 7;
        expected.balanceDeltaInInterval_ = 8;
        expected.balanceStatus_ = common::BalanceStatus::Error;
        // The day's own overtime and delta are the day's, not the period's.
        QVERIFY(day == expected);
    }

    // A newly built result counts as unsuccessful until its meta data says otherwise, so a result
    // nobody filled in cannot be mistaken for a good one.
    void successFollowsTheOutcome()
    {
        AggregatedWorktime day;
        ActivityIntervals intervals;
        QVERIFY(!day.isSuccessful());
        QVERIFY(!intervals.isSuccessful());
        day.meta_.successful_ = intervals.meta_.successful_ = true;
        QVERIFY(day.isSuccessful());
        QVERIFY(intervals.isSuccessful());
    }

    // An interval comes from the profile when it has no reader, no terminal and is not a custom
    // activity; the three middle rows break one of these conditions each. The lengths are wrapped
    // in qint64 because QtTest checks that a value has exactly the type of its column, and a plain
    // 5400 would be an int.
    void intervalAnswers_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<int>("readerId");
        QTest::addColumn<int>("terminalId");
        QTest::addColumn<bool>("custom");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<bool>("fromProfile");
        const QDateTime eight(QDate(2026, 3, 2), QTime(8, 0));
        QTest::newRow("put in by the profile")
            << eight << eight.addSecs(5400) << 0 << 0 << false << qint64(5400) << true;
        QTest::newRow("read at a door") << eight << eight.addSecs(60) << 3 << 0 << false << qint64(60) << false;
        QTest::newRow("read at a terminal") << eight << eight.addSecs(60) << 0 << 4 << false << qint64(60) << false;
        QTest::newRow("custom activity") << eight << eight.addSecs(60) << 0 << 0 << true << qint64(60) << false;
        // A null end gives length 0 instead of a difference from an invalid time, and it does not
        // change where the interval came from.
        QTest::newRow("open end") << eight << QDateTime() << 0 << 0 << false << qint64(0) << true;
    }
    void intervalAnswers()
    {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(int, readerId);
        QFETCH(int, terminalId);
        QFETCH(bool, custom);
        QFETCH(qint64, seconds);
        QFETCH(bool, fromProfile);
        ActivityInterval interval;
        interval.start_ = start;
        interval.end_ = end;
        interval.readerId_ = readerId;
        interval.terminalId_ = terminalId;
        interval.isCustomActivity_ = custom;
        QCOMPARE(interval.lengthSeconds(), seconds);
        QCOMPARE(interval.isProfileActivity(), fromProfile);
        // A new interval has no invalid code. Its initial state must therefore be distinct from
        // code 0, which the next step stores and which has to count as one.
        QVERIFY(!interval.isInvalidCode());
        interval.invalidCode_ = 0; // code 0 read but not valid is still an invalid code
        QVERIFY(interval.isInvalidCode());
    }
};

// The generated main creates no application object, so nothing tested here may depend on one or on
// an event loop. The moc file is included because the Q_OBJECT class is declared in this source
// file and not in a header.
QTEST_APPLESS_MAIN(tst_WorktimeDays)
#include "tst_WorktimeDays.moc"
