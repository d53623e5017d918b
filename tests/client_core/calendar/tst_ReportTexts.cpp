// Texts of worktime reports and calendars: conversions, relative ranges,
// categories, shift detection, day names, activity tooltips and the report
// filter lists.
#include "UserCalendarFixture.h"

#include "calendar/BasicReportsHelper.h"
#include "models/CheckableEntityModel.h"
#include "models/EntityModelItem.h"

#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/ReportColors.h"
#include "sarvik/common/dto/ActivityInterval.h"
#include "sarvik/common/dto/DailyActivityInterval.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/CalendarException.h"
#include "sarvik/db/DayType.h"
#include "sarvik/db/RecurringHoliday.h"
#include "sarvik/db/SavedFilterFilterType.h"
#include "sarvik/db/UserCalendarLocking.h"
#include "sarvik/db/UserCalendarLockingAdminRelation.h"
#include "sarvik/db/UserCalendarLockingUserRelation.h"

#include <QPointer>
#include <QWidget>
#include <QtTest>

#include <stdexcept>

using namespace sarvik;
using client::BasicReportsHelper;
using Category = db::ActivityCategory;

// Checks the texts, dates and lists that BasicReportsHelper produces for reports and calendars.
// Slots ending in _data supply rows to the slot of the same name, which Qt Test then runs once per
// row; the other slots run once. Tests that need entities create their own UserCalendarFixture and
// pass its manager to the helper, so no calendar data is shared between them. Many inputs are enum
// values written as plain numbers, which ties the tests to the numeric codes as well as to the
// wording.
class ReportTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void minutesToString_data();
    void minutesToString();
    void timeRounding_data();
    void timeRounding();
    void relativeRanges();
    void categories_data();
    void categories();
    void dailyIntervalCategories_data();
    void dailyIntervalCategories();
    void violationsModel();
    void reportFilterTypes();
    void shiftDetection();
    void dayNames_data();
    void dayNames();
    void restDayHeading();
    void activityTooltipEscapesNames();
    void lockInfoNamesTheAdministratorFirst();
};

void ReportTextsTest::minutesToString_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("noPlus");
    QTest::addColumn<QString>("text");
    QTest::newRow("positive") << 90 << false << "+01:30";
    // The sign stands before the whole value, so it survives although the hour part is zero.
    QTest::newRow("negative") << -5 << false << "-00:05";
    QTest::newRow("zero") << 0 << false << "00:00";
    QTest::newRow("no plus sign") << 90 << true << "01:30";
    // 6000 minutes are 100 hours: the hour part grows past two digits and does not wrap at 24
    // hours.
    QTest::newRow("hundred hours") << 6000 << false << "+100:00";
}

void ReportTextsTest::minutesToString()
{
    QFETCH(int, minutes);
    QFETCH(bool, noPlus);
    QFETCH(QString, text);
    QCOMPARE(BasicReportsHelper::minutesToString(minutes, noPlus), text);
}

void ReportTextsTest::timeRounding_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QTime>("shown");
    QTest::addColumn<int>("minutes");
    QTest::newRow("below half a minute") << QTime(8, 15, 29) << QTime(8, 15) << 495;
    QTest::newRow("half a minute") << QTime(8, 15, 30) << QTime(8, 16) << 496;
    // 23:59:45 rounds up to the end of the day. As a clock time that is 00:00, but as minutes it
    // stays 1440 rather than 0, so a span ending there keeps its length.
    QTest::newRow("past midnight") << QTime(23, 59, 45) << QTime(0, 0) << 1440;
}

void ReportTextsTest::timeRounding()
{
    QFETCH(QTime, time);
    QFETCH(QTime, shown);
    QFETCH(int, minutes);
    // Comparing two formatted times leaves the display format open; only the rounding is checked,
    // since the expected time has no seconds.
    QCOMPARE(BasicReportsHelper::timeToString(time), BasicReportsHelper::timeToString(shown));
    QCOMPARE(BasicReportsHelper::timeToMinutes(time), minutes);
    // The modulo folds 1440 back to 0, which gives the expected 00:00; the other rows, such as
    // 496, pass through unchanged.
    QCOMPARE(BasicReportsHelper::minutesToTime(minutes % 1440), shown);
}

