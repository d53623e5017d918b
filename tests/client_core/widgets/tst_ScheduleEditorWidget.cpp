// The schedule editor of automated tasks: the units it offers, a schedule
// loaded into its fields and written back, each edit written into the
// schedule with its next run, and the next-run line.
#include "reports/ScheduleEditorWidget.h"

#include "entitymanager/EntityManager.h"
#include "helpers/ClientClock.h"

#include "sarvik/db/ScheduledTask.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

using namespace sarvik;
using client::ScheduleEditorWidget;
using db::ScheduledTaskUnit;

// Lets QVariant hold the task pointer, which is how the tests take it out of a recorded signal.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::shared_ptr<db::ScheduledTask>)

namespace {

// The present for every test here. A run that falls exactly on noon counts as past, so each
// expected next run lies later than this.
const QDateTime Now(QDate(2025, 3, 1), QTime(12, 0));

// Month comes before day. The defaults give 08:30 in 2025, a time already past on the day of Now.
QDateTime at(int month, int day, int hour = 8, int minute = 30, int year = 2025)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// A task built by hand, outside any entity manager. Its next run is left unset, so the value the
// tests read later was put there by the editor.
std::shared_ptr<db::ScheduledTask> schedule(int frequency, int unit, const QDateTime& base, bool lastDay)
{
    auto task = std::make_shared<db::ScheduledTask>();
    task->setFrequency(frequency);
    task->setUnit(ScheduledTaskUnit(unit));
    task->setBaseDateTime(base);
    task->setLastDayOfMonth(lastDay);
    return task;
}

// Holds the widget and looks up its fields by object name on each call. The widget is not shown:
// setting values and calling click() work without a window.
struct Editor
{
    // Days is the smallest unit unless a test asks otherwise, so hours and shorter units are
    // normally not in the list.
    explicit Editor(ScheduledTaskUnit smallest = ScheduledTaskUnit::Days)
        : widget(std::make_shared<client::EntityManager>(), nullptr, smallest)
    {
    }

    ScheduleEditorWidget widget;
    QSpinBox* frequency() const { return widget.findChild<QSpinBox*>(QStringLiteral("frequencySpinBox")); }
    QComboBox* unit() const { return widget.findChild<QComboBox*>(QStringLiteral("frequencyComboBox")); }
    QDateTimeEdit* start() const { return widget.findChild<QDateTimeEdit*>(QStringLiteral("startDateTimeEdit")); }
    QCheckBox* lastDay() const { return widget.findChild<QCheckBox*>(QStringLiteral("lastDayOfMonthCheckBox")); }
    // Returns the text of the moment, so a value saved earlier can be compared after later edits.
    QString next() const { return widget.findChild<QLabel*>(QStringLiteral("nextLabel"))->text(); }
};

} // namespace

// The flow is the same in most tests: build a task, load it with setSchedule, then compare the
// fields, the task itself, the next-run label and the recorded signals. The clock is fixed for the
// whole run, so expected dates can be written out in the rows.
class ScheduleEditorWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void offersUnitsFromTheSmallest_data();
    void offersUnitsFromTheSmallest();
    void loadingShowsAndWritesBack_data();
    void loadingShowsAndWritesBack();
    void editsWriteTheSchedule_data();
    void editsWriteTheSchedule();
    void withoutScheduleNothingIsWritten();
};

void ScheduleEditorWidgetTest::initTestCase()
{
    // A signal spy can record an argument only if its type is registered, so this comes before the
    // first spy is made.
    qRegisterMetaType<std::shared_ptr<db::ScheduledTask>>();
    // Must be in place before an editor computes a next run; otherwise the expected dates would
    // depend on the day of the test.
    client::ClientClock::setSource([] { return Now; });
}

void ScheduleEditorWidgetTest::cleanupTestCase()
{
    // Takes the fixed time away again by handing over an empty source.
    client::ClientClock::setSource({});
}

void ScheduleEditorWidgetTest::offersUnitsFromTheSmallest_data()
{
    QTest::addColumn<int>("smallest");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("values");

    // The numbers are the values of the unit enumeration. Starting from 4 leaves out 1 to 3, which
    // are seconds, minutes and hours.
    QTest::newRow("days, as automated reports ask")
        << 4 << QStringList{"Days", "Weeks", "Months", "Years", "Selected days"} << QList<int>{4, 5, 6, 7, 8};
    QTest::newRow("seconds: every unit but the disabled one")
        << 1 << QStringList{"Seconds", "Minutes", "Hours", "Days", "Weeks", "Months", "Years", "Selected days"}
        << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
}

void ScheduleEditorWidgetTest::offersUnitsFromTheSmallest()
{
    QFETCH(int, smallest);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, values);

    Editor editor{ScheduledTaskUnit(smallest)};
    QStringList shownTexts;
    QList<int> shownValues;
    // Text and value are read from the same entry, and the lists are compared in order, so a text
    // paired with the wrong value fails as well as a wrong sequence.
    for (int i = 0; i < editor.unit()->count(); ++i) {
        shownTexts << editor.unit()->itemText(i);
        shownValues << editor.unit()->itemData(i).toInt();
    }
    QCOMPARE(shownTexts, texts);
    QCOMPARE(shownValues, values);
    // With a minimum of 1 the field cannot hold a schedule that repeats every zero units.
    QCOMPARE(editor.frequency()->minimum(), 1);
}

