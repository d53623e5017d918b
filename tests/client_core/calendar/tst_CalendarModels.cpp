// The month grid and the company calendar models over a real company
// calendar: the grid's dates and weeks, the kind of each day with its
// exceptions and holidays, the change signals, the titles of the editor and
// the profile preview's colours.
#include "CalendarFixture.h"

#include "calendar/CalendarModelBase.h"
#include "calendar/CompanyCalendarModel.h"
#include "calendar/PreviewCompanyCalendarModel.h"

#include "sarvik/db/WorktimeProfile.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <stdexcept>

using namespace sarvik;
using calendartest::CalendarFixture;
using calendartest::Year2028;
using client::CalendarModelBase;
using client::CompanyCalendarModel;
using client::PreviewCompanyCalendarModel;
using db::WeekdayType;

namespace {

using MakeModel = std::function<std::unique_ptr<CalendarModelBase>(CalendarFixture&)>;

constexpr WeekdayType Mon = WeekdayType::Monday;
constexpr WeekdayType Sun = WeekdayType::Sunday;
constexpr WeekdayType Holiday = calendartest::Holiday;
constexpr WeekdayType Bridge = calendartest::Bridge;
constexpr WeekdayType Unknown = calendartest::Unknown;
using calendartest::date;

// Turns the days into plain numbers, which QCOMPARE can print when two lists differ.
QList<int> values(const QList<WeekdayType>& days)
{
    QList<int> out;
    for (WeekdayType day : days)
        out << int(day);
    return out;
}

// A date outside the displayed grid has no index. The text returned for it is a valid variant, so
// it cannot be mistaken for an empty answer from the model.
QVariant cell(const CalendarModelBase& model, const QDate& day, int role)
{
    const QModelIndex index = model.getIndexFromDate(day);
    return index.isValid() ? model.data(index, role) : QVariant(QStringLiteral("not shown"));
}

} // namespace

// QTest needs a registered metatype to keep the factory in a data column. The macro has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(MakeModel)

class CalendarModelsTest : public QObject
{
    Q_OBJECT

private slots:
    void passesModelTester_data();
    void passesModelTester();
    void gridDates_data();
    void gridDates();
    void headerRowFollowsFirstDay();
    void flagsOnlyInRange();
    void kindsOfDaysOf2028_data();
    void kindsOfDaysOf2028();
    void dateLimits();
    void changeSignals();
    void settingsOutOfRangeStartOnMonday();
    void companyTitles_data();
    void companyTitles();
    void companyModelNeedsManager();
    void previewPeriods();
    void previewColours_data();
    void previewColours();
    void previewAnnouncements();
};

void CalendarModelsTest::passesModelTester_data()
{
    QTest::addColumn<MakeModel>("make");
    // The row stores a factory and not a model, because the settings belong to a fixture that
    // exists only while the test itself runs. The explicit MakeModel is needed since a lambda's
    // own type is not the column's type.
    QTest::newRow("month grid") << MakeModel(
        [](CalendarFixture& f) { return std::make_unique<CalendarModelBase>(f.settings); });
    QTest::newRow("company calendar") << MakeModel(
        [](CalendarFixture& f) { return std::make_unique<CompanyCalendarModel>(f.manager, f.settings); });
    QTest::newRow("profile preview") << MakeModel([](CalendarFixture& f) {
        // The concrete type is kept until the profile is set, as that method is not used through
        // the base. The function wrapper then converts the returned pointer to the base type.
        auto model = std::make_unique<PreviewCompanyCalendarModel>(f.settings);
        auto profile = f.make<db::WorktimeProfile>();
        profile->setWorkdaySettings(db::WorktimeProfileWorkdaySettings::Periodic);
        model->setWorktimeProfileData(profile, date("2028-01-01"), QDate(), 0);
        return model;
    });
}

