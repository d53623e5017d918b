// The report model base: values stored by day, user and level, the level a
// query without one takes, balances merged only into days that have
// accepted or attendance values, a day's calendar assignment data, and the
// summary cell of a column.
#include "../calendar/UserCalendarFixture.h"

#include "reports/ReportModelBase.h"
#include "reports/ReportModelBaseMeta.h"

#include "sarvik/db/CalendarShiftEntry.h"
#include "sarvik/db/WorktimeShift.h"

#include <QSignalSpy>
#include <QtTest>

using namespace sarvik;
using client::ReportModelBase;
using Level = common::ReportLevel;

namespace {

// Counts its hooks; columns 1 and 2 are summable, column 2 as a number.
class CountingModel : public ReportModelBase
{
public:
    using ReportModelBase::ReportModelBase;
    bool isIndexSummable(int column) const override { return column == 1 || column == 2; }
    bool isIndexNumeric(int column) const override { return column == 2; }
    // Counted apart from the signals of meta(), so a test can tell whether a step ran the virtual
    // hook, sent the signal, or did neither.
    int changing = 0;
    int changed = 0;

protected:
    void onDataChanging() override { ++changing; }
    void onDataChanged() override { ++changed; }
};

// The delta marks a value so a test can tell which one came back; the shift id matters only to the
// assignment test.
common::AggregatedWorktime worked(int minutes, int shiftId = 0)
{
    common::AggregatedWorktime value;
    value.balanceDelta_ = minutes;
    value.shiftId_ = shiftId;
    return value;
}

} // namespace

class ReportModelBaseTest : public QObject
{
    Q_OBJECT

private slots:
    void aQueryWithoutLevelTakesTheBestHeld();
    // Qt Test runs private slots in declaration order; one ending in _data fills the rows for the
    // slot of the same name and is not run as a test itself.
    void balancesGoOnlyToDaysWithAcceptedOrAttendanceValues_data();
    void balancesGoOnlyToDaysWithAcceptedOrAttendanceValues();
    void clearingKeepsFlagsAndParameters();
    void assignmentDataComesFromTheStoredDay();
    void theSummaryAddsTheFilledCells_data();
    void theSummaryAddsTheFilledCells();
};

void ReportModelBaseTest::aQueryWithoutLevelTakesTheBestHeld()
{
    UserCalendarFixture f;
    const auto ada = f.user(QStringLiteral("Ada"), f.office);
    CountingModel model(f.manager);
    QSignalSpy stored(model.meta(), &client::ReportModelBaseMeta::aggregatedDataChanged);
    const QDate monday = f.day(0);
    model.addAggregated({{monday, {{ada->getId(), worked(10)}}}}, Level::Raw);
    model.addAggregated({{monday, {{ada->getId(), worked(20)}}}}, Level::Accepted);
    // One signal and one pair of hooks per store, not per day or user, with the stored level as
    // the signal's first argument.
    QCOMPARE(stored.size(), 2);
    QCOMPARE(stored.last().first().value<Level>(), Level::Accepted);
    QCOMPARE(model.changing, 2);
    QCOMPARE(model.changed, 2);
    // Monday holds 10 as Raw and 20 as Accepted; a query under None answers the Accepted 20.
    QCOMPARE(model.getAggregated(monday, ada, Level::None).balanceDelta_, 20);
    // Storing the second level leaves the first in place.
    QCOMPARE(model.getAggregatedByLevel(monday, ada).keys(), (QList<Level>{Level::Raw, Level::Accepted}));
    QVERIFY(model.hasAggregated(monday, ada->getId(), Level::None));

    // A value under None itself is answered, but not seen as held.
    const QDate tuesday = f.day(1);
    model.addAggregated({{tuesday, {{ada->getId(), worked(30)}}}}, Level::None);
    QCOMPARE(model.getAggregated(tuesday, ada, Level::None).balanceDelta_, 30);
    QVERIFY(!model.hasAggregated(tuesday, ada->getId(), Level::None));

    // One value a day held for anybody, empty for this user's other days.
    const auto bob = f.user(QStringLiteral("Bob"), f.office);
    // Bob's value makes the third day a held one without giving Ada anything on it.
    model.addAggregated({{f.day(2), {{bob->getId(), worked(40)}}}}, Level::Raw);
    QList<int> deltas;
    for (const auto& value : model.getAggregated(ada->getId(), Level::Raw))
        deltas << value.balanceDelta_;
    // Monday gives Ada's Raw 10. Tuesday is held only under None, so asking for Raw gives 0 and
    // not 30; the third day is held only for Bob.
    QCOMPARE(deltas, (QList<int>{10, 0, 0}));
    // A null user is a legal question: nothing is held, and the value is an empty one even though
    // Monday has values for Ada.
    QVERIFY(!model.hasAggregated(monday, nullptr, Level::Raw));
    QCOMPARE(model.getAggregated(monday, nullptr, Level::None).balanceDelta_, 0);
}

