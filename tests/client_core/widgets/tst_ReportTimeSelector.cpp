// The report period selector on its own: the lists each mode builds, the
// periods its entries and editors stand for, the corrections of a period
// that is too long or ends before it starts, and a saved period restored.
#include "widgets/ReportTimeSelector.h"

#include "sarvik/common/dto/RelativeInterval.h"
#include "sarvik/db/SavedFilterFilter_DateSelection.h"

#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

using sarvik::client::ReportTimeSelector;
using sarvik::common::DateFilterRegion;
using sarvik::common::RelativeDateFilters;
using sarvik::common::RelativeInterval;
using sarvik::common::RelativeIntervals;
using Selection = sarvik::db::SavedFilterFilter_DateSelection;

namespace {

QDate today()
{
    return QDate::currentDate();
}

QDate firstOfMonth(const QDate& date)
{
    return QDate(date.year(), date.month(), 1);
}

// Goes to the first of the next month and one day back, so the month's length takes care of
// itself: 10 February 2024 gives 1 February, 1 March and then 29 February.
QDate lastOfMonth(const QDate& date)
{
    return firstOfMonth(date).addMonths(1).addDays(-1);
}

// A selector with a fixed reference of 10 March 2020, which decides where the list of months and
// years ends. The newest entries follow today's date instead, so the expected values have to be
// computed from both. It has no parent and belongs to the caller.
std::unique_ptr<ReportTimeSelector> selector(RelativeDateFilters mode, bool relative = true,
                                             DateFilterRegion region = DateFilterRegion::PastOnly)
{
    return std::make_unique<ReportTimeSelector>(QDateTime(QDate(2020, 3, 10), QTime(12, 0)), mode, region, std::nullopt,
                                                std::nullopt, nullptr, relative);
}

// Child widgets are found by object name, here and in edit(). A renamed child gives a null
// pointer, which the tests use without checking.
QComboBox* box(ReportTimeSelector& s)
{
    return s.findChild<QComboBox*>(QStringLiteral("relativeSelectorComboBox"));
}

QDateEdit* edit(ReportTimeSelector& s, const char* name)
{
    return s.findChild<QDateEdit*>(QString::fromLatin1(name));
}

// Finds the first entry that holds this value, or -1. The list mixes int for relative intervals
// with QDate for months and years, so the type is compared first and QVariant's conversions cannot
// match one kind with the other.
int entryOf(ReportTimeSelector& s, const QVariant& data)
{
    for (int i = 0; i < box(s)->count(); ++i) {
        if (box(s)->itemData(i).userType() == data.userType() && box(s)->itemData(i) == data)
            return i;
    }
    return -1;
}

} // namespace

class tst_ReportTimeSelector : public QObject
{
    Q_OBJECT

private slots:
    void theListsOfEachMode();
    void entriesStandForTheirPeriods_data();
    void entriesStandForTheirPeriods();
    void aRefusedPeriodPullsTheOtherEnd_data();
    void aRefusedPeriodPullsTheOtherEnd();
    void aSavedPeriodComesBack_data();
    void aSavedPeriodComesBack();
    void monthOnlyOffTurnsTimesOn();
};

void tst_ReportTimeSelector::theListsOfEachMode()
{
    // Daily: one day, yesterday, and without relative intervals no entries.
    auto daily = selector(RelativeDateFilters::Daily, false);
    QCOMPARE(box(*daily)->count(), 0);
    // With no entry to choose, the period comes from the editors, and those start out on yesterday
    // for both ends.
    daily->selectSpecific();
    QCOMPARE(daily->startDate(), today().addDays(-1));
    QCOMPARE(daily->endDate(), today().addDays(-1));
    // Monthly into the future: six months ahead back to the reference's
    // month before; the current month is current, the editors hold it.
    auto monthly = selector(RelativeDateFilters::Monthly, false, DateFilterRegion::IncludeFuture);
    const QDate ahead = today().addMonths(6);
    // A month's entry carries its 15th and a year's entry its 1 January. That keeps the two apart
    // in a mixed list, where January and its whole year would otherwise hold the same date.
    QCOMPARE(box(*monthly)->itemData(0).toDate(), QDate(ahead.year(), ahead.month(), 15));
    // The list runs from newest to oldest, so the last entry is the month before the reference:
    // February 2020 for 10 March 2020.
    QCOMPARE(box(*monthly)->itemData(box(*monthly)->count() - 1).toDate(), QDate(2020, 2, 15));
    QCOMPARE(box(*monthly)->currentData().toDate(), QDate(today().year(), today().month(), 15));
    QCOMPARE(edit(*monthly, "startDate")->date(), firstOfMonth(today()));
    QCOMPARE(edit(*monthly, "endDate")->date(), lastOfMonth(today()));
    // Relative intervals come first, then years newest first, then months.
    auto both = selector(RelativeDateFilters::MonthlyAndYearly);
    // The same call gives the number of relative entries, so the index behind them,
    // intervals.size(), is that of the first year whatever their count.
    const auto intervals =
        RelativeInterval::getRelativeFilters(RelativeDateFilters::MonthlyAndYearly, DateFilterRegion::PastOnly);
    QVERIFY(!intervals.isEmpty());
    QCOMPARE(box(*both)->itemData(0).toInt(), int(intervals.first()));
    QCOMPARE(box(*both)->itemData(intervals.size()).toDate(), QDate(today().year(), 1, 1));
    // Whole months and years, whatever the day of the reference and of today.
    for (const auto mode : {RelativeDateFilters::Monthly, RelativeDateFilters::Yearly}) {
        // The 31st is the awkward day: a month back from 31 March there is no 31 February. The
        // list must still end with February 2020, and the yearly one with 2019.
        ReportTimeSelector late(QDateTime(QDate(2020, 3, 31), QTime(12, 0)), mode, DateFilterRegion::PastOnly,
                                std::nullopt, std::nullopt, nullptr, false);
        const QDate oldest = box(late)->itemData(box(late)->count() - 1).toDate();
        QCOMPARE(oldest, mode == RelativeDateFilters::Monthly ? QDate(2020, 2, 15) : QDate(2019, 1, 1));
    }
    // An invalid reference counts from 2017.
    ReportTimeSelector fixed(QDateTime(), RelativeDateFilters::Yearly, DateFilterRegion::PastOnly, std::nullopt,
                             std::nullopt, nullptr, false);
    // The list goes one year further back than the year it counts from, so 2017 makes 2016 the
    // oldest entry.
    QCOMPARE(box(fixed)->itemData(box(fixed)->count() - 1).toDate(), QDate(2016, 1, 1));
}

