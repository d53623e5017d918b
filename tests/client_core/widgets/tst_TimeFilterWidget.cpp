// The time filter: its start, how its check boxes exclude each other and
// announce, the range it answers for absolute and relative choices, and a
// choice made by clicking and typing that goes into a saved filter, to JSON
// and back into a fresh widget.
#include "widgets/TimeFilterWidget.h"

#include "sarvik/db/EntityJson.h"
#include "sarvik/db/SavedFilterFilter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QSignalSpy>
#include <QtTest>

#include <ctime>

using namespace sarvik;
using client::TimeFilterWidget;
using common::RelativeIntervals;
using Range = QPair<QDateTime, QDateTime>;

namespace {

// checkedBoxes() and enabledEditors() answer in the order of these two lists, so the lists
// expected by the tests must keep that order as well.
const QStringList checkBoxNames{"enableFrom", "enableTo", "relativeCheckbox"};
const QStringList editorNames{"eventsFrom", "eventsTo", "relativeDateComboBox"};

// Looks for a check box unless told otherwise. Both the name and the type must match, or the
// result is null.
template <typename T = QCheckBox>
T* child(TimeFilterWidget& widget, const QString& name)
{
    return widget.findChild<T*>(name);
}

// Clicks the box's indicator (a wide box's centre lies beyond its text).
void click(TimeFilterWidget& widget, const QString& name)
{
    QCheckBox* box = child(widget, name);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

QStringList checkedBoxes(TimeFilterWidget& widget)
{
    QStringList names;
    for (const QString& name : checkBoxNames)
        if (child(widget, name)->isChecked())
            names << name;
    return names;
}

// Asks for plain QWidget, because the editors are of different classes and only their enabled
// state matters.
QStringList enabledEditors(TimeFilterWidget& widget)
{
    QStringList names;
    for (const QString& name : editorNames)
        if (child<QWidget>(widget, name)->isEnabled())
            names << name;
    return names;
}

// Types the date and time section by section, as the operator does, and
// confirms with Return.
void typeDateTime(TimeFilterWidget& widget, const QString& name, const QDateTime& value)
{
    auto* edit = child<QDateTimeEdit>(widget, name);
    edit->setFocus();
    // Goes through the sections in the order in which the editor shows them, so it does not depend
    // on the display format. Whatever is not year, month, day, hour or minute is taken to be the
    // seconds.
    for (int section = 0; section < edit->sectionCount(); ++section) {
        const QDateTimeEdit::Section kind = edit->sectionAt(section);
        edit->setSelectedSection(kind);
        const int number = kind == QDateTimeEdit::YearSection ? value.date().year()
            : kind == QDateTimeEdit::MonthSection             ? value.date().month()
            : kind == QDateTimeEdit::DaySection               ? value.date().day()
            : kind == QDateTimeEdit::HourSection              ? value.time().hour()
            : kind == QDateTimeEdit::MinuteSection            ? value.time().minute()
                                                              : value.time().second();
        // Padded to the full width of the section, so that March is typed as "03" and the editor
        // does not wait for a second digit.
        QTest::keyClicks(
            edit, QString::number(number).rightJustified(kind == QDateTimeEdit::YearSection ? 4 : 2, QLatin1Char('0')));
    }
    QTest::keyClick(edit, Qt::Key_Return);
}

void chooseInterval(TimeFilterWidget& widget, const QString& text)
{
    auto* combo = child<QComboBox>(widget, "relativeDateComboBox");
    const int index = combo->findText(text);
    // A failed check returns from this helper only, and the calling test goes on, already marked
    // as failed. The combo box then keeps its current entry.
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
}

// If the JSON does not come back as this type, the result is an empty filter without a date
// selection, so a test that stored a choice fails at its next check and not on a null pointer.
db::SavedFilterFilter throughJson(const db::SavedFilterFilter& filter)
{
    const auto restored =
        db::EntityJson::complexFromJson(db::SavedFilterFilter::typeName, db::EntityJson::complexToJson(filter));
    const auto typed = std::dynamic_pointer_cast<db::SavedFilterFilter>(restored);
    return typed ? *typed : db::SavedFilterFilter(0);
}

QDateTime midnight(const QDate& day)
{
    return QDateTime(day, QTime(0, 0), Qt::LocalTime);
}

// The warnings and worse logged while it lives.
class CaughtWarnings
{
public:
    // Installing a handler returns the one it replaces, which the destructor puts back. The list
    // is shared by all objects of this class, so it is cleared of what an earlier one caught.
    CaughtWarnings() : previous(qInstallMessageHandler(&CaughtWarnings::handle)) { texts().clear(); }
    ~CaughtWarnings() { qInstallMessageHandler(previous); }
    // A copy would put the old handler back when it dies, while the original is still meant to
    // catch.
    CaughtWarnings(const CaughtWarnings&) = delete;
    CaughtWarnings& operator=(const CaughtWarnings&) = delete;
    // Static because Qt takes a plain function as its handler, which has no object to keep the
    // texts in.
    static QStringList& texts()
    {
        static QStringList caught;
        return caught;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        // Debug and info messages are dropped. The others are collected and not passed on to the
        // previous handler, so they do not appear in the test's log.
        if (type != QtDebugMsg && type != QtInfoMsg)
            texts() << text;
    }
    QtMessageHandler previous;
};

} // namespace

class TimeFilterWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void aNewWidgetFiltersNothing();
    void checkBoxesExcludeEachOther_data();
    void checkBoxesExcludeEachOther();
    void relativeRangeCoversWholeDays();
    void typedDatesMakeTheRange();
    void choiceComesBackFromStoredJson_data();
    void choiceComesBackFromStoredJson();
    void anIntervalNotOfferedLeavesNoCurrentItem();
    void aFilterWithoutDateSelectionChangesNothing();
};