void ReportTextsTest::relativeRanges()
{
    const QDate today = QDate::currentDate();
    // The range includes today, so 30 days start 29 days back.
    QCOMPARE(BasicReportsHelper::getRelativeStartDate(QStringLiteral("Last 30 days")).daysTo(today), 29);
    QCOMPARE(BasicReportsHelper::getRelativeEndDate(QVariant(QStringLiteral("Yesterday"))), today.addDays(-1));
    const auto month = BasicReportsHelper::getRelativeDates(QStringLiteral("Last month"));
    QCOMPARE(month.first.day(), 1);
    // The day after the end must be the first of the current month. This holds for any month
    // length and also in January, when the range lies in the previous year.
    QCOMPARE(month.second.addDays(1), QDate(today.year(), today.month(), 1));
    // The range names are case sensitive. An unknown name gives two invalid dates rather than a
    // default range, so a caller has to test for validity.
    const auto unknown = BasicReportsHelper::getRelativeDates(QStringLiteral("last month"));
    QVERIFY(!unknown.first.isValid() && !unknown.second.isValid());
}

// Text and name are separate vocabularies: "Paid break" maps to code 3, whose name is "Break", and
// "Early departure" maps to 6, named "Early leave". The names therefore cannot be fed back as
// texts, as the last row shows. An unknown text gives -1 and an invalid colour.
void ReportTextsTest::categories_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("color");
    QTest::newRow("worktime") << "Worktime" << 1 << "Worktime" << common::ReportColors::Workhours;
    QTest::newRow("paid break") << "Paid break" << 3 << "Break" << common::ReportColors::Breaktime;
    QTest::newRow("early departure") << "Early departure" << 6 << "Early leave"
                                     << common::ReportColors::MandatoryViolation;
    // The misspelt text is the key that the lookup knows, while the name it leads to is spelt
    // correctly. Correcting the key alone would make this text yield -1.
    QTest::newRow("misspelt overtime kept")
        << "Unaccounte overtime" << 16 << "Unaccounted overtime" << common::ReportColors::UnaccountedOvertime;
    QTest::newRow("correct spelling unknown") << "Unaccounted overtime" << -1 << "" << QColor();
    QTest::newRow("early leave unknown") << "Early leave" << -1 << "" << QColor();
}

void ReportTextsTest::categories()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(QString, name);
    QFETCH(QColor, color);
    QCOMPARE(BasicReportsHelper::getCategoryCode(text), code);
    QCOMPARE(BasicReportsHelper::getCategoryColor(text, false), color);
    // Rows with code -1 have no category to name, so only their code and colour are compared.
    if (code > 0)
        QCOMPARE(BasicReportsHelper::getCategoryName(Category(code), false), name);
    // Given just the enum value, Leave falls back to the unset name and a grey colour. The
    // overload taking an interval does name it, see the row with category 11 in
    // dailyIntervalCategories_data().
    QCOMPARE(BasicReportsHelper::getCategoryName(Category::Leave, false), QStringLiteral("(not set)"));
    QCOMPARE(BasicReportsHelper::getCategoryColor(Category::Leave, false), QColor(230, 230, 230));
}

void ReportTextsTest::dailyIntervalCategories_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("overtimeTypeId");
    QTest::addColumn<bool>("paid");
    QTest::addColumn<QString>("name");
    QTest::newRow("worktime") << true << 1 << 0 << false << "Worktime";
    QTest::newRow("overtime with its type") << true << 2 << 7 << false << "Overtime - Night";
    QTest::newRow("overtime without a type") << true << 2 << 0 << false << "missing overtime type";
    QTest::newRow("leave, not unset") << true << 11 << 0 << false << "Leave";
    // The interval also carries overtime type 7 with the name Night, which must not leak into the
    // text of a break. The paid flag is what turns it into "Paid break".
    QTest::newRow("paid break") << true << 3 << 7 << true << "Paid break";
    QTest::newRow("unknown category") << true << 12 << 0 << false << "(not set)";
    QTest::newRow("no interval") << false << 1 << 0 << false << "(not set)";
}

void ReportTextsTest::dailyIntervalCategories()
{
    QFETCH(bool, present);
    QFETCH(int, category);
    QFETCH(int, overtimeTypeId);
    QFETCH(bool, paid);
    QFETCH(QString, name);
    // Without a present interval the pointer stays null, and the helper has to answer "(not set)"
    // instead of reading the category.
    std::shared_ptr<common::DailyActivityInterval> interval;
    if (present) {
        interval = std::make_shared<common::DailyActivityInterval>();
        interval->category_ = Category(category);
        interval->overtimeTypeId_ = overtimeTypeId;
        // Type id and name are either both filled or both empty, so id 0 stands for overtime whose
        // type is missing.
        interval->overtimeTypeName_ = overtimeTypeId ? QStringLiteral("Night") : QString();
    }
    QCOMPARE(BasicReportsHelper::getCategoryName(interval, paid), name);
}

