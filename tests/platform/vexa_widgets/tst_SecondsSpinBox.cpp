// The seconds spin box: its duration text, typed durations, and that
// leaving the field keeps seconds the text does not show.
#include "sarvik/widgets/SecondsSpinBox.h"

#include <QLineEdit>
#include <QTest>
#include <QTime>

using sarvik::widgets::SecondsSpinBox;

namespace {

// A duration box over a signed range of 50,000 hours.
struct DurationBox
{
    SecondsSpinBox box;

    DurationBox()
    {
        // 50,000 hours times 3600 seconds is 180,000,000, which still fits a 32-bit int.
        box.setRange(-180000000, 180000000);
        box.setDisplayFormat(SecondsSpinBox::HoursMinutes);
    }

    QString text() { return box.findChild<QLineEdit*>()->text(); }

    // Selects the old text first so that the keys replace it, then presses Enter to make the box
    // read what was typed.
    void type(const QString& text)
    {
        box.findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(&box, text);
        QTest::keyClick(&box, Qt::Key_Enter);
    }
};

} // namespace

class SecondsSpinBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void showsDurations_data();
    void showsDurations();
    void readsTypedDurations_data();
    void readsTypedDurations();
    void leavingTheFieldKeepsHiddenSeconds();
    void valueFromTime_data();
    void valueFromTime();
    void plainSecondsByDefault();
};

// The text drops the seconds and does not round: 5459 is 01:30 and 59 seconds. Negative values are
// cut towards zero, so -61 shows one minute, and the sign stays although the hours are 0.
void SecondsSpinBoxTest::showsDurations_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("hours and minutes") << 5400 << "01:30";
    QTest::newRow("seconds are not shown") << 5459 << "01:30";
    QTest::newRow("negative below a minute") << -61 << "-00:01";
    QTest::newRow("zero") << 0 << "00:00";
    QTest::newRow("50,000 hours") << 180000000 << "50000:00";
}

void SecondsSpinBoxTest::showsDurations()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);
    DurationBox d;
    d.box.setValue(seconds);
    QCOMPARE(d.text(), text);
    // The step follows the display format: with minutes as the smallest part shown, one step is 60
    // seconds.
    QCOMPARE(d.box.singleStep(), 60);
}

// Hours are not limited to a day: 100:05 is 100 * 3600 + 5 * 60 = 360300. Text that is not a valid
// duration, such as 75 minutes, leaves the value of 42 set beforehand.
void SecondsSpinBoxTest::readsTypedDurations_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("seconds");
    QTest::newRow("duration") << "02:15" << 8100;
    QTest::newRow("one hour digit") << "2:15" << 8100;
    QTest::newRow("negative") << "-01:00" << -3600;
    QTest::newRow("beyond a day") << "100:05" << 360300;
    QTest::newRow("minutes out of range keep the value") << "01:75" << 42;
    QTest::newRow("letters keep the value") << "ab" << 42;
}

void SecondsSpinBoxTest::readsTypedDurations()
{
    QFETCH(QString, typed);
    QFETCH(int, seconds);
    DurationBox d;
    // No valid row yields 42, so finding it afterwards means that the typed text was rejected.
    d.box.setValue(42);
    d.type(typed);
    QCOMPARE(d.box.value(), seconds);
}

// The field shows 01:30 for 5459, and reading that text back would give 5400. Neither
// interpretText() nor Enter may overwrite the value while the text is unedited.
void SecondsSpinBoxTest::leavingTheFieldKeepsHiddenSeconds()
{
    DurationBox d;
    d.box.setValue(5459);
    d.box.interpretText();
    QCOMPARE(d.box.value(), 5459);
    QTest::keyClick(&d.box, Qt::Key_Enter);
    QCOMPARE(d.box.value(), 5459);
}

// 01:30:15 is 3600 + 1800 + 15 = 5415. The 999 milliseconds must not round the last second of the
// day up to 86400, and an invalid time counts as 0.
void SecondsSpinBoxTest::valueFromTime_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<int>("seconds");
    QTest::newRow("time of day") << QTime(1, 30, 15) << 5415;
    QTest::newRow("milliseconds dropped") << QTime(23, 59, 59, 999) << 86399;
    QTest::newRow("invalid time") << QTime() << 0;
}

void SecondsSpinBoxTest::valueFromTime()
{
    QFETCH(QTime, time);
    QFETCH(int, seconds);
    DurationBox d;
    // A start value other than 0 shows that an invalid time really sets the box to 0 and is not
    // just ignored.
    d.box.setValue(7);
    d.box.setValueFromTime(time);
    QCOMPARE(d.box.value(), seconds);
}

// With no display format set, the box shows the bare number and steps by one second.
void SecondsSpinBoxTest::plainSecondsByDefault()
{
    SecondsSpinBox box;
    box.setRange(0, 86399);
    box.setValue(5459);
    QCOMPARE(box.findChild<QLineEdit*>()->text(), QStringLiteral("5459"));
    QCOMPARE(box.singleStep(), 1);
}

QTEST_MAIN(SecondsSpinBoxTest)
#include "tst_SecondsSpinBox.moc"