void TimeFilterWidgetTest::initTestCase()
{
    // Local times with an offset, so that a date-time that loses its time
    // spec on the way shows up.
    qputenv("TZ", "Europe/Budapest");
    tzset();
}

void TimeFilterWidgetTest::aNewWidgetFiltersNothing()
{
    // Filling the relative dates, as the Event list does on every visit, logs nothing.
    const CaughtWarnings warnings;
    TimeFilterWidget widget;
    QCOMPARE(CaughtWarnings::texts(), QStringList());
    QCOMPARE(checkedBoxes(widget), QStringList());
    QCOMPARE(enabledEditors(widget), QStringList{"relativeDateComboBox"});
    const int year = QDate::currentDate().year();
    // The editors already show the bounds of the current year, but they filter nothing while their
    // boxes are off: the range below is a pair of null date-times.
    QCOMPARE(child<QDateTimeEdit>(widget, "eventsFrom")->dateTime(), midnight(QDate(year, 1, 1)));
    QCOMPARE(child<QDateTimeEdit>(widget, "eventsTo")->dateTime(), midnight(QDate(year + 1, 1, 1)));
    QCOMPARE(widget.getSelectedTimeRange(), Range());
    QVERIFY(widget.serializeImpl().getDateSelection().isNull());

    auto* combo = child<QComboBox>(widget, "relativeDateComboBox");
    QStringList offered;
    for (int i = 0; i < combo->count(); ++i)
        offered << combo->itemText(i);
    QCOMPARE(offered, (QStringList{"Today", "Yesterday", "Last 7 days", "Last 30 days", "This month", "Last month"}));
    QCOMPARE(combo->currentIndex(), 0);
    // An entry's data is the number of its interval, the same kind of number a saved filter holds,
    // so the order of the entries can differ from that of the numbers.
    QCOMPARE(combo->itemData(2).toInt(), int(RelativeIntervals::Last7Days));
}

void TimeFilterWidgetTest::checkBoxesExcludeEachOther_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QStringList>("enabled");
    // When From or To ends the relative choice, its combo box stays enabled. It is disabled only
    // when Relative itself is clicked off, as in the last row, which leaves no editor enabled.
    QTest::newRow("From ends Relative") << QStringList{"relativeCheckbox"} << "enableFrom" << QStringList{"enableFrom"}
                                        << QStringList{"eventsFrom", "relativeDateComboBox"};
    QTest::newRow("To ends Relative") << QStringList{"relativeCheckbox"} << "enableTo" << QStringList{"enableTo"}
                                      << QStringList{"eventsTo", "relativeDateComboBox"};
    QTest::newRow("Relative ends From and To")
        << QStringList{"enableFrom", "enableTo"} << "relativeCheckbox" << QStringList{"relativeCheckbox"}
        << QStringList{"relativeDateComboBox"};
    QTest::newRow("To beside From") << QStringList{"enableFrom"} << "enableTo" << QStringList{"enableFrom", "enableTo"}
                                    << QStringList{"eventsFrom", "eventsTo", "relativeDateComboBox"};
    QTest::newRow("From off") << QStringList{"enableFrom"} << "enableFrom" << QStringList()
                              << QStringList{"relativeDateComboBox"};
    QTest::newRow("Relative off") << QStringList{"relativeCheckbox"} << "relativeCheckbox" << QStringList()
                                  << QStringList();
}