// Every change the models offer, watched by Qt's own model checks.
void CalendarModelsTest::passesModelTester()
{
    QFETCH(MakeModel, make);
    // Declared before the model so that it is destroyed after it; the tester below goes first of
    // all.
    Year2028 f;
    const auto model = make(f);
    // Attached before the changes so that it follows the signals of each one. In this mode a
    // violated rule counts as a failure of the running test.
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    model->refreshCalendar(Mon, f.workdays, f.exceptionSet(), f.holidays);
    model->gotoMonth(date("2028-02-10"));
    model->nextMonth();
    model->prevMonth();
    // A range over the turn of the year, so that the tester also sees limits that are not a whole
    // month.
    model->setDateLimits(date("2028-12-20"), date("2029-01-20"));
    model->setFirstDayOfWeek(Sun);
    model->setWorkdays({Mon});
    model->clear();
    // Reads the header row and the date cells once more after clear, when exceptions and holidays
    // are gone.
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            for (int role : {int(Qt::DisplayRole), int(Qt::BackgroundRole), int(CalendarModelBase::WeekdayTypeRole)})
                model->data(model->index(row, column), role);
        }
    }
}

void CalendarModelsTest::gridDates_data()
{
    QTest::addColumn<QDate>("month");
    QTest::addColumn<int>("firstDay");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QDate>("expected");
    // Row 0 holds the weekday names, so dates begin in row 1. 1 December 2026 is a Tuesday, which
    // leaves one leading cell for 30 November.
    QTest::newRow("Dec 2026 Monday first, first cell") << date("2026-12-10") << 1 << 1 << 0 << date("2026-11-30");
    QTest::newRow("Dec 2026 Monday first, the 1st") << date("2026-12-10") << 1 << 1 << 1 << date("2026-12-01");
    // Row 3, column 2 is 2 * 7 + 2 = 16 days after the first cell: 30 November plus 16 is 16
    // December.
    QTest::newRow("Dec 2026 Monday first, the 16th") << date("2026-12-10") << 1 << 3 << 2 << date("2026-12-16");
    // Six rows of seven make 42 cells, so the last is 41 days after 30 November.
    QTest::newRow("Dec 2026 Monday first, last cell") << date("2026-12-10") << 1 << 6 << 6 << date("2027-01-10");
    // In the setting 7 means Sunday, which moves the first cell back by one day.
    QTest::newRow("Dec 2026 Sunday first") << date("2026-12-10") << 7 << 1 << 0 << date("2026-11-29");
    // 1 March 2026 is a Sunday, the last column of a week starting on Monday. The grid then begins
    // on 23 February, and the 31st, 36 days later, falls into row 6.
    QTest::newRow("Mar 2026 uses the sixth row") << date("2026-03-01") << 1 << 6 << 1 << date("2026-03-31");
    QTest::newRow("Feb 2028 leap day") << date("2028-02-01") << 1 << 5 << 1 << date("2028-02-29");
    QTest::newRow("Feb 2028 Sunday first") << date("2028-02-01") << 7 << 1 << 0 << date("2028-01-30");
    // The 1st is a Monday and takes the first cell; no row of the previous month is put before it.
    QTest::newRow("month starting on the first day") << date("2027-02-01") << 1 << 1 << 0 << date("2027-02-01");
}

// The cell's date and back: getIndexFromDate inverts getDateByIndex.
void CalendarModelsTest::gridDates()
{
    QFETCH(QDate, month);
    QFETCH(int, firstDay);
    QFETCH(int, row);
    QFETCH(int, column);
    CalendarFixture f;
    // Goes in before the model is constructed from these settings.
    f.settings->values[db::SettingsDataKey::FirstDayOfWeek] = firstDay;
    CalendarModelBase model(f.settings);
    model.gotoMonth(month);
    const QModelIndex index = model.index(row, column);
    QTEST(model.getDateByIndex(index), "expected");
    QCOMPARE(model.getIndexFromDate(model.getDateByIndex(index)), index);
    QCOMPARE(model.data(index, Qt::DisplayRole).toInt(), model.getDateByIndex(index).day());
    // The days just outside both corners of the grid have no index, so the inverse does not wrap
    // into a neighbouring cell.
    QVERIFY(!model.getIndexFromDate(model.getDateByIndex(model.index(6, 6)).addDays(1)).isValid());
    QVERIFY(!model.getIndexFromDate(model.getDateByIndex(model.index(1, 0)).addDays(-1)).isValid());
}

