// A user's day of activities as a table: what the model tester checks over
// its changes, bounds, the reset on every change of data or level, one
// rowAccessed per row and paint, the texts and colours of a row, the shift
// arithmetic of the day, the next activity, the arrival custom activity, the
// last event and the balance announcements.
#include "WorktimeDayFixture.h"

#include "sarvik/common/ReportColors.h"
#include "sarvik/common/dto/BalanceData.h"
#include "sarvik/db/CustomActivity.h"
#include "sarvik/db/CustomActivityKind.h"
#include "sarvik/db/TimelineGroupTimelinesRelation.h"
#include "sarvik/db/WeekdayType.h"
#include "sarvik/db/WorkTimeline.h"
#include "sarvik/db/WorkTimelineGroup.h"
#include "sarvik/db/WorkTimelineTimelineType.h"
#include "sarvik/db/WorktimeShiftTimelinesRelation.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include <stdexcept>

using namespace sarvik;
using namespace worktimetest;
using client::UserActivitiesModel;

// Each test makes its own day fixture and model, so rows, levels and the user's activities never
// carry over between tests or data rows.
class UserActivitiesModelTest : public QObject
{
    Q_OBJECT

private slots:
    void passesTheModelTesterThroughItsChanges();
    void showsNothingWithoutAValidDate();
    void staysInsideItsRows();
    void headers_data();
    void headers();
    void resetsOnEveryChange();
    void announcesEachRowOncePerPaint();
    void rowTextsAndColours();
    void shiftBounds_data();
    void shiftBounds();
    void placesClockTimesOnTheShiftsDay_data();
    void placesClockTimesOnTheShiftsDay();
    void nextActivityIsStrictlyLater();
    void arrivalIsTheFirstInsideTheShiftsDay();
    void lastEventIsEmptyWhenTheDayHasNone();
    void balanceIsAnnouncedOrItsFailure();
    void dayFlagsFollowTheirOrderOfLevels_data();
    void dayFlagsFollowTheirOrderOfLevels();
    void timelinesOfTheDaysGroup();
};

void UserActivitiesModelTest::passesTheModelTesterThroughItsChanges()
{
    WorktimeDayFixture f;
    auto model = f.model();
    // The tester is attached while the model is still empty, so it watches each change made below
    // and not just the final state. What it finds is reported as a failure of this test.
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    f.fill(*model);
    // The fixture's raw day has three rows and its accepted day one, so switching levels makes the
    // table shrink and grow again under the tester.
    QCOMPARE(model->rowCount(), 3);
    model->setDataByLevel(ReportLevel::Accepted);
    QCOMPARE(model->rowCount(), 1);
    model->initBalanceWaiting();
    model->addBalanceData(Day, common::BalanceData());
    model->setDataByLevel(ReportLevel::Raw);
    QCOMPARE(model->rowCount(), 3);
}

void UserActivitiesModelTest::showsNothingWithoutAValidDate()
{
    WorktimeDayFixture f;
    auto model = f.model();
    f.fill(*model);
    model->setSelectedDate(QDate());
    QCOMPARE(model->rowCount(), 0);
    // The date is put back before the user is removed. Otherwise the table would still be empty
    // because of the date, and the missing user would not be tested.
    model->setSelectedDate(Day);
    model->setSelectedUser(nullptr);
    QCOMPARE(model->rowCount(), 0);
}