void TimeFilterWidgetTest::checkBoxesExcludeEachOther()
{
    QFETCH(QStringList, before);
    QFETCH(QString, clicked);
    QFETCH(QStringList, checked);
    QFETCH(QStringList, enabled);
    TimeFilterWidget widget;
    widget.show();
    for (const QString& name : before)
        click(widget, name);
    // Makes sure that the clicks set up the starting state, so a later failure is due to the click
    // under test.
    QCOMPARE(checkedBoxes(widget), before);
    QSignalSpy changed(&widget, &TimeFilterWidget::filterChanged);
    click(widget, clicked);
    QCOMPARE(checkedBoxes(widget), checked);
    QCOMPARE(enabledEditors(widget), enabled);
    // One click is announced once, even where it changes three boxes, as when Relative ends both
    // From and To.
    QCOMPARE(changed.count(), 1);
}

void TimeFilterWidgetTest::relativeRangeCoversWholeDays()
{
    TimeFilterWidget widget;
    widget.show();
    click(widget, "relativeCheckbox");
    QSignalSpy changed(&widget, &TimeFilterWidget::filterChanged);
    chooseInterval(widget, "Last 7 days");
    QCOMPARE(changed.count(), 1);
    const QDate today = QDate::currentDate();
    // Today counts as one of the seven days, so the range starts six days back and ends at the
    // midnight that follows today.
    QCOMPARE(widget.getSelectedTimeRange(), Range(midnight(today.addDays(-6)), midnight(today.addDays(1))));
    QCOMPARE(widget.getStartTime(), midnight(today.addDays(-6)));
    QCOMPARE(widget.getEndTime(), midnight(today.addDays(1)));

    // Not offered here: nothing changes.
    widget.setRelativeTimeInterval(RelativeIntervals::NextYear);
    QCOMPARE(child<QComboBox>(widget, "relativeDateComboBox")->currentText(), QStringLiteral("Last 7 days"));
    widget.setRelativeTimeInterval(RelativeIntervals::LastMonth);
    // Goes to the first of this month before stepping back, so the day of the month plays no part,
    // and January leads to December of the year before. The range ends where this month begins.
    const QDate lastMonth = QDate(today.year(), today.month(), 1).addMonths(-1);
    QCOMPARE(widget.getSelectedTimeRange(), Range(midnight(lastMonth), midnight(lastMonth.addMonths(1))));

    widget.setUseRelativeTime(false);
    QCOMPARE(widget.getSelectedTimeRange(), Range());
}

void TimeFilterWidgetTest::typedDatesMakeTheRange()
{
    TimeFilterWidget widget;
    widget.show();
    click(widget, "enableFrom");
    QSignalSpy changed(&widget, &TimeFilterWidget::filterChanged);
    const QDateTime start(QDate(2024, 3, 31), QTime(12, 30, 15));
    typeDateTime(widget, "eventsFrom", start);
    // Typing section by section may announce several states on the way, so at least one signal is
    // asked for and not an exact number.
    QVERIFY(changed.count() >= 1);
    // To is off, so the end is a null date-time: the range is open and does not take the date
    // shown in the other editor.
    QCOMPARE(widget.getSelectedTimeRange(), Range(start, QDateTime()));
}

void TimeFilterWidgetTest::choiceComesBackFromStoredJson_data()
{
    // The text steers the clicks below: a start with "from" sets From, an end in "o" sets To. So
    // "fromTo" sets both, "to" only the end, and the empty text nothing.
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QStringList>("checked");
    QTest::newRow("from and to") << "fromTo" << QStringList{"enableFrom", "enableTo"};
    QTest::newRow("only an end") << "to" << QStringList{"enableTo"};
    QTest::newRow("last 30 days") << "relative" << QStringList{"relativeCheckbox"};
    QTest::newRow("nothing: the fresh widget keeps its own") << "" << QStringList{"enableFrom"};
}