void ScheduleEditorWidgetTest::loadingShowsAndWritesBack_data()
{
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QDateTime>("base");
    QTest::addColumn<bool>("lastDay");
    QTest::addColumn<QString>("unitShown");
    QTest::addColumn<bool>("lastDayEnabled");
    QTest::addColumn<bool>("lastDayKept");
    QTest::addColumn<QDateTime>("target");
    QTest::addColumn<QString>("next");

    // 1 March is 58 days after 2 January, an even number, so it is a day of the series. Its 08:30
    // is before noon, so the next run is two days later, on 3 March.
    QTest::newRow("every other day") << 2 << 4 << at(1, 2) << false << "Days" << false << false << at(3, 3)
                                     << "Next sending 2025.03.03. (08:30) to HR";
    // 2 January plus 150 days is 1 June. 150 is above a spin box's default maximum of 99, so with
    // that limit the interval would be cut short on loading.
    QTest::newRow("a long interval is kept") << 150 << 4 << at(1, 2) << false << "Days" << false << false << at(6, 1)
                                             << "Next sending 2025.06.01. (08:30) to HR";
    // The end of February is past, so March is next, on its 31st and not on the 30th of the
    // starting date.
    QTest::newRow("monthly on the last day") << 1 << 6 << at(1, 30) << true << "Months" << true << true << at(3, 31)
                                             << "Next sending 2025.03.31. (08:30) to HR";
    // 24 February plus seven days is 3 March. Loading also clears the flag in the task, because it
    // does not go with weeks.
    QTest::newRow("weekly drops the last day") << 1 << 5 << at(2, 24) << true << "Weeks" << false << false << at(3, 3)
                                               << "Next sending 2025.03.03. (08:30) to HR";
    // 11:00 plus one hour is exactly Now, which does not count as future, so the run is at 13:00.
    // The unit box has no entry for hours and shows nothing.
    QTest::newRow("hours are not offered but kept") << 1 << 3 << at(3, 1, 11, 0) << false << "" << false << false
                                                    << at(3, 1, 13, 0) << "Next sending 2025.03.01. (13:00) to HR";
    // A disabled schedule has no next run: its target is an invalid date and time, shown as
    // "Never".
    QTest::newRow("disabled never runs") << 1 << 100 << at(1, 2) << false << "" << false << false << QDateTime()
                                         << "Next sending Never to HR";
}

void ScheduleEditorWidgetTest::loadingShowsAndWritesBack()
{
    QFETCH(int, frequency);
    QFETCH(int, unit);
    QFETCH(QDateTime, base);
    QFETCH(bool, lastDay);
    QFETCH(QString, unitShown);
    QFETCH(bool, lastDayEnabled);
    QFETCH(bool, lastDayKept);
    QFETCH(QDateTime, target);
    QFETCH(QString, next);

    Editor editor;
    editor.widget.setAdditionalInfo(QStringLiteral("to HR"));
    const auto task = schedule(frequency, unit, base, lastDay);
    // Attached before loading, because here the signals sent by setSchedule are the ones wanted.
    QSignalSpy changes(&editor.widget, &ScheduleEditorWidget::scheduleSettingsChanged);
    editor.widget.setSchedule(task);

    // Compares pointers: the editor works on the caller's task, not on a copy.
    QCOMPARE(editor.widget.getSchedule(), task);
    QCOMPARE(editor.frequency()->value(), frequency);
    QCOMPARE(editor.unit()->currentText(), unitShown);
    QCOMPARE(editor.start()->dateTime(), base);
    QCOMPARE(editor.lastDay()->isChecked(), lastDayKept);
    QCOMPARE(editor.lastDay()->isEnabled(), lastDayEnabled);

    QCOMPARE(task->getFrequency(), frequency);
    // The task keeps its unit even when the box shows none; taking it from the empty box would
    // turn 3 or 100 into something else.
    QCOMPARE(int(task->getUnit()), unit);
    QCOMPARE(task->getBaseDateTime(), base);
    QCOMPARE(task->getLastDayOfMonth(), lastDayKept);
    QCOMPARE(task->getTargetDateTime(), target);
    QCOMPARE(editor.next(), next);
    // How many signals loading sends is left open; it is the last one that must carry the task.
    QVERIFY(!changes.isEmpty());
    QCOMPARE(changes.last().first().value<std::shared_ptr<db::ScheduledTask>>(), task);
    QCOMPARE(editor.widget.getAdditionalInfo(), QStringLiteral("to HR"));
}