void UserActivitiesModelTest::staysInsideItsRows()
{
    WorktimeDayFixture f;
    auto model = f.model();
    f.fill(*model);
    QVERIFY(model->index(0, 0).isValid());
    QVERIFY(!model->index(3, 0).isValid());
    QVERIFY(!model->index(-1, 0).isValid());
    // Column 3 is outside the table although the header has a text for section 3.
    QVERIFY(!model->index(0, 3).isValid());
    // The model is a flat table, so no index may be made below a row, even when its row and column
    // are in range.
    QVERIFY(!model->index(0, 0, model->index(0, 0)).isValid());
    QCOMPARE(model->columnCount(), 3);
    // An index of a row that went away reads nothing.
    const QModelIndex last = model->index(2, 0);
    // The plain index keeps row 2 although only row 0 is left at the accepted level. The model has
    // to compare an index with its current rows before reading them.
    model->setDataByLevel(ReportLevel::Accepted);
    QVERIFY(!model->data(last).isValid());
    // A row outside the table, too high or negative, gives a default interval, so callers get a
    // value back and need no range check of their own.
    QCOMPARE(model->getInterval(5), common::ActivityInterval());
    QCOMPARE(model->getInterval(-1), common::ActivityInterval());
    QVERIFY(!model->isPaid(last));
    QVERIFY(!model->isInvalidCode(last));
    QVERIFY(!model->rowHasBeenEdited(last));
}

void UserActivitiesModelTest::headers_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("text");
    QTest::newRow("time") << 0 << int(Qt::Horizontal) << "Time";
    QTest::newRow("category") << 1 << int(Qt::Horizontal) << "Category";
    QTest::newRow("activity") << 2 << int(Qt::Horizontal) << "Activity";
    // The model counts three columns, 0 to 2, yet it still names section 3. Counting the header
    // texts would therefore give a wrong column count.
    QTest::newRow("reader, not counted") << 3 << int(Qt::Horizontal) << "Reader";
    // A section without a name gets this fixed text and not an empty value.
    QTest::newRow("past the reader") << 4 << int(Qt::Horizontal) << "DisplayRole NOPE";
    QTest::newRow("vertical, same texts") << 1 << int(Qt::Vertical) << "Category";
    QTest::newRow("vertical, past the reader") << 4 << int(Qt::Vertical) << "DisplayRole NOPE";
}

void UserActivitiesModelTest::headers()
{
    QFETCH(int, section);
    QFETCH(int, orientation);
    WorktimeDayFixture f;
    auto model = f.model();
    // QTEST compares with the column "text" of the current row, which is why that column is not
    // fetched above.
    QTEST(model->headerData(section, Qt::Orientation(orientation)).toString(), "text");
    QVERIFY(!model->headerData(section, Qt::Orientation(orientation), Qt::ToolTipRole).isValid());
}