void CalendarModelsTest::headerRowFollowsFirstDay()
{
    CalendarFixture f;
    f.settings->values[db::SettingsDataKey::FirstDayOfWeek] = 7;
    CalendarModelBase model(f.settings);
    QStringList names;
    QList<int> days;
    for (int column = 0; column < 7; ++column) {
        names << model.data(model.index(0, column)).toString();
        days << model.data(model.index(0, column), CalendarModelBase::WeekdayTypeRole).toInt();
    }
    QCOMPARE(names, QStringList({"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"}));
    // The setting counts weekdays from 1 to 7, while this role gives bits: 7 becomes 64 in the
    // first column, followed by 1 to 32.
    QCOMPARE(days, QList<int>({64, 1, 2, 4, 8, 16, 32}));
    // A header cell names a weekday but is no date, so the workday role is left empty.
    QVERIFY(!model.data(model.index(0, 0), CalendarModelBase::IsWorkdayRole).isValid());
    // A holiday is a day kind but not a weekday a week can begin with. The refused call must leave
    // the old first day in place, which the next line checks.
    QVERIFY_EXCEPTION_THROWN(model.setFirstDayOfWeek(Holiday), std::invalid_argument);
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("Su"));
}

void CalendarModelsTest::flagsOnlyInRange()
{
    CalendarFixture f;
    CalendarModelBase model(f.settings);
    model.gotoMonth(date("2026-12-16"));
    // 30 November is shown in the grid but lies outside the month, so it can be neither selected
    // nor used.
    QCOMPARE(model.flags(model.getIndexFromDate(date("2026-11-30"))), Qt::NoItemFlags);
    // 33 is Qt::ItemIsSelectable, 1, plus Qt::ItemIsEnabled, 32. The first and the last day of the
    // month both belong to the range.
    QCOMPARE(int(model.flags(model.getIndexFromDate(date("2026-12-01")))), 33);
    QCOMPARE(int(model.flags(model.getIndexFromDate(date("2026-12-31")))), 33);
    QCOMPARE(model.flags(model.index(0, 3)), Qt::NoItemFlags);
    // Rows run from 0 to 6, so row 7 gives an invalid index and data answers with an empty
    // variant.
    QVERIFY(!model.data(model.index(7, 0)).isValid());
    QCOMPARE(model.data(model.getIndexFromDate(date("2026-11-30")), Qt::ForegroundRole).value<QColor>(),
             QColor(Qt::gray));
    // Days in range set no text colour, leaving the choice to the view.
    QVERIFY(!model.data(model.getIndexFromDate(date("2026-12-01")), Qt::ForegroundRole).isValid());
}

void CalendarModelsTest::kindsOfDaysOf2028_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("workday");
    QTest::addColumn<bool>("exception");
    QTest::addColumn<bool>("holiday");
    QTest::newRow("plain Wednesday") << date("2028-03-08") << 4 << true << false << false;
    QTest::newRow("plain Sunday") << date("2028-03-05") << 64 << false << false << false;
    // The workday column follows the resulting kind, not the date's own weekday: this Saturday is
    // worked, while Christmas on a Monday is not.
    QTest::newRow("Saturday worked as Monday") << date("2028-03-04") << 1 << true << true << false;
    QTest::newRow("leap day as bridge day") << date("2028-02-29") << int(Bridge) << true << true << false;
    QTest::newRow("Christmas on a Monday") << date("2028-12-25") << int(Holiday) << false << false << true;
    // The two marks are independent. The exception decides the kind, yet the date is still
    // reported as a recurring holiday.
    QTest::newRow("Christmas 2027 worked as Monday") << date("2027-12-25") << 1 << true << true << true;
    QTest::newRow("holiday without day type") << date("2028-05-01") << 1 << true << false << true;
    // The date is a Friday and would be worked without the exception. The undefined kind is not
    // among the workdays, so it becomes free.
    QTest::newRow("custom day nobody defines") << date("2028-06-09") << int(Unknown) << false << true << false;
    QTest::newRow("two exceptions: the first") << date("2028-10-14") << 1 << true << true << false;
    QTest::newRow("two exceptions the other way") << date("2028-10-21") << 2 << true << true << false;
}