void ReportModelBaseTest::balancesGoOnlyToDaysWithAcceptedOrAttendanceValues_data()
{
    QTest::addColumn<int>("held"); // the level held on the day; -1: an empty balance map
    QTest::addColumn<bool>("taken");

    QTest::newRow("raw only") << int(Level::Raw) << false;
    QTest::newRow("attendance only") << int(Level::Attendance) << true;
    QTest::newRow("accepted") << int(Level::Accepted) << true;
    // With no day to refuse, an empty map counts as taken and is still announced once.
    QTest::newRow("no day at all") << -1 << true;
}

void ReportModelBaseTest::balancesGoOnlyToDaysWithAcceptedOrAttendanceValues()
{
    QFETCH(int, held);
    QFETCH(bool, taken);
    UserCalendarFixture f;
    const auto ada = f.user(QStringLiteral("Ada"), f.office);
    CountingModel model(f.manager);
    const QDate monday = f.day(0);
    if (held >= 0)
        model.addAggregated({{monday, {{ada->getId(), worked(5)}}}}, Level(held));
    // Storing the day's value has already run the hooks; from zero, the counts below belong to the
    // merge alone.
    model.changing = model.changed = 0;
    QSignalSpy merged(model.meta(), &client::ReportModelBaseMeta::balanceDataChanged);
    common::BalanceData balance;
    balance.balance_ = 125;
    const QMap<QDate, common::BalanceData> balances =
        held >= 0 ? QMap<QDate, common::BalanceData>{{monday, balance}} : QMap<QDate, common::BalanceData>{};
    // The return value, the signal and the hook have to agree: a refused merge is silent.
    QCOMPARE(model.addBatchBalanceData(ada, balances), taken);
    QCOMPARE(merged.size(), taken ? 1 : 0);
    QCOMPARE(model.changed, taken ? 1 : 0);
    if (held < 0)
        return;
    // In the attendance row nothing was held as Accepted before, so the merge itself has to create
    // that value. In the raw row none may appear.
    QCOMPARE(model.hasAggregated(monday, ada, Level::Accepted), taken);
    // A day left without an Accepted value answers an unset balance, which differs from a balance
    // of 0.
    QCOMPARE(model.getAggregated(monday, ada, Level::Accepted).balance_,
             taken ? std::optional<int>(125) : std::optional<int>());
}