void UserActivitiesModelTest::resetsOnEveryChange()
{
    WorktimeDayFixture f;
    auto model = f.model();
    // The spies exist before the model is filled, so the resets made by filling are counted too.
    QSignalSpy aboutToReset(model.get(), &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy reset(model.get(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
    f.fill(*model);
    model->setDataByLevel(ReportLevel::Accepted);
    model->initBalanceWaiting();
    // The four resets come from filling the model, the switch to the accepted level and the start
    // of waiting for the balance. Begin and end are counted separately, so an unfinished reset
    // would show.
    QCOMPARE(aboutToReset.count(), 4);
    QCOMPARE(reset.count(), 4);
    // New data must come as a reset and never as inserted rows.
    QCOMPARE(inserted.count(), 0);
    // The level switches what the table lists.
    QCOMPARE(model->data(model->index(0, 0)).toString(), QStringLiteral("08:00:00"));
    QCOMPARE(model->data(model->index(0, 1)).toString(), QStringLiteral("Worktime"));
    model->setDataByLevel(ReportLevel::Raw);
    // Row 1 exists only at the raw level, where it is the break between the two other activities.
    QCOMPARE(model->data(model->index(1, 1)).toString(), QStringLiteral("Break"));
    QCOMPARE(reset.count(), 5);
}

void UserActivitiesModelTest::announcesEachRowOncePerPaint()
{
    WorktimeDayFixture f;
    auto model = f.model();
    f.fill(*model);
    QTableView view;
    view.setModel(model.get());
    view.resize(600, 300);
    view.show();
    // A view that is not yet on the screen would not paint, and no row would be announced.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The paints left over from showing the view are handled first, so they do not mix with the
    // ones counted below.
    QCoreApplication::processEvents();

    // The second round shows that a row is announced again with each paint and not just the first
    // time it is read.
    for (int paint = 0; paint < 2; ++paint) {
        QSignalSpy accessed(model.get(), &UserActivitiesModel::rowAccessed);
        // repaint() paints before it returns, so the spy is complete when the loop below reads it.
        // update() would only schedule the paint.
        view.viewport()->repaint();
        QMap<int, int> perRow;
        for (const auto& arguments : accessed)
            ++perRow[arguments.at(1).toInt()];
        // Painting reads several cells and roles of each row. Still, each of the three rows must
        // appear exactly once, which the map checks per row and not just as a total.
        QCOMPARE(perRow, (QMap<int, int>{{0, 1}, {1, 1}, {2, 1}}));
        QCoreApplication::processEvents();
    }
}

void UserActivitiesModelTest::rowTextsAndColours()
{
    WorktimeDayFixture f;
    auto model = f.model();
    auto day = f.rawDay();
    // The office's code is 3, so the activity column has to show name and code together as "Office
    // (3)".
    day.intervals_[0].activityCode_ = f.office->getCode();
    day.intervals_[1].category_ = ActivityCategory::Category8;
    day.intervals_[2].isCustomActivity_ = true;
    day.intervals_[2].isPaid_ = true;
    // The rows keep the order of this list and are not sorted by time: this interval starts at
    // 07:00 but becomes row 3, behind the ones from 08:00 on.
    day.intervals_ << WorktimeDayFixture::interval(at(7), at(8), ActivityCategory::Worktime);
    day.intervals_.last().isHidden_ = true;
    day.intervals_ << WorktimeDayFixture::interval(at(5), at(6), ActivityCategory::None);
    // The paid flag is set on purpose. The last check expects isPaid() to be false for this row
    // all the same, so the flag alone does not make a row paid.
    day.intervals_.last().isPaid_ = true;
    // The data is keyed by date and then by user id. The model shows the entry of its selected
    // date and user.
    model->addIntervals({{Day, {{f.user->getId(), day}}}}, ReportLevel::Raw);
    const auto cell = [&model](int row, int column, int role = Qt::DisplayRole) {
        return model->data(model->index(row, column), role);
    };

    QCOMPARE(cell(0, 0).toString(), QStringLiteral("08:00:00"));
    QCOMPARE(cell(0, 2).toString(), QStringLiteral("Office (3)"));
    QCOMPARE(cell(0, 0, UserActivitiesModel::ActivityCodeRole).toInt(), 3);
    QCOMPARE(cell(0, 0, UserActivitiesModel::UserNameRole).toString(), QStringLiteral("Ada"));
    QCOMPARE(cell(0, 0, UserActivitiesModel::SelectedDateRole).toDate(), Day);
    QVERIFY(!cell(0, 0, Qt::FontRole).isValid());
    QVERIFY(!cell(0, 0, Qt::BackgroundRole).isValid());
    // A category 8 row has no time, and its background skips the shift test.
    QCOMPARE(cell(1, 0).toString(), QString());
    QVERIFY(!cell(1, 0, Qt::BackgroundRole).isValid());
    // Entered by hand: marked edited; not registered on a device either.
    QCOMPARE(cell(2, 0, Qt::BackgroundRole).value<QColor>(), common::ReportColors::Edited);
    QVERIFY(model->isPaid(model->index(2, 0)));
    // Hidden, and outside the shift's day (before its 06:00 start).
    QCOMPARE(cell(3, 0, Qt::BackgroundRole).value<QColor>(), common::ReportColors::Hidden);
    QCOMPARE(cell(3, 0, Qt::FontRole).value<QFont>().italic(), true);
    QCOMPARE(cell(4, 0, Qt::BackgroundRole).value<QColor>(), common::ReportColors::Hidden);
    // The colour for the shift's timeline follows the same rule, so a row outside the shift's day
    // is marked as hidden there as well.
    QCOMPARE(cell(4, 1, UserActivitiesModel::ShiftTimelineColorRole).value<QColor>(), common::ReportColors::Hidden);
    QVERIFY(!model->isPaid(model->index(4, 0)));
}

void UserActivitiesModelTest::shiftBounds_data()
{
    // The shift of the day and of the day before, as closing hours (-1: none).
    QTest::addColumn<int>("today");
    QTest::addColumn<int>("yesterday");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    // The third argument of at() counts days, so the end is 05:59 on the next day plus 59 seconds,
    // which makes 05:59:59.
    QTest::newRow("early shift") << 6 << -1 << at(6) << at(5, 59, 1).addSecs(59);
    // Without any shift the window is the calendar day, from 00:00:00 to 23:59:59.
    QTest::newRow("no shift at all") << -1 << -1 << at(0) << at(23, 59).addSecs(59);
    // With no shift of its own the day begins when the previous day's shift closes, at 22:00, and
    // lasts until 21:59:59 on the next day.
    QTest::newRow("after yesterday's late shift") << -1 << 22 << at(22) << at(21, 59, 1).addSecs(59);
}

void UserActivitiesModelTest::shiftBounds()
{
    QFETCH(int, today);
    QFETCH(int, yesterday);
    WorktimeDayFixture f;
    auto model = f.model();
    auto day = f.acceptedDay();
    // An id of 0 stands for no shift, which the rows write as -1 because 0 would be a valid
    // closing hour.
    day.shiftId_ = today < 0 ? 0 : f.shift(QTime(today, 0))->getId();
    day.lastDayShiftId_ = yesterday < 0 ? 0 : f.shift(QTime(yesterday, 0))->getId();
    model->addIntervals({{Day, {{f.user->getId(), day}}}}, ReportLevel::Raw);
    QTEST(model->getShiftStart(), "start");
    QTEST(model->getShiftEnd(), "end");
    // One second before the next day's start in the same shift.
    QCOMPARE(model->getShiftEnd().addSecs(1), model->getShiftStart().addDays(1));
}

void UserActivitiesModelTest::placesClockTimesOnTheShiftsDay_data()
{
    QTest::addColumn<int>("closing");
    QTest::addColumn<bool>("previousDay");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QDateTime>("placed");
    QTest::newRow("after the closing time: that day") << 6 << false << QTime(7, 0) << at(7);
    // 05:00 comes before the closing time 06:00, so it belongs to the end of the shift's day and
    // falls on the next calendar day.
    QTest::newRow("before the closing time: the next day") << 6 << false << QTime(5, 0) << at(5, 0, 1);
    // This shift's day begins at 22:00 on the day before. 23:00 is after that, so it lands on the
    // previous calendar day, as the offset -1 says.
    QTest::newRow("starting the day before") << 22 << true << QTime(23, 0) << at(23, 0, -1);
    // No clock time lies before midnight, so nothing is moved to the next day, not even 05:00.
    QTest::newRow("closing at midnight: that day") << 0 << false << QTime(5, 0) << at(5);
    // An invalid time gives a null date and time and not the start of the day.
    QTest::newRow("no time") << 6 << false << QTime() << QDateTime();
}

void UserActivitiesModelTest::placesClockTimesOnTheShiftsDay()
{
    QFETCH(int, closing);
    QFETCH(bool, previousDay);
    QFETCH(QTime, time);
    WorktimeDayFixture f;
    auto model = f.model();
    auto day = f.rawDay();
    day.shiftId_ = f.shift(QTime(closing, 0), previousDay)->getId();
    model->addIntervals({{Day, {{f.user->getId(), day}}}}, ReportLevel::Raw);
    QTEST(model->processShiftTime(time, true), "placed");
    // The second argument makes no difference for any of these rows.
    QCOMPARE(model->processShiftTime(time, false), model->processShiftTime(time, true));
}

void UserActivitiesModelTest::nextActivityIsStrictlyLater()
{
    WorktimeDayFixture f;
    auto model = f.model();
    f.fill(*model);
    // An activity starts at 08:00 itself, but the search is strict and goes on to 12:00. A minute
    // or an hour earlier, it would find the one at 08:00.
    QCOMPARE(model->getNextActivityTimestamp(at(8), false), at(12));
    QCOMPARE(model->getNextActivityTimestamp(at(7), false), at(8));
    // The break has neither a reader nor a custom activity.
    QCOMPARE(model->getNextActivityTimestamp(at(8), true), at(12, 30));
    // 12:30 is the start of the last activity, so nothing later is left and the result is null.
    QVERIFY(model->getNextActivityTimestamp(at(12, 30), true).isNull());
}

void UserActivitiesModelTest::arrivalIsTheFirstInsideTheShiftsDay()
{
    WorktimeDayFixture f;
    auto model = f.model();
    f.fill(*model);
    // Each activity lasts one minute and is added to the user straight away, so the order of the
    // calls below is the order of adding.
    const auto activity = [&f](const QDateTime& start, int kind) {
        auto made = f.make<db::CustomActivity>();
        made->setDate(Day);
        made->setStart(start);
        made->setEnd(start.addSecs(60));
        made->setKind(db::CustomActivityKind(kind));
        f.user->addCustomActivitie(made);
        return made;
    };
    const auto tooEarly = activity(at(5), 1); // before the shift's day starts
    const auto nine = activity(at(9), 1);
    const auto ten = activity(at(10), 1);
    const auto leave = activity(at(17), 2);
    // The first of the user's list inside the window, in the list's order.
    std::shared_ptr<db::CustomActivity> firstInside;
    // The expected activity is read from the user's own list, because the test does not assume
    // that the list keeps the order of adding. Whichever of the two comes first there has to be
    // returned.
    for (const auto& listed : f.user->getCustomActivities<0>()) {
        if (!firstInside && (listed == nine || listed == ten))
            firstInside = listed;
    }
    QCOMPARE(model->getArrivalCustomActivity(), firstInside);
    tooEarly->setStart(at(6));
    // The start at 06:00 is now inside the window, but the end is 06:01 on the next day, past the
    // window's last second 05:59:59. Both ends have to lie inside for an activity to count.
    tooEarly->setEnd(at(6, 1, 1));
    QVERIFY(model->getArrivalCustomActivity() != tooEarly); // ends after the window
    QCOMPARE(model->getLeaveCustomActivity(), leave);
    // Kind 0 is refused with an exception and not answered with null, so callers have to pass a
    // real kind.
    QVERIFY_EXCEPTION_THROWN(model->getCustomActivityByKind(db::CustomActivityKind(0)), std::runtime_error);
}

void UserActivitiesModelTest::lastEventIsEmptyWhenTheDayHasNone()
{
    WorktimeDayFixture f;
    auto model = f.model();
    // Asking before there is any data is allowed and gives a default event. The same holds below
    // for a filled day that has no last event.
    QCOMPARE(model->getLastEvent(ReportLevel::Raw), common::DailyLastEvent());
    f.fill(*model);
    QCOMPARE(model->getLastEvent(ReportLevel::Raw), common::DailyLastEvent());
    auto day = f.rawDay();
    day.dailyLastEvent_ = common::DailyLastEvent{3, QStringLiteral("Office"), at(16), QStringLiteral("Main door")};
    model->addIntervals({{Day, {{f.user->getId(), day}}}}, ReportLevel::Raw);
    QCOMPARE(model->getLastEvent(ReportLevel::Raw).location_, QStringLiteral("Main door"));
}

void UserActivitiesModelTest::balanceIsAnnouncedOrItsFailure()
{
    WorktimeDayFixture f;
    auto model = f.model();
    f.fill(*model);
    QSignalSpy pending(model.get(), &UserActivitiesModel::balanceDataPending);
    QSignalSpy available(model.get(), &UserActivitiesModel::balanceDataAvailable);
    QSignalSpy failed(model.get(), &UserActivitiesModel::errorHappened);
    // Waiting is announced once and stays pending until a balance for the day arrives, be it a
    // success or an error.
    model->initBalanceWaiting();
    QVERIFY(model->getBalancePending());
    QCOMPARE(pending.count(), 1);

    common::BalanceData balance;
    balance.balance_ = 95;
    balance.balanceStatus_ = common::BalanceStatus::Successful;
    // Two days arrive together, but just the selected one is announced: one signal, with its 95.
    model->addBalanceData({{Day, balance}, {Day.addDays(1), common::BalanceData()}});
    QVERIFY(!model->getBalancePending());
    QCOMPARE(available.count(), 1);
    QCOMPARE(available.first().first().toInt(), 95);
    // The balance is kept with the accepted aggregate, where it can be read after the signal.
    QCOMPARE(model->getAggregated(ReportLevel::Accepted).balance_, std::optional<int>(95));

    model->initBalanceWaiting();
    balance.balanceStatus_ = common::BalanceStatus::Error;
    model->addBalanceData(Day, balance);
    QVERIFY(!model->getBalancePending());
    QCOMPARE(failed.count(), 1);
    // The count is still 1 from the first balance: an error ends the waiting through errorHappened
    // and must not announce a value as well, although the data still holds 95.
    QCOMPARE(available.count(), 1);
}

namespace {

// Bits of a row's data: 1 successful, 2 rest day, 4 unclosed; -1 no data.
enum Flag { Successful = 1, RestDay = 2, Unclosed = 4 };

// The interval and the aggregate type share these field names, so one template fills both. The
// flags are bits: 5 is 1 + 4, successful and unclosed. The value -1 must not be passed, because it
// has all bits set; callers leave such a level out.
template <typename Data>
Data withFlags(int flags)
{
    Data data;
    data.date_ = Day;
    data.meta_.successful_ = flags & Successful;
    data.isRestDay_ = flags & RestDay;
    data.isDayUnclosed_ = flags & Unclosed;
    return data;
}

} // namespace

void UserActivitiesModelTest::dayFlagsFollowTheirOrderOfLevels_data()
{
    QTest::addColumn<int>("rawIntervals");
    QTest::addColumn<int>("acceptedIntervals");
    QTest::addColumn<int>("rawAggregated");
    QTest::addColumn<int>("acceptedAggregated");
    QTest::addColumn<bool>("intervalsSuccessful");
    QTest::addColumn<bool>("aggregatedSuccessful");
    QTest::addColumn<bool>("restDay");
    QTest::addColumn<bool>("closed");
    // Without data the past day's shift has ended.
    QTest::newRow("nothing") << -1 << -1 << -1 << -1 << true << true << false << true;
    // The raw data is successful, but the accepted data is asked first and its failure decides.
    QTest::newRow("accepted intervals failed") << 1 << 0 << -1 << -1 << false << true << false << true;
    // Without accepted data the raw data decides.
    QTest::newRow("raw intervals failed") << 0 << -1 << -1 << -1 << false << true << false << true;
    // The rest day is set in the raw data alone and the accepted data does not have it, so the
    // answer is no.
    QTest::newRow("accepted rest day before raw") << (1 | 2) << 1 << -1 << -1 << true << true << false << true;
    // For the closed state the order is the reverse: the raw data is asked first, and its unclosed
    // flag wins over the accepted data without it.
    QTest::newRow("raw unclosed before accepted") << (1 | 4) << 1 << -1 << -1 << true << true << false << false;
    // The value 6 lacks the success bit, so the aggregated format fails. With no intervals at all,
    // the rest day and the unclosed flag are taken from the aggregate.
    QTest::newRow("aggregated only") << -1 << -1 << (2 | 4) << -1 << true << false << true << false;
    QTest::newRow("accepted aggregated failed") << -1 << -1 << 1 << 0 << true << false << false << true;
    // The aggregate has all three bits set, yet neither its rest day nor its unclosed flag counts,
    // because there are intervals and they are asked first.
    QTest::newRow("intervals before aggregated") << -1 << 1 << -1 << (1 | 2 | 4) << true << true << false << true;
}

void UserActivitiesModelTest::dayFlagsFollowTheirOrderOfLevels()
{
    QFETCH(int, rawIntervals);
    QFETCH(int, acceptedIntervals);
    QFETCH(int, rawAggregated);
    QFETCH(int, acceptedAggregated);
    WorktimeDayFixture f;
    auto model = f.model();
    const int id = f.user->getId();
    for (const auto& [flags, level] :
         {std::pair{rawIntervals, ReportLevel::Raw}, std::pair{acceptedIntervals, ReportLevel::Accepted}}) {
        // A level marked -1 is not added at all. Adding an empty one would not be the same, since
        // data that exists takes part in the order of levels.
        if (flags >= 0)
            model->addIntervals({{Day, {{id, withFlags<common::ActivityIntervals>(flags)}}}}, level);
    }
    for (const auto& [flags, level] :
         {std::pair{rawAggregated, ReportLevel::Raw}, std::pair{acceptedAggregated, ReportLevel::Accepted}}) {
        if (flags >= 0)
            model->addAggregated({{Day, {{id, withFlags<common::AggregatedWorktime>(flags)}}}}, level);
    }
    QTEST(model->isSuccessful(common::WorktimeDataFormat::Intervals), "intervalsSuccessful");
    QTEST(model->isSuccessful(common::WorktimeDataFormat::Aggregated), "aggregatedSuccessful");
    // The detailed format counts as successful in each row, whatever the two other formats say.
    QVERIFY(model->isSuccessful(common::WorktimeDataFormat::Detailed));
    QTEST(model->getIsRestDay(), "restDay");
    QTEST(model->isDayClosed(), "closed");
}

void UserActivitiesModelTest::timelinesOfTheDaysGroup()
{
    WorktimeDayFixture f;
    auto model = f.model();
    f.fill(*model);
    QVERIFY(!model->hasMandatoryTimeline());
    // The group is attached to the fixture's early shift, so it takes effect without loading the
    // day again.
    const auto group = [&f](int weekdays) {
        auto made = f.make<db::WorkTimelineGroup>();
        made->setWeekdays(db::intToWeekdayType(weekdays));
        f.early->addTimeline(made, std::make_shared<db::WorktimeShiftTimelinesRelation>());
        return made;
    };
    const auto timeline = [&f](const std::shared_ptr<db::WorkTimelineGroup>& in, int type, int tolerance) {
        auto made = f.make<db::WorkTimeline>();
        made->setTimelineType(db::WorkTimelineTimelineType(type));
        made->setLateArrivalTolerance(tolerance);
        in->addTimeline(made, std::make_shared<db::TimelineGroupTimelinesRelation>());
    };
    // 10 March 2026 is a Tuesday: the Sunday group does not count.
    timeline(group(int(db::WeekdayType::Sunday)), 1, 5);
    QVERIFY(!model->hasMandatoryTimeline());
    QVERIFY(!model->hasToleranceSettings());
    // 127 has the seven lowest bits set, one for each weekday, so this group applies on the
    // Tuesday as well.
    const auto workdays = group(127);
    // The group's day matches now, but type 0 is not mandatory and a tolerance of -1 counts as not
    // set, so both answers stay false.
    timeline(workdays, 0, -1);
    QVERIFY(!model->hasMandatoryTimeline());
    QVERIFY(!model->hasToleranceSettings());
    // A second timeline in the same group is enough to turn both answers; the first one beside it
    // does not block them.
    timeline(workdays, 1, 10);
    QVERIFY(model->hasMandatoryTimeline());
    QVERIFY(model->hasToleranceSettings());
}

QTEST_MAIN(UserActivitiesModelTest)
#include "tst_UserActivitiesModel.moc"