void CalendarModelsTest::kindsOfDaysOf2028()
{
    QFETCH(QDate, day);
    QFETCH(bool, workday);
    Year2028 f;
    CalendarModelBase model(f.settings);
    model.refreshCalendar(Mon, f.workdays, f.exceptionSet(), f.holidays);
    // The day has to be in the displayed month, or cell would return its marker text.
    model.gotoMonth(day);
    QTEST(cell(model, day, CalendarModelBase::WeekdayTypeRole).toInt(), "kind");
    QCOMPARE(cell(model, day, CalendarModelBase::IsWorkdayRole).toBool(), workday);
    QTEST(cell(model, day, CalendarModelBase::HasExceptionRole).toBool(), "exception");
    QTEST(cell(model, day, CalendarModelBase::IsRecurringHolidayRole).toBool(), "holiday");
    // The background repeats the workday decision, white for worked days and a light grey for the
    // others, so colour and role cannot drift apart unnoticed.
    QCOMPARE(cell(model, day, Qt::BackgroundRole).value<QColor>(),
             workday ? QColor(255, 255, 255) : QColor(241, 245, 247));
    QCOMPARE(cell(model, day, CalendarModelBase::IsDisplayedDateRole).toBool(), true);
    QCOMPARE(cell(model, day, CalendarModelBase::InRangeRole).toBool(), true);
}

void CalendarModelsTest::dateLimits()
{
    CalendarFixture f;
    CalendarModelBase model(f.settings);
    QSignalSpy months(&model, &CalendarModelBase::signalMonthChanged);
    // From 1 December to 6 January is 37 days, which is accepted; 7 January would make 38 and
    // throws below. Setting limits also moves the displayed date to the start.
    model.setDateLimits(date("2026-12-01"), date("2027-01-06"));
    QCOMPARE(model.getEndDate(), date("2027-01-06"));
    QCOMPARE(model.getDisplayedDate(), date("2026-12-01"));
    QVERIFY_EXCEPTION_THROWN(model.setDateLimits(date("2026-12-01"), date("2027-01-07")), std::runtime_error);
    // A refused range leaves both limits as they were and sends no month signal.
    QCOMPARE(model.getStartDate(), date("2026-12-01"));
    QCOMPARE(model.getEndDate(), date("2027-01-06"));
    QCOMPARE(months.count(), 1);
    // An invalid date is ignored without a signal.
    model.gotoMonth(QDate());
    QCOMPARE(months.count(), 1);
    // Moving on drops the custom range: the limits become the whole of January, though the old end
    // was the 6th.
    model.nextMonth();
    QCOMPARE(model.getStartDate(), date("2027-01-01"));
    QCOMPARE(model.getEndDate(), date("2027-01-31"));
    QCOMPARE(months.count(), 2);
}

