// The time combo box: its "hh:mm" normal form and list under any locale,
// typed text on leaving the field or as soon as it is complete, the list's
// last entry, interval-end conversions, focus signals and the mouse wheel,
// and a start and end of day kept in a saved filter, through JSON and back.
#include "widgets/TimeComboBox.h"

#include "sarvik/db/EntityJson.h"
#include "sarvik/db/SavedFilterFilter.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

using sarvik::client::TimeComboBox;

namespace {

// The last moment a QTime can hold, as it knows no 24:00. The box shows it as "00:00", so the text
// alone cannot tell it from the start of the day.
const QTime endOfDay(23, 59, 59, 999);

// Selecting everything first makes the keys replace the old text. They go to the line edit as key
// events, so the text is entered as by hand and not set from code.
void type(TimeComboBox& box, const QString& text)
{
    box.lineEdit()->selectAll();
    QTest::keyClicks(box.lineEdit(), text);
}

// Sends the focus event straight to the box, so the tests need neither a shown window nor real
// keyboard focus. This is the moment at which typed text is applied.
void leave(TimeComboBox& box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&box, &out);
}

} // namespace

class TimeComboBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void sameFormUnderEveryLocale_data();
    void sameFormUnderEveryLocale();
    void pickingTheLastEntryIsTheEndOfTheDay();
    void showsTheNormalForm_data();
    void showsTheNormalForm();
    void leavingTheFieldAppliesTypedText_data();
    void leavingTheFieldAppliesTypedText();
    void completeTextAppliesOnlyWhenConnected();
    void intervalEnds_data();
    void intervalEnds();
    void readsTheShownText_data();
    void readsTheShownText();
    void focusSignalsAndWheel();
    void timesComeBackFromAStoredFilter();
};

void TimeComboBoxTest::sameFormUnderEveryLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("English, 12-hour clock") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("Hungarian") << QLocale(QLocale::Hungarian, QLocale::Hungary);
    QTest::newRow("Polish") << QLocale(QLocale::Polish, QLocale::Poland);
    // This locale writes numbers with digits other than 0 to 9, while the box must still show and
    // accept the plain ones.
    QTest::newRow("Arabic digits") << QLocale(QLocale::Arabic, QLocale::Egypt);
}

void TimeComboBoxTest::sameFormUnderEveryLocale()
{
    QFETCH(QLocale, locale);
    // A default-constructed QLocale is the current default, so it must be taken before the change.
    // It is put back as soon as the box exists, because a failed QCOMPARE leaves the function and
    // would pass the foreign locale on to later tests.
    const QLocale previous;
    QLocale::setDefault(locale);
    TimeComboBox box;
    QLocale::setDefault(previous);

    // Four quarter hours for each of 24 hours, and one more entry for the end of the day. Entry 53
    // is 13 * 4 + 1, hence 13:15. The first and last entries read alike and differ in their data.
    QCOMPARE(box.count(), 24 * 4 + 1);
    QCOMPARE(box.itemText(0), QStringLiteral("00:00"));
    QCOMPARE(box.itemText(53), QStringLiteral("13:15"));
    QCOMPARE(box.itemText(box.count() - 1), QStringLiteral("00:00"));
    QCOMPARE(box.itemData(box.count() - 1).toTime(), endOfDay);

    box.setTime(QTime(21, 5));
    QCOMPARE(box.currentText(), QStringLiteral("21:05"));
    // Four digits without the colon are enough; the box puts them into the normal form when the
    // field is left.
    type(box, "1345");
    leave(box);
    QCOMPARE(box.time(), QTime(13, 45));
    QCOMPARE(box.currentText(), QStringLiteral("13:45"));
}