// Each row names an entry by its data, not its index, because the length of the lists depends on
// today's date.
void tst_ReportTimeSelector::entriesStandForTheirPeriods_data()
{
    QTest::addColumn<RelativeDateFilters>("mode");
    QTest::addColumn<QVariant>("entry");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<bool>("relative");
    const QDate lastYear(today().year() - 1, 1, 1);
    // Year and month are both taken from the shifted date, so in January this is November of the
    // year before.
    const QDate month(today().addMonths(-2).year(), today().addMonths(-2).month(), 15);
    QTest::newRow("a year") << RelativeDateFilters::Yearly << QVariant(lastYear) << lastYear
                            << QDate(lastYear.year(), 12, 31) << false;
    // The same year entry in the mixed list has to stand for twelve months, not for the January
    // its date lies in.
    QTest::newRow("a year among months") << RelativeDateFilters::MonthlyAndYearly << QVariant(lastYear) << lastYear
                                         << QDate(lastYear.year(), 12, 31) << false;
    QTest::newRow("a month") << RelativeDateFilters::MonthlyAndYearly << QVariant(month) << firstOfMonth(month)
                             << lastOfMonth(month) << false;
    // The expected dates come from RelativeInterval itself. The row checks that the selector
    // passes them on, not what "last month" means.
    const RelativeInterval last(RelativeIntervals::LastMonth);
    QTest::newRow("a relative interval") << RelativeDateFilters::Monthly << QVariant(last.toInt())
                                         << last.getRelativeStartDate() << last.getRelativeEndDate() << true;
}

void tst_ReportTimeSelector::entriesStandForTheirPeriods()
{
    QFETCH(RelativeDateFilters, mode);
    QFETCH(QVariant, entry);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(bool, relative);
    auto s = selector(mode);
    const int index = entryOf(*s, entry);
    // Stops here when the entry is missing, since setCurrentIndex(-1) would clear the selection
    // and the checks below would fail for a less obvious reason.
    QVERIFY(index >= 0);
    QSignalSpy changes(s.get(), &ReportTimeSelector::change);
    box(*s)->setCurrentIndex(index);
    // Choosing an entry sets both ends of the period but must announce it only once, so a listener
    // does not work on a half-changed period.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(s->startDate(), start);
    QCOMPARE(s->endDate(), end);
    QCOMPARE(s->isRelative(), relative);
}

// The columns are the range limit in days, which editor is typed into, the date typed, and the
// period that must result. The date just typed always stands; the other end gives way.
void tst_ReportTimeSelector::aRefusedPeriodPullsTheOtherEnd_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("editStart"); // else the end is typed
    QTest::addColumn<QDate>("typed");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    // The end the editors hold for January 2024, which the test selects before typing. In the last
    // row it must stay untouched.
    const QDate last(2024, 1, 31);
    QTest::newRow("an end before the start moves the start onto it")
        << 0 << false << QDate(2023, 12, 20) << QDate(2023, 12, 20) << QDate(2023, 12, 20);
    QTest::newRow("a start after the end moves the end onto it")
        << 0 << true << QDate(2024, 2, 10) << QDate(2024, 2, 10) << QDate(2024, 2, 10);
    // 1 September to 31 January is far more than 90 days, so the end becomes 1 September + 90
    // days: 30 November.
    QTest::newRow("too long from a new start: the end follows by the limit")
        << 90 << true << QDate(2023, 9, 1) << QDate(2023, 9, 1) << QDate(2023, 11, 30);
    // 1 December to 31 January is 61 days, below the limit of 90.
    QTest::newRow("within the limit: as typed") << 90 << true << QDate(2023, 12, 1) << QDate(2023, 12, 1) << last;
}