// A setter announces its change once; refreshCalendar folds them into one reset.
void CalendarModelsTest::changeSignals()
{
    Year2028 f;
    CalendarModelBase model(f.settings);
    QSignalSpy changed(&model, &CalendarModelBase::dataChanged);
    QSignalSpy resets(&model, &CalendarModelBase::modelReset);
    model.refreshCalendar(Mon, f.workdays, f.exceptionSet(), f.holidays);
    // The combined call must not send the setters' own signals besides the reset, or views would
    // do the same work several times.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(resets.count(), 1);
    // Each lambda has a type of its own, so they are wrapped to give the list a single element
    // type. The order matters for the end of the test: the workdays set here are still expected
    // after clear.
    for (const auto& change : {std::function<void()>([&] { model.setWorkdays({Mon}); }),
                               std::function<void()>([&] { model.setCalendarExceptions({}); }),
                               std::function<void()>([&] { model.setRecurringHolidays({}); })}) {
        changed.clear();
        change();
        QCOMPARE(changed.count(), 1);
        // The announced area is the full grid from the first header cell to the last date,
        // whichever setter was called.
        QCOMPARE(changed.first().at(0).toModelIndex(), model.index(0, 0));
        QCOMPARE(changed.first().at(1).toModelIndex(), model.index(6, 6));
    }
    changed.clear();
    model.clear();
    // Clear sends two signals and leaves the workdays alone: Monday, set in the loop above, is
    // still the whole list.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(values(model.getWorkdays()), QList<int>({1}));
}

void CalendarModelsTest::settingsOutOfRangeStartOnMonday()
{
    CalendarFixture f;
    // Weekdays go from 1 to 7, so 9 falls back to Monday instead of throwing as the setter does
    // for a wrong day.
    f.settings->values[db::SettingsDataKey::FirstDayOfWeek] = 9;
    f.settings->values[db::SettingsDataKey::WorkingDays] = 159;
    CalendarModelBase model(f.settings);
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("Mo"));
    // 159 is 31 + 128: Monday to Friday and the first custom day, listed in rising order.
    QCOMPARE(values(model.getWorkdays()), QList<int>({1, 2, 4, 8, 16, 128}));
}

void CalendarModelsTest::companyTitles_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<bool>("titled");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain date") << date("2028-03-08") << false << QString() << QString();
    // The swapdate icon goes with an exception that turns the date into another weekday; day-type
    // is used for the other special dates.
    QTest::newRow("moved to Monday") << date("2028-03-04") << true << "swapdate"
                                     << "Mon";
    QTest::newRow("bridge day") << date("2028-02-29") << true << "day-type"
                                << "Bri";
    QTest::newRow("Christmas") << date("2028-12-25") << true << "day-type"
                               << "Hol";
    // Holiday and exception meet on this date, and the one title comes from the exception.
    QTest::newRow("Christmas 2027 worked") << date("2027-12-25") << true << "swapdate"
                                           << "Mon";
    // With no day type to name, the title shows the weekday the date falls on.
    QTest::newRow("holiday without day type") << date("2028-05-01") << true << "day-type"
                                              << "Mon";
    // Nothing defines a name for this kind, so the text is empty, but the title with its icon is
    // still sent.
    QTest::newRow("custom day nobody defines") << date("2028-06-09") << true << "day-type" << QString();
}

// Each special date gets one title whose icon the calendar pictures hold;
// every other date loses its title.
void CalendarModelsTest::companyTitles()
{
    QFETCH(QDate, day);
    QFETCH(bool, titled);
    Year2028 f;
    CompanyCalendarModel model(f.manager, f.settings);
    model.refreshCalendar(Mon, f.workdays, f.exceptionSet(), f.holidays);
    model.gotoMonth(day);
    // The spies start after the model has been filled and moved, so they count just the signals
    // caused by the reads below.
    QSignalSpy titles(&model, &CalendarModelBase::setItemTitle);
    QSignalSpy removed(&model, &CalendarModelBase::removeTitle);
    const QModelIndex index = model.getIndexFromDate(day);
    // Reading these roles must not touch titles. The signals are a side effect of the display
    // role, read after this loop.
    for (int role : {int(Qt::BackgroundRole), int(CalendarModelBase::WeekdayTypeRole), int(Qt::ToolTipRole)})
        model.data(index, role);
    QCOMPARE(titles.count() + removed.count(), 0);
    QCOMPARE(model.data(index).toInt(), day.day());
    QCOMPARE(titles.count(), titled ? 1 : 0);
    QCOMPARE(removed.count(), titled ? 0 : 1);
    // A plain date has sent a removal and no title, so there is no first entry to inspect.
    if (!titled)
        return;
    QCOMPARE(titles.first().at(0).toModelIndex(), index);
    QTEST(titles.first().at(1).toString(), "icon");
    QTEST(titles.first().at(2).toString(), "text");
    // The model sends an icon name without a path. Loading the picture shows that the name matches
    // a bundled resource, since an unknown one gives a null image.
    const QString picture = QStringLiteral(":/images/calendar_icons/%1.png").arg(titles.first().at(1).toString());
    QVERIFY2(!QImage(picture).isNull(), qPrintable(picture));
}