void ReportTextsTest::violationsModel()
{
    UserCalendarFixture f;
    // The model is handed this widget as its parent and has to be destroyed with it. The QPointer
    // turns null at that moment, which the last check relies on.
    auto* parent = new QWidget;
    QPointer<client::core::CheckableEntityModel> model = BasicReportsHelper::initViolationsModel(f.manager, parent);
    // Keyed by violation value, the map collapses duplicates. Finding 16 entries here and 16 rows
    // in the model together proves that no value is listed twice.
    QMap<int, QString> texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts.insert(model->item(model->index(row, 0))->auxData(), model->index(row, 0).data().toString());
    // States of a day are no violations; every real problem is offered once.
    QCOMPARE(texts.size(), 16);
    QCOMPARE(model->rowCount(), 16);
    QVERIFY(!texts.contains(0) && !texts.contains(1));
    QCOMPARE(texts.value(2), QStringLiteral("[Absent threshold not reached]"));
    QCOMPARE(texts.value(65536), QStringLiteral("[Random checking fail]"));
    // The row is looked up by its violation value, not its position, so the check does not depend
    // on the order of the list.
    model->setChecked(model->indexOfAuxItem(512, QModelIndex()), true);
    QCOMPARE(model->getCheckedAuxItems(), QList<int>{512});
    delete parent;
    QVERIFY(model.isNull());
}

// The first and last entries are fixed, so reordering the list or adding a type at either end
// fails here.
void ReportTextsTest::reportFilterTypes()
{
    const auto types = BasicReportsHelper::getReportFilterTypes();
    QCOMPARE(int(types.first()), int(db::SavedFilterFilterType::AttendanceRegistry));
    QCOMPARE(int(types.last()), int(db::SavedFilterFilterType::LogaEventsExport));
    QVERIFY(!types.contains(db::SavedFilterFilterType::Visitors));
    // A report that can be exported must be one that can be saved as a report.
    for (const auto type : BasicReportsHelper::getExportableReportFilterTypes())
        QVERIFY2(types.contains(type), qPrintable(QString::number(int(type))));
}

void ReportTextsTest::shiftDetection()
{
    QCOMPARE(BasicReportsHelper::getShiftDetectionMessage(db::ShiftDetectionMethods(3)),
             QStringLiteral("Shift detected automatically."));
    QVERIFY(BasicReportsHelper::isShiftDetectionProblematic(db::ShiftDetectionMethods(5)));
    QVERIFY(!BasicReportsHelper::isShiftDetectionProblematic(db::ShiftDetectionMethods(2)));
    // Value 7 has no message and must raise an exception instead of returning an empty text. The
    // macro also accepts classes derived from runtime_error.
    QVERIFY_EXCEPTION_THROWN(BasicReportsHelper::getShiftDetectionMessage(db::ShiftDetectionMethods(7)),
                             std::runtime_error);
}

void ReportTextsTest::dayNames_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain weekday") << QDate(2028, 2, 29) << "Tuesday";
    QTest::newRow("exception") << QDate(2028, 3, 1) << "Wednesday (Sunday)";
    QTest::newRow("two exceptions: the first") << QDate(2028, 3, 2) << "Thursday (Saturday)";
    QTest::newRow("holiday with a day type") << QDate(2028, 12, 25) << "Monday (Christmas (Feast))";
    QTest::newRow("holiday without a day type") << QDate(2028, 5, 1) << "Monday";
}

// All exceptions and holidays are created for every row, so each row also shows that entries of
// other dates do not affect its name. The real weekday comes first and the replacement follows in
// brackets.
void ReportTextsTest::dayNames()
{
    QFETCH(QDate, date);
    QFETCH(QString, name);
    UserCalendarFixture f;
    const auto exception = [&](const QDate& on, int weekday) {
        auto entity = f.add<db::CalendarException>();
        entity->setDate(on);
        entity->setExceptionType(db::WeekdayType(weekday));
    };
    exception(QDate(2028, 3, 1), 64);
    exception(QDate(2028, 3, 2), 32);
    // This second exception on the same date must be ignored: the expected name shows Saturday,
    // from the value 32 added before it.
    exception(QDate(2028, 3, 2), 1);
    auto feast = f.add<db::DayType>();
    feast->setName(QStringLiteral("Feast"));
    feast->setCustomWeekday(db::WeekdayType(128));
    const auto holiday = [&](const QString& title, const QDate& first) {
        auto entity = f.add<db::RecurringHoliday>();
        entity->setName(title);
        entity->setDate(first);
        entity->setFrequency(1);
        return entity;
    };
    // The holiday starts in 2020 and is looked up in 2028, so it has to recur. Its day type
    // supplies the inner brackets; Labour day has none and leaves a plain "Monday".
    holiday(QStringLiteral("Christmas"), QDate(2020, 12, 25))->setDayType(feast);
    holiday(QStringLiteral("Labour day"), QDate(2020, 5, 1));
    QCOMPARE(BasicReportsHelper::getDayName(date, f.manager), name);
}