void tst_ReportTimeSelector::aRefusedPeriodPullsTheOtherEnd()
{
    QFETCH(int, limit);
    QFETCH(bool, editStart);
    QFETCH(QDate, typed);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    auto s = selector(RelativeDateFilters::Monthly);
    s->setRangeLimit(limit);
    // Any day of the month will do: the 10th puts the editors on January 2024. selectSpecific()
    // then makes them, not the list, decide the period.
    s->setSpecificDate(QDate(2024, 1, 10));
    s->selectSpecific();
    // Made after the set-up, so that only changes caused by the typed date are counted.
    QSignalSpy changes(s.get(), &ReportTimeSelector::change);
    edit(*s, editStart ? "startDate" : "endDate")->setDate(typed);
    QCOMPARE(s->startDate(), start);
    QCOMPARE(s->endDate(), end);
    // At least one, not exactly one: correcting the other end changes a second editor, which may
    // be announced as well.
    QVERIFY(changes.count() >= 1);
    // The corrected period must also be the one saved, not the dates as they stood before the
    // correction.
    const auto saved = s->toFilter();
    QCOMPARE(*saved.getSelectedDateFrom(), start);
    QCOMPARE(*saved.getSelectedDateTo(), end);
}

void tst_ReportTimeSelector::aSavedPeriodComesBack_data()
{
    QTest::addColumn<int>("relative");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("specific");
    QTest::addColumn<QVariant>("current");
    // addMonths() stops at the month's last day: 31 May gives the end of February. February has no
    // 31st, so the last row is then left out.
    const QDate month = today().addMonths(-3);
    QTest::newRow("a relative interval") << int(RelativeIntervals::LastMonth) << QDate() << QDate() << false
                                         << QVariant(int(RelativeIntervals::LastMonth));
    // A relative selection of 0 goes with fixed dates. The empty QVariant means that the entry
    // shown in the list is not compared.
    QTest::newRow("a specific range") << 0 << QDate(2024, 2, 3) << QDate(2024, 2, 20) << true << QVariant();
    // Unless the month is shorter than today's day of the month.
    if (QDate(month.year(), month.month(), today().day()).isValid())
        QTest::newRow("a whole month is its month's entry") << 0 << firstOfMonth(month) << lastOfMonth(month) << false
                                                            << QVariant(QDate(month.year(), month.month(), 15));
}

void tst_ReportTimeSelector::aSavedPeriodComesBack()
{
    QFETCH(int, relative);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(bool, specific);
    QFETCH(QVariant, current);
    Selection saved(0);
    saved.setRelativeDateSelection(relative);
    // A relative interval is saved without dates, so an invalid date leaves both fields unset.
    if (from.isValid()) {
        saved.setSelectedDateFrom(from);
        saved.setSelectedDateTo(to);
    }
    auto s = selector(RelativeDateFilters::Monthly);
    QSignalSpy changes(s.get(), &ReportTimeSelector::change);
    s->restoreFromFilter(saved);
    // Restoring may set the mode, the list and both editors, yet listeners must hear of it once.
    QCOMPARE(changes.count(), 1);
    // Only an odd range turns on the specific choice. Dates that cover exactly one month come back
    // as that month's entry in the list.
    QCOMPARE(s->findChild<QRadioButton*>(QStringLiteral("specificRadioButton"))->isChecked(), specific);
    if (current.isValid())
        QCOMPARE(box(*s)->currentData(), current);
    if (from.isValid()) {
        QCOMPARE(s->startDate(), from);
        QCOMPARE(s->endDate(), to);
    }
    // Saved again, it reads the same.
    const Selection again = s->toFilter();
    // The fallback of -1 keeps a missing selection from passing for the 0 that the rows with fixed
    // dates expect.
    QCOMPARE(again.getRelativeDateSelection().value_or(-1), relative);
    if (from.isValid()) {
        QCOMPARE(*again.getSelectedDateFrom(), from);
        QCOMPARE(*again.getSelectedDateTo(), to);
    }
}

void tst_ReportTimeSelector::monthOnlyOffTurnsTimesOn()
{
    auto s = selector(RelativeDateFilters::Monthly);
    // Needed because isVisible() is false for every child of a window that was never shown: the
    // check for a visible wrapper would fail, and those for hidden ones would pass without proving
    // anything.
    s->show();
    s->setMonthOnly(true);
    QVERIFY(!s->includeTime());
    QVERIFY(!s->findChild<QWidget*>(QStringLiteral("everyDateWrapper"))->isVisible());
    // Turning it off does not bring back plain dates: the editors with times appear and the ones
    // for dates alone stay hidden.
    s->setMonthOnly(false);
    QVERIFY(s->includeTime());
    QVERIFY(s->findChild<QWidget*>(QStringLiteral("startEndDateTimeWrapper"))->isVisible());
    QVERIFY(!s->findChild<QWidget*>(QStringLiteral("startEndDateWrapper"))->isVisible());
}

QTEST_MAIN(tst_ReportTimeSelector)
#include "tst_ReportTimeSelector.moc"