void CalendarModelsTest::companyModelNeedsManager()
{
    CalendarFixture f;
    // Unlike the month grid, this model cannot be built from settings alone and refuses a null
    // manager in its constructor.
    QVERIFY_EXCEPTION_THROWN(CompanyCalendarModel(nullptr, f.settings), std::invalid_argument);
}

void CalendarModelsTest::previewPeriods()
{
    CalendarFixture f;
    PreviewCompanyCalendarModel model(f.settings);
    auto a = f.make<db::WorktimeProfile>();
    a->setName(QStringLiteral("Early <A>"));
    auto b = f.make<db::WorktimeProfile>();
    b->setName(QStringLiteral("Late"));
    // The periods overlap from 15 to 31 January, and the second has no end. The profile added
    // first wins there, so the 20th gives the first name; its end date is included, and the second
    // takes over on 1 February.
    model.addWorktimeProfileData(a, date("2026-01-01"), date("2026-01-31"), 0);
    model.addWorktimeProfileData(b, date("2026-01-15"), QDate(), 0);
    QSignalSpy details(&model, &CalendarModelBase::setItemDetails);
    // The spy is cleared after the month change, so just the one read is counted. If it sends no
    // details or several, the count is returned as text and shows up in the failed comparison.
    const auto profileOn = [&](const char* day) {
        model.gotoMonth(date(day));
        details.clear();
        model.data(model.getIndexFromDate(date(day)));
        return details.count() == 1 ? details.first().at(1).toString()
                                    : QStringLiteral("%1 details").arg(details.count());
    };
    QCOMPARE(profileOn("2026-01-20"), QStringLiteral("Early <A>"));
    QCOMPARE(profileOn("2026-01-31"), QStringLiteral("Early <A>"));
    QCOMPARE(profileOn("2026-02-01"), QStringLiteral("Late"));
    // Before both periods details are still sent once, with an empty text.
    QCOMPARE(profileOn("2025-12-31"), QString());
}