void ReportTextsTest::restDayHeading()
{
    UserCalendarFixture f;
    const auto ann = f.user(QStringLiteral("Ann"), f.office);
    const QDate saturday = f.day(5);
    // The rest day note is expected for the Saturday, where the flag is true, and is absent for
    // the Tuesday, where it is false. Dates are formatted with the shared default format, so a
    // change of that constant does not break the test.
    QCOMPARE(BasicReportsHelper::getWorktimeDateName(saturday, ann, f.profile, true, f.manager, nullptr),
             saturday.toString(common::DateTimeFormats::defaultDateFormat) + QStringLiteral(" - Saturday (Rest day)"));
    QCOMPARE(BasicReportsHelper::getWorktimeDateName(f.day(1), ann, f.profile, false, f.manager, nullptr),
             f.day(1).toString(common::DateTimeFormats::defaultDateFormat) + QStringLiteral(" - Tuesday"));
}

void ReportTextsTest::activityTooltipEscapesNames()
{
    UserCalendarFixture f;
    common::ActivityInterval interval;
    interval.start_ = QDateTime(f.day(1), QTime(8, 0));
    interval.end_ = QDateTime(f.day(1), QTime(9, 30));
    interval.category_ = Category::Worktime;
    interval.readerId_ = 4;
    interval.readerName_ = QStringLiteral("<i>Gate</i>");
    interval.message_ = QStringLiteral("a & b");
    const QString plain = BasicReportsHelper::getActivityToolip(f.manager, f.day(1), interval, false);
    // From 08:00 to 09:30 are 90 minutes, shown as 01:30 without a plus sign.
    QVERIFY2(plain.endsWith(QStringLiteral(" [~01:30] Worktime")), qPrintable(plain));
    const QString rich = BasicReportsHelper::getActivityToolip(f.manager, f.day(1), interval, true);
    // Reader name and message are data placed inside rich text, so their special characters must
    // arrive as entities. Otherwise the name would be rendered as italic markup.
    QVERIFY2(rich.contains(QStringLiteral("&lt;i&gt;Gate&lt;/i&gt;")), qPrintable(rich));
    QVERIFY2(rich.contains(QStringLiteral("a &amp; b")), qPrintable(rich));
    QVERIFY(!rich.contains(QStringLiteral("<i>Gate")));
}

void ReportTextsTest::lockInfoNamesTheAdministratorFirst()
{
    UserCalendarFixture f;
    const auto ann = f.user(QStringLiteral("Ann"), f.office);
    const auto bob = f.user(QStringLiteral("Bob"), f.office);
    // Without any lock the text is empty. The invalid end date makes this a query for the single
    // day, a form used again once the lock exists.
    QCOMPARE(BasicReportsHelper::getLockInfo(f.manager, ann, f.day(2), QDate()), QString());

    auto lock = f.add<db::UserCalendarLocking>();
    lock->setFromDate(QDate(2028, 3, 1));
    ann->getCalendar()->addLocking(lock);
    auto byUser = std::make_shared<db::UserCalendarLockingUserRelation>();
    byUser->setTimestamp(QDateTime(QDate(2028, 4, 2), QTime(9, 0)));
    lock->setLockerUser(bob, byUser);
    // The date in the text is that of the locker's relation, 2 April, not the 1 March from which
    // the lock applies.
    const QString day = QDate(2028, 4, 2).toString(common::DateTimeFormats::defaultDateFormat);
    QCOMPARE(BasicReportsHelper::getLockInfo(f.manager, ann, f.day(2), QDate()),
             QStringLiteral("Locked by Bob (responsible), ") + day);

    auto admin = f.add<db::Administrator>();
    admin->setFullName(QStringLiteral("Cy Admin"));
    auto byAdmin = std::make_shared<db::UserCalendarLockingAdminRelation>();
    byAdmin->setTimestamp(QDateTime(QDate(2028, 4, 2), QTime(9, 0)));
    lock->setLockerAdmin(admin, byAdmin);
    // Both lockers are now set and the administrator takes precedence over Bob. The range starts
    // before the lock does, so an overlap is enough to report it.
    QCOMPARE(BasicReportsHelper::getLockInfo(f.manager, ann, f.day(0), f.day(6)),
             QStringLiteral("Locked by Cy Admin (admin), ") + day);
    // This range ends before 1 March 2028, when the lock begins, so nothing is reported although
    // the lock exists.
    QCOMPARE(BasicReportsHelper::getLockInfo(f.manager, ann, f.day(0), f.day(1)), QString());
}

// violationsModel() creates a QWidget, which needs a QApplication; this macro sets one up when the
// test is built with Qt Widgets.
QTEST_MAIN(ReportTextsTest)
#include "tst_ReportTexts.moc"