void TimeComboBoxTest::pickingTheLastEntryIsTheEndOfTheDay()
{
    TimeComboBox box;
    box.show();
    box.setTime(QTime(9, 0));
    QSignalSpy entered(&box, &TimeComboBox::timeEntered);
    // Called through QComboBox, where showPopup() is public. It is virtual, so an override in the
    // box would still be the one to run.
    static_cast<QComboBox&>(box).showPopup();
    QAbstractItemView* list = box.view();
    QTRY_VERIFY(list->isVisible());
    // Chosen by its row, because a search for "00:00" would find the first entry as well.
    list->setCurrentIndex(box.model()->index(box.count() - 1, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(entered.count(), 1);
    QCOMPARE(box.currentText(), QStringLiteral("00:00"));
    // The same entry has two readings: time() gives midnight at the start of the day,
    // overflowTime() the end of it. A caller that needs the end of an interval has to ask for the
    // latter.
    QCOMPARE(box.time(), QTime(0, 0));
    QCOMPARE(box.overflowTime(), endOfDay);
}

void TimeComboBoxTest::showsTheNormalForm_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("text");
    // The text is rounded to the nearest minute: 08:14:29 stays at 08:14 and 08:14:30 becomes
    // 08:15. The end of the day rounds up past the last hour and so shows as 00:00.
    QTest::newRow("seconds below 30 dropped") << QTime(8, 14, 29) << "08:14";
    QTest::newRow("seconds from 30 round up") << QTime(8, 14, 30) << "08:15";
    QTest::newRow("end of day shows midnight") << endOfDay << "00:00";
}

void TimeComboBoxTest::showsTheNormalForm()
{
    QFETCH(QTime, time);
    QFETCH(QString, text);
    TimeComboBox box;
    box.setTime(time);
    QCOMPARE(box.currentText(), text);
    // Only the text is rounded; the time given is kept whole, with its seconds.
    QCOMPARE(box.getLastValidTime(), time);

    // An invalid time is ignored and does not clear the field.
    box.setTime(QTime());
    QCOMPARE(box.currentText(), text);
    QCOMPARE(box.getLastValidTime(), time);
}

void TimeComboBoxTest::leavingTheFieldAppliesTypedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QTime>("time");
    QTest::newRow("valid time") << "08:30" << QTime(8, 30);
    QTest::newRow("no such hour: the previous time") << "25:00" << QTime(10, 0);
    QTest::newRow("no such minute: the previous time") << "07:61" << QTime(10, 0);
}

void TimeComboBoxTest::leavingTheFieldAppliesTypedText()
{
    QFETCH(QString, typed);
    QFETCH(QTime, time);
    TimeComboBox box;
    box.setTime(QTime(10, 0));
    QSignalSpy changed(&box, &TimeComboBox::timeChanged);
    QSignalSpy lost(&box, &TimeComboBox::lostFocus);
    type(box, typed);
    leave(box);
    QCOMPARE(box.getLastValidTime(), time);
    QCOMPARE(box.time(), time);
    QCOMPARE(box.currentText(), time.toString("hh:mm"));
    // The number of signals is left open and only the last one counts. It comes for refused text
    // too and then carries the previous time, 10:00.
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().at(0).toTime(), time);
    QCOMPARE(lost.count(), 1);
}

void TimeComboBoxTest::completeTextAppliesOnlyWhenConnected()
{
    TimeComboBox box;
    box.setTime(QTime(10, 0));
    type(box, "08:30");
    // The text is complete, but without the connection made below it waits until the field is
    // left.
    QCOMPARE(box.getLastValidTime(), QTime(10, 0));

    box.addCurrentTextChangedConnection();
    QSignalSpy changed(&box, &TimeComboBox::timeChanged);
    type(box, "09:45");
    QCOMPARE(box.getLastValidTime(), QTime(9, 45));
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().at(0).toTime(), QTime(9, 45));
}

void TimeComboBoxTest::intervalEnds_data()
{
    QTest::addColumn<bool>("joint"); // otherwise overflow
    QTest::addColumn<QTime>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("joint midnight") << true << QTime(0, 0) << "00:00";
    // A joint end is kept as the last minute that belongs to the interval, and shown as the minute
    // after it: 17:59 reads 18:00 and comes back as 17:59. Midnight is the exception and stays
    // 00:00 both ways.
    QTest::newRow("joint end shows the next minute") << true << QTime(17, 59) << "18:00";
    QTest::newRow("overflow end of day") << false << endOfDay << "00:00";
    QTest::newRow("overflow noon") << false << QTime(12, 0) << "12:00";
}