void CalendarModelsTest::previewColours_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("periodWorkdays");
    QTest::addColumn<int>("periodRestdays");
    QTest::addColumn<int>("periodicIndex");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("colour");
    const QDate first = date("2026-01-01");
    QTest::newRow("periodic 2+1, day 1") << 2 << 2 << 1 << 0 << first << "work";
    QTest::newRow("periodic 2+1, day 2") << 2 << 2 << 1 << 0 << first.addDays(1) << "work";
    // The cycle has 2 + 1 = 3 days counted from the start of the period. Offset 2 is the rest day,
    // and offset 3 begins the cycle again with a workday.
    QTest::newRow("periodic 2+1, day 3") << 2 << 2 << 1 << 0 << first.addDays(2) << "rest";
    QTest::newRow("periodic 2+1, day 4") << 2 << 2 << 1 << 0 << first.addDays(3) << "work";
    // The index is added to the offset: 0 + 2 = 2, so the period opens on the rest day.
    QTest::newRow("periodic 2+1 shifted by 2") << 2 << 2 << 1 << 2 << first << "rest";
    // A cycle of length zero has no position to compute, so the day keeps the normal calendar
    // colour.
    QTest::newRow("periodic without days") << 2 << 0 << 0 << 0 << first << "base";
    // The mask set in the test is 1 + 2 + 4 + 8, Monday to Thursday. Monday is therefore worked
    // and Friday free, whereas the company days further down make the same Friday a workday.
    QTest::newRow("own mask, Monday") << 1 << 0 << 0 << 0 << date("2026-01-05") << "work";
    QTest::newRow("own mask, Friday") << 1 << 0 << 0 << 0 << date("2026-01-09") << "rest";
    QTest::newRow("company days, Friday") << 0 << 0 << 0 << 0 << date("2026-01-09") << "work";
    QTest::newRow("company days, Saturday") << 0 << 0 << 0 << 0 << date("2026-01-10") << "rest";
    // This setting colours even a Saturday as worked, and the next one leaves the day uncoloured.
    QTest::newRow("setting 3") << 3 << 0 << 0 << 0 << date("2026-01-10") << "work";
    QTest::newRow("setting 4") << 4 << 0 << 0 << 0 << date("2026-01-10") << "base";
    // The period begins a day later, so the profile has no say yet, although its setting would
    // colour every day inside it as work.
    QTest::newRow("before the period") << 3 << 0 << 0 << 0 << date("2025-12-31") << "base";
}

void CalendarModelsTest::previewColours()
{
    QFETCH(int, setting);
    QFETCH(int, periodWorkdays);
    QFETCH(int, periodRestdays);
    QFETCH(int, periodicIndex);
    QFETCH(QDate, day);
    QFETCH(QString, colour);
    CalendarFixture f;
    PreviewCompanyCalendarModel model(f.settings);
    // A plain grid on the same settings and month supplies the expected colour for the rows marked
    // base, so those rows depend on no fixed colour value.
    CalendarModelBase base(f.settings);
    auto profile = f.make<db::WorktimeProfile>();
    profile->setWorkdaySettings(db::WorktimeProfileWorkdaySettings(setting));
    profile->setWorkdayMask(1 | 2 | 4 | 8);
    profile->setPeriodWorkdays(periodWorkdays);
    profile->setPeriodRestdays(periodRestdays);
    model.setWorktimeProfileData(profile, date("2026-01-01"), QDate(), periodicIndex);
    model.gotoMonth(day);
    base.gotoMonth(day);
    const QColor expected = colour == "work" ? PreviewCompanyCalendarModel::colorProfileWorkDay
        : colour == "rest"                   ? PreviewCompanyCalendarModel::colorProfileRestDay
                           : base.data(base.getIndexFromDate(day), Qt::BackgroundRole).value<QColor>();
    QCOMPARE(model.data(model.getIndexFromDate(day), Qt::BackgroundRole).value<QColor>(), expected);
}

void CalendarModelsTest::previewAnnouncements()
{
    CalendarFixture f;
    PreviewCompanyCalendarModel model(f.settings);
    QSignalSpy changed(&model, &CalendarModelBase::dataChanged);
    model.addWorktimeProfileData(f.make<db::WorktimeProfile>(), date("2026-01-01"), QDate(), 0);
    model.clearWorktimeProfileData();
    // Adding and clearing periods is silent, while setting one announces the whole grid once.
    QCOMPARE(changed.count(), 0);
    model.setWorktimeProfileData(f.make<db::WorktimeProfile>(), date("2026-01-01"), QDate(), 0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(1).toModelIndex(), model.index(6, 6));
    QSignalSpy titles(&model, &CalendarModelBase::setItemTitle);
    QSignalSpy removed(&model, &CalendarModelBase::removeTitle);
    // A header cell is no date, so reading its text sends neither a title nor a removal.
    model.data(model.index(0, 2));
    QCOMPARE(titles.count() + removed.count(), 0);
}

QTEST_MAIN(CalendarModelsTest)
#include "tst_CalendarModels.moc"