void ReportModelBaseTest::clearingKeepsFlagsAndParameters()
{
    UserCalendarFixture f;
    const auto ada = f.user(QStringLiteral("Ada"), f.office);
    CountingModel model(f.manager);
    // Parameters have no default: reading them before setParams throws, so the order of these
    // calls matters.
    QVERIFY_EXCEPTION_THROWN(model.getParams(), std::runtime_error);
    common::WorktimeReportParams params;
    params.userIds_ = {ada->getId()};
    model.setParams(params);
    model.setBalancePending(true);
    model.setBalanceError(true);
    model.setAborted(true);
    // Four setters have run by now but the hook only twice, so not every setter counts as a change
    // of data.
    QCOMPARE(model.changed, 2);
    // Gives clearModel something to remove; otherwise the check after it would pass on an empty
    // model.
    model.addIntervals({{f.day(0), {{ada->getId(), common::ActivityIntervals()}}}}, Level::Raw);
    QSignalSpy stored(model.meta(), &client::ReportModelBaseMeta::intervalDataChanged);
    // Taken after the store above, so that only a hook run by clearModel could move the count.
    const int hooks = model.changed;
    model.clearModel();
    QVERIFY(!model.hasIntervals(f.day(0), ada, Level::Raw));
    // Clearing drops the intervals without this signal or the hook, so a listener cannot rely on
    // either to learn of it.
    QCOMPARE(stored.size(), 0);
    QCOMPARE(model.changed, hooks);
    QVERIFY(model.getBalancePending() && model.getBalanceError() && model.getAborted());
    QCOMPARE(model.getParams().userIds_, QList<int>{ada->getId()});
}

// Nothing without a stored value, though the calendar holds entries; the
// shifts of kept entries (none requested, or requested and pending) and the
// value's own shift once.
void ReportModelBaseTest::assignmentDataComesFromTheStoredDay()
{
    UserCalendarFixture f;
    const auto ada = f.user(QStringLiteral("Ada"), f.office);
    const QDate monday = f.day(0);
    f.shiftEntry(ada, monday, f.early);
    // A declined request is not kept, so on its own this entry never brings the late shift into
    // the answer.
    f.shiftEntry(ada, monday, f.late, int(UserCalendarFixture::Status::Declined));
    CountingModel model(f.manager);
    QCOMPARE(model.getAssignmentData(ada, monday).shifts.size(), 0);

    model.addAggregated({{monday, {{ada->getId(), worked(0, f.early->getId())}}}}, Level::Raw);
    auto data = model.getAssignmentData(ada, monday);
    // The early shift is named both by its entry and by the stored value, yet appears once.
    QCOMPARE(data.shifts, (QList<std::shared_ptr<db::WorktimeShift>>{f.early}));
    QCOMPARE(data.shiftEntries.size(), 1);
    QVERIFY(data.shiftEntries.first());

    model.addAggregated({{monday, {{ada->getId(), worked(0, f.late->getId())}}}}, Level::Raw);
    data = model.getAssignmentData(ada, monday);
    // The early shift still comes from its entry; the late one now comes from the stored value and
    // follows it.
    QCOMPARE(data.shifts, (QList<std::shared_ptr<db::WorktimeShift>>{f.early, f.late}));
    // The two lists run in parallel. A shift known only from the value has a null entry, even
    // though a declined entry for it exists, so callers must check for null.
    QVERIFY(!data.shiftEntries.last());
}

void ReportModelBaseTest::theSummaryAddsTheFilledCells_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("summary");
    // 30 + 45 = 75 minutes, shown as 01:15. The -1 marks an unfilled cell and is skipped; adding
    // it would give 01:14.
    QTest::newRow("minutes as text") << 1 << QVariant(QStringLiteral("01:15"));
    QTest::newRow("a number") << 2 << QVariant(75);
    // A column that is not summable answers an invalid QVariant, not 0 or an empty text.
    QTest::newRow("not summable") << 0 << QVariant();
}

void ReportModelBaseTest::theSummaryAddsTheFilledCells()
{
    QFETCH(int, column);
    QFETCH(QVariant, summary);
    UserCalendarFixture f;
    CountingModel model(f.manager);
    // The cells are passed in directly, so the result depends only on them and on the two column
    // predicates, not on stored data.
    QCOMPARE(model.summaryRole({QVariant(30), QVariant(-1), QVariant(45)}, column), summary);
}

// The test class is declared in this source file, so moc's output has to be included below for its
// meta object to be built.
QTEST_MAIN(ReportModelBaseTest)
#include "tst_ReportModelBase.moc"