void TimeComboBoxTest::intervalEnds()
{
    QFETCH(bool, joint);
    QFETCH(QTime, stored);
    QFETCH(QString, shown);
    TimeComboBox box;
    // Starts from a time that no row uses, so the text can only match if the setter changed it.
    box.setTime(QTime(6, 0));
    if (joint)
        box.setJointTime(stored);
    else
        box.setOverflowTime(stored);
    QCOMPARE(box.currentText(), shown);
    QCOMPARE(joint ? box.jointTime() : box.overflowTime(), stored);
}

void TimeComboBoxTest::readsTheShownText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("time");
    QTest::newRow("time") << "07:45" << QTime(7, 45);
    // Text that is no time gives an invalid QTime, while getTimeString() still hands the text back
    // as it stands.
    QTest::newRow("out of range") << "99:99" << QTime();
}

void TimeComboBoxTest::readsTheShownText()
{
    QFETCH(QString, text);
    QFETCH(QTime, time);
    TimeComboBox box;
    box.lineEdit()->setText(text);
    QCOMPARE(box.getTimeFromString(), time);
    QCOMPARE(box.getTimeString(TimeComboBox::HoursMinutes), text);
}

void TimeComboBoxTest::focusSignalsAndWheel()
{
    TimeComboBox box;
    box.setTime(QTime(10, 0));
    QSignalSpy gotFocus(&box, &TimeComboBox::getFocus);
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&box, &in);
    QCOMPARE(gotFocus.count(), 1);

    // One notch upwards, as 120 is the usual angle delta of a wheel step. A plain QComboBox would
    // move to a neighbouring entry; this box must keep its time, so that scrolling over it changes
    // nothing.
    QWheelEvent wheel(QPointF(5, 5), box.mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&box, &wheel);
    QCOMPARE(box.time(), QTime(10, 0));
    QCOMPARE(box.currentText(), QStringLiteral("10:00"));
}

void TimeComboBoxTest::timesComeBackFromAStoredFilter()
{
    TimeComboBox start;
    TimeComboBox end;
    type(start, "0730");
    leave(start);
    type(end, "0000");
    leave(end);

    sarvik::db::SavedFilterFilter filter(0);
    filter.initDateSelection()->setSelectedTimeFrom(start.time());
    // The end is read with overflowTime(), so "0000" is saved as the end of the day. The second
    // initDateSelection() must return the selection made by the first, or the start time would be
    // lost.
    filter.initDateSelection()->setSelectedTimeTo(end.overflowTime());
    const auto restored =
        std::dynamic_pointer_cast<sarvik::db::SavedFilterFilter>(sarvik::db::EntityJson::complexFromJson(
            sarvik::db::SavedFilterFilter::typeName, sarvik::db::EntityJson::complexToJson(filter)));
    QVERIFY(restored);
    const auto dates = restored->getDateSelection();
    // Compared to the millisecond: if JSON dropped the fraction, the value would no longer equal
    // the end of the day.
    QCOMPARE(dates->getSelectedTimeTo(), std::optional<QTime>(endOfDay));

    TimeComboBox freshStart;
    TimeComboBox freshEnd;
    freshStart.setTime(*dates->getSelectedTimeFrom());
    freshEnd.setOverflowTime(*dates->getSelectedTimeTo());
    QCOMPARE(freshStart.currentText(), QStringLiteral("07:30"));
    QCOMPARE(freshEnd.currentText(), QStringLiteral("00:00"));
    QCOMPARE(freshEnd.overflowTime(), endOfDay);
}

QTEST_MAIN(TimeComboBoxTest)
#include "tst_TimeComboBox.moc"