void TimeFilterWidgetTest::choiceComesBackFromStoredJson()
{
    QFETCH(QString, choice);
    QFETCH(QStringList, checked);
    // In the zone set by initTestCase() the clocks change on this day and on the end day below, so
    // the two times have different offsets from UTC.
    const QDateTime start(QDate(2023, 10, 29), QTime(1, 45, 0));
    const QDateTime end(QDate(2024, 3, 31), QTime(23, 59, 59));
    TimeFilterWidget widget;
    widget.show();
    if (choice.startsWith("from")) {
        click(widget, "enableFrom");
        typeDateTime(widget, "eventsFrom", start);
    }
    if (choice.endsWith("o")) {
        click(widget, "enableTo");
        typeDateTime(widget, "eventsTo", end);
    }
    if (choice == "relative") {
        click(widget, "relativeCheckbox");
        chooseInterval(widget, "Last 30 days");
    }
    const db::SavedFilterFilter stored = throughJson(widget.serializeImpl());
    QCOMPARE(stored.getDateSelection().isNull(), choice.isEmpty());

    TimeFilterWidget fresh;
    fresh.show();
    // The fresh widget starts with From on. Restoring an end alone or a relative choice must
    // therefore also clear what was there, not just add to it.
    click(fresh, "enableFrom");
    const Range before = fresh.getSelectedTimeRange();
    QSignalSpy changed(&fresh, &TimeFilterWidget::filterChanged);
    fresh.resetFilters(stored);
    QCOMPARE(checkedBoxes(fresh), checked);
    if (choice.isEmpty()) {
        QCOMPARE(changed.count(), 0);
        QCOMPARE(fresh.getSelectedTimeRange(), before);
        // Nothing was stored, so the comparisons with the first widget below do not apply.
        return;
    }
    QVERIFY(changed.count() >= 1);
    QCOMPARE(fresh.getSelectedTimeRange(), widget.getSelectedTimeRange());
    QCOMPARE(child<QWidget>(fresh, "eventsFrom")->isEnabled(), checked.contains("enableFrom"));
    QCOMPARE(child<QWidget>(fresh, "eventsTo")->isEnabled(), checked.contains("enableTo"));
    // After restoring From or To the combo box is disabled, whereas after clicking them it stays
    // enabled.
    QCOMPARE(child<QWidget>(fresh, "relativeDateComboBox")->isEnabled(), choice == "relative");
    if (choice == "relative")
        QCOMPARE(child<QComboBox>(fresh, "relativeDateComboBox")->currentText(), QStringLiteral("Last 30 days"));
    else
        QCOMPARE(child<QDateTimeEdit>(fresh, "eventsTo")->text(), QStringLiteral("2024.03.31. 23:59:59"));
}

void TimeFilterWidgetTest::anIntervalNotOfferedLeavesNoCurrentItem()
{
    db::SavedFilterFilter filter(0);
    filter.initDateSelection()->setRelativeDateSelection(int(RelativeIntervals::NextYear));
    TimeFilterWidget widget;
    widget.resetFilters(filter);
    // Relative is still ticked although its interval cannot be shown. With no current item there
    // is no range to answer, and the pair stays null.
    QCOMPARE(checkedBoxes(widget), QStringList{"relativeCheckbox"});
    QCOMPARE(child<QComboBox>(widget, "relativeDateComboBox")->currentIndex(), -1);
    QCOMPARE(widget.getSelectedTimeRange(), Range());
    // The date selection is still written, because Relative is on, and with no current item its
    // number comes out as 0.
    QCOMPARE(widget.serializeImpl().getDateSelection()->getRelativeDateSelection(), std::optional<int>(0));
}

void TimeFilterWidgetTest::aFilterWithoutDateSelectionChangesNothing()
{
    TimeFilterWidget widget;
    widget.show();
    click(widget, "relativeCheckbox");
    // Not the first entry, so a reset to the widget's starting state would be noticed.
    chooseInterval(widget, "Yesterday");
    QSignalSpy changed(&widget, &TimeFilterWidget::filterChanged);
    widget.resetFilters(db::SavedFilterFilter(0));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(checkedBoxes(widget), QStringList{"relativeCheckbox"});
    QCOMPARE(child<QComboBox>(widget, "relativeDateComboBox")->currentText(), QStringLiteral("Yesterday"));
}

QTEST_MAIN(TimeFilterWidgetTest)
#include "tst_TimeFilterWidget.moc"
