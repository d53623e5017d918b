// The range slider's drags (and the read-only slider that ignores them),
// the week preview's rows and the legend's entries.
#include "sarvik/widgets/LegendWidget.h"
#include "sarvik/widgets/RangeSlider.h"
#include "sarvik/widgets/TimelinePreview.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using sarvik::common::Interval;
using sarvik::widgets::LegendWidget;
using sarvik::widgets::RangeSlider;
using sarvik::widgets::TimelinePreview;

namespace {

// Slider values are hours, so 24.0 - Minute is 23:59.
constexpr double Minute = 1.0 / 60.0;

// Sends press, move and release straight to the widget in its own coordinates, without the window
// system. The move names no button of its own but reports the left one as held, as Qt does during
// a drag.
void drag(QWidget* widget, const QPoint& from, const QPoint& to)
{
    QMouseEvent press(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    for (QMouseEvent* event : {&press, &move, &release})
        QApplication::sendEvent(widget, event);
}

} // namespace

class ScheduleWidgetsTest : public QObject
{
    Q_OBJECT

private slots:
    void sliderDrags_data();
    void sliderDrags();
    void labelsPartTheScale_data();
    void labelsPartTheScale();
    void previewRowsAreReplaced();
    void legendShowsTextsAsText();
};

// Each row starts from the range 08:00 to 09:59 and gives the ends expected after the drag. Moving
// the body from 9 to 10 shifts both ends by an hour. Dropping the upper end at 12 gives 11:59, the
// snapped hour plus the offset of minus one minute. The read-only row repeats the first drag and
// expects no change.
void ScheduleWidgetsTest::sliderDrags_data()
{
    QTest::addColumn<QString>("grip");
    QTest::addColumn<double>("snap");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::newRow("body an hour later") << "body" << 1.0 << true << 9.0 << 11.0 - Minute;
    QTest::newRow("upper end snapped, a minute short") << "upper" << 1.0 << true << 8.0 << 12.0 - Minute;
    QTest::newRow("lower end snapped") << "lower" << 1.0 << true << 6.0 << 10.0 - Minute;
    QTest::newRow("read-only ignores it") << "body" << 1.0 << false << 8.0 << 10.0 - Minute;
}

void ScheduleWidgetsTest::sliderDrags()
{
    QFETCH(QString, grip);
    QFETCH(double, snap);
    QFETCH(bool, enabled);
    QFETCH(double, lower);
    QFETCH(double, upper);
    RangeSlider slider(0.0, 24.0 - Minute, 0.25);
    // At this width a pixel stands for about 1.4 minutes or more, so a drop position is only
    // approximate. Snapping to whole hours is what makes the exact comparison below possible.
    slider.resize(1000, 42);
    slider.setMinDistance(Minute);
    slider.setUpperSnapOffset(-Minute);
    slider.setSnapOptions({{snap, QStringLiteral("snap")}});
    slider.addRange(Interval(8.0, 10.0 - Minute, 3), Qt::green, QString());
    slider.setEnabled(enabled);
    slider.show();
    // Attached after the range is added, so only signals caused by the drag are counted.
    QSignalSpy updated(&slider, &RangeSlider::updated);
    const int y = slider.height() / 4;
    if (grip == "body")
        drag(&slider, {slider.valueToX(9.0), y}, {slider.valueToX(10.0), y});
    else if (grip == "upper")
        drag(&slider, {slider.valueToX(10.0), y}, {slider.valueToX(12.0), y});
    else
        drag(&slider, {slider.valueToX(8.0), y}, {slider.valueToX(6.0), y});
    const Interval& interval = slider.getIntervalAt(0);
    QVERIFY2(qAbs(interval.getLower() - lower) < 1e-6, qPrintable(QString::number(interval.getLower())));
    QVERIFY2(qAbs(interval.getUpper() - upper) < 1e-6, qPrintable(QString::number(interval.getUpper())));
    // The type given with the interval must survive the move, as a drag may change only the
    // bounds.
    QCOMPARE(interval.getType(), 3);
    // An enabled slider must report the drag and a disabled one must stay silent; the signal's
    // first argument is the index of the range, here 0.
    QCOMPARE(updated.isEmpty(), !enabled);
    if (enabled)
        QCOMPARE(updated.last().at(0).toInt(), 0);
}

// The labels split the scale into count - 1 equal steps, measured to the maximum plus the minimum
// distance. For a day that is 24 hours over 6 gaps, 4 hours each, and the last label shows the
// maximum itself, 23:59. With no minimum distance, 12 hours over 4 gaps give 3 hours. A single
// label has no gap to divide by and shows the start.
void ScheduleWidgetsTest::labelsPartTheScale_data()
{
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("minDistance");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("a day up to its last minute")
        << 24.0 - Minute << Minute << 7 << QStringList{"00:00", "04:00", "08:00", "12:00", "16:00", "20:00", "23:59"};
    QTest::newRow("a scale without a last minute")
        << 12.0 << 0.0 << 5 << QStringList{"00:00", "03:00", "06:00", "09:00", "12:00"};
    QTest::newRow("one label") << 24.0 - Minute << Minute << 1 << QStringList{"00:00"};
}

void ScheduleWidgetsTest::labelsPartTheScale()
{
    QFETCH(double, maximum);
    QFETCH(double, minDistance);
    QFETCH(int, count);
    QFETCH(QStringList, labels);
    RangeSlider slider(0.0, maximum, 1.0);
    slider.setMinDistance(minDistance);
    slider.setLabelCount(count);
    QCOMPARE(slider.labelTexts(), labels);
}

void ScheduleWidgetsTest::previewRowsAreReplaced()
{
    TimelinePreview preview(nullptr, 0.0, 24.0 - Minute);
    preview.addRow(0, QStringLiteral("Mon"), {}, true);
    preview.addRow(1, QStringLiteral("Tue"), {{Interval(8.0, 9.0), Qt::green}}, true);
    // An update replaces the ranges of a row: row 0 goes from none to two, row 1 from one to none,
    // while the labels set by addRow() stay.
    preview.updateRow(0, {{Interval(10.0, 11.0), Qt::red}, {Interval(12.0, 13.0), Qt::blue}}, false);
    preview.updateRow(1, {}, false);
    preview.updateRow(7, {{Interval(1.0, 2.0), Qt::red}}, false); // no such row: nothing
    QCOMPARE(preview.getRowCount(), 2);
    QCOMPARE(preview.getRowLabel(1), QStringLiteral("Tue"));
    QCOMPARE(preview.getRowRanges(0).size(), 2);
    // The ranges keep the order they were passed in, so the second one is blue.
    QCOMPARE(preview.getRowRanges(0).at(1).second, QColor(Qt::blue));
    QVERIFY(preview.getRowRanges(1).isEmpty());
}

void ScheduleWidgetsTest::legendShowsTextsAsText()
{
    LegendWidget legend(3);
    legend.addEntry(QColor(255, 64, 64), QStringLiteral("Access denied"));
    // QLabel detects rich text by default and would show this as a bold word without its tags, so
    // the labels must be set to plain text.
    legend.addEntry(Qt::green, QStringLiteral("<b>Bold</b>"));
    QCOMPARE(legend.getEntryCount(), 2);
    QCOMPARE(legend.getEntryText(1), QStringLiteral("<b>Bold</b>"));
    QCOMPARE(legend.getEntryColor(0), QColor(255, 64, 64));
    for (const QLabel* label : legend.findChildren<QLabel*>(QStringLiteral("legendText")))
        QCOMPARE(label->textFormat(), Qt::PlainText);
    legend.clear();
    QCOMPARE(legend.getEntryCount(), 0);
    // Searched right after clear() with no event loop in between, so labels still parented to the
    // legend and merely waiting for deleteLater() would be found.
    QVERIFY(legend.findChildren<QLabel*>(QStringLiteral("legendText")).isEmpty());
}

QTEST_MAIN(ScheduleWidgetsTest)
#include "tst_ScheduleWidgets.moc"