void ScheduleEditorWidgetTest::editsWriteTheSchedule_data()
{
    // Names the single change to make; the other columns give the whole state expected after it.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("lastDay");
    QTest::addColumn<bool>("lastDayEnabled");
    QTest::addColumn<QDateTime>("base");
    QTest::addColumn<QDateTime>("target");

    // Loaded: monthly on the last day from 30 January.
    QTest::newRow("every third month") << "frequency" << 3 << 6 << true << true << at(1, 30) << at(4, 30);
    // Counting in sevens from 30 January gives 27 February, which is past, and then 6 March. The
    // last day box is both cleared and disabled.
    QTest::newRow("weekly drops the last day") << "weeks" << 1 << 5 << false << false << at(1, 30) << at(3, 6);
    // A year on from January 2025 is January 2026, and the kept flag moves the 30th to the 31st.
    QTest::newRow("yearly keeps it") << "years" << 1 << 7 << true << true << at(1, 30) << at(1, 31, 8, 30, 2026);
    // Without the flag the day of the start counts again, so March gives the 30th. The box stays
    // enabled, since the unit is still months.
    QTest::newRow("not on the last day") << "last day" << 1 << 6 << false << true << at(1, 30) << at(3, 30);
    // The time of the next run follows the new start: 07:00 on 31 March, not 08:30.
    QTest::newRow("a new starting point") << "start" << 1 << 6 << true << true << at(3, 10, 7, 0) << at(3, 31, 7, 0);
    QTest::newRow("extra text") << "info" << 1 << 6 << true << true << at(1, 30) << at(3, 31);
}

void ScheduleEditorWidgetTest::editsWriteTheSchedule()
{
    QFETCH(QString, edit);
    QFETCH(int, frequency);
    QFETCH(int, unit);
    QFETCH(bool, lastDay);
    QFETCH(bool, lastDayEnabled);
    QFETCH(QDateTime, base);
    QFETCH(QDateTime, target);

    Editor editor;
    const auto task = schedule(1, 6, at(1, 30), true);
    editor.widget.setSchedule(task);
    // Attached after loading, unlike in the loading test, so that only signals caused by the edit
    // are counted.
    QSignalSpy changes(&editor.widget, &ScheduleEditorWidget::scheduleSettingsChanged);

    // The last branch takes any name not listed before it, so a new kind of edit in the rows needs
    // its own branch here.
    if (edit == QLatin1String("frequency"))
        editor.frequency()->setValue(3);
    else if (edit == QLatin1String("weeks"))
        editor.unit()->setCurrentText(QStringLiteral("Weeks"));
    else if (edit == QLatin1String("years"))
        editor.unit()->setCurrentText(QStringLiteral("Years"));
    else if (edit == QLatin1String("last day"))
        editor.lastDay()->click();
    else if (edit == QLatin1String("start"))
        editor.start()->setDateTime(at(3, 10, 7, 0));
    else
        editor.widget.setAdditionalInfo(QStringLiteral("and the boss"));

    QCOMPARE(task->getFrequency(), frequency);
    QCOMPARE(int(task->getUnit()), unit);
    QCOMPARE(task->getLastDayOfMonth(), lastDay);
    QCOMPARE(editor.lastDay()->isChecked(), lastDay);
    QCOMPARE(editor.lastDay()->isEnabled(), lastDayEnabled);
    QCOMPARE(task->getBaseDateTime(), base);
    QCOMPARE(task->getTargetDateTime(), target);
    // Builds the whole label from the expected date. Without extra text the second part is empty,
    // and the space before it stays at the end of the line.
    QCOMPARE(editor.next(),
             QStringLiteral("Next sending %1 %2")
                 .arg(target.toString(QStringLiteral("yyyy.MM.dd. (hh:mm)")),
                      edit == QLatin1String("info") ? QStringLiteral("and the boss") : QString()));
    // Only edits of the schedule are announced, each with the schedule.
    if (edit == QLatin1String("info")) {
        QVERIFY(changes.isEmpty());
    } else {
        QVERIFY(!changes.isEmpty());
        QCOMPARE(changes.last().first().value<std::shared_ptr<db::ScheduledTask>>(), task);
    }
}

void ScheduleEditorWidgetTest::withoutScheduleNothingIsWritten()
{
    Editor editor;
    // The label's text before any schedule is loaded; nothing done below may change it.
    const QString placeholder = editor.next();
    QSignalSpy changes(&editor.widget, &ScheduleEditorWidget::scheduleSettingsChanged);
    editor.frequency()->setValue(5);
    // Chosen before the click, as click() does nothing on a disabled box and the last day goes
    // with months but not with weeks.
    editor.unit()->setCurrentText(QStringLiteral("Months"));
    editor.lastDay()->click();
    editor.start()->setDateTime(at(3, 10));
    editor.widget.setAdditionalInfo(QStringLiteral("x"));
    // A null schedule is accepted, sends no signal and does not clear the fields: the frequency
    // typed before is still 5.
    editor.widget.setSchedule(nullptr);
    QVERIFY(changes.isEmpty());
    QCOMPARE(editor.next(), placeholder);
    QCOMPARE(editor.frequency()->value(), 5);
}

QTEST_MAIN(ScheduleEditorWidgetTest)
#include "tst_ScheduleEditorWidget.moc"
