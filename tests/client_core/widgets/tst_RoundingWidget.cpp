// The rounding widget driven by the keyboard: the units and thresholds it
// offers in either order, a stored choice selected, and what it reports
// when the operator changes the unit.
#include "widgets/RoundingWidget.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

using sarvik::client::RoundingWidget;

namespace {

QComboBox* unitBox(RoundingWidget& widget)
{
    return widget.findChild<QComboBox*>(QStringLiteral("roundingUnitComboBox"));
}

QComboBox* thresholdBox(RoundingWidget& widget)
{
    return widget.findChild<QComboBox*>(QStringLiteral("roundFromCombobox"));
}

// The values behind the entries, from top to bottom. Comparing the whole list checks the order as
// well as the contents.
QList<int> dataOf(const QComboBox* box)
{
    QList<int> values;
    for (int i = 0; i < box->count(); ++i)
        values << box->itemData(i).toInt();
    return values;
}

// Steps down the list with the arrow key, as the operator would.
void chooseUnit(RoundingWidget& widget, const QString& text)
{
    // The arrow only goes down, so the unit wanted must stand at or below the current one. A unit
    // already current takes no key press.
    QComboBox* box = unitBox(widget);
    box->setFocus();
    // Bounded by the number of entries, so a unit that is not offered ends the loop and fails the
    // comparison below instead of pressing for ever.
    for (int i = 0; i < box->count() && box->currentText() != text; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    // A failure here returns from this helper only; the calling test is marked as failed but goes
    // on.
    QCOMPARE(box->currentText(), text);
}

} // namespace

class RoundingWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void freshWidgetDoesNotRound();
    void thresholdsOfAUnit_data();
    void thresholdsOfAUnit();
    void withoutNoRounding();
    void storedChoiceSelected_data();
    void storedChoiceSelected();
    void unitChangeReportsOnceWithTheNewList();
};

void RoundingWidgetTest::freshWidgetDoesNotRound()
{
    RoundingWidget widget;
    QCOMPARE(widget.objectName(), QStringLiteral("sarvik__client__RoundingWidget"));
    QCOMPARE(unitBox(widget)->currentText(), QStringLiteral("1 min"));
    QCOMPARE(dataOf(unitBox(widget)), (QList<int>{1, 5, 10, 15, 20, 30, 60}));
    QCOMPARE(widget.unit(), 1);
    QCOMPARE(widget.threshold(), 0);
    // isHidden() tells whether the box itself was hidden. isVisible() would be false for any child
    // here, as the widget is never shown.
    QVERIFY(thresholdBox(widget)->isHidden());
    QVERIFY(widget.findChild<QLabel*>(QStringLiteral("roundFromLabel"))->isHidden());
    QCOMPARE(widget.findChild<QLabel*>(QStringLiteral("roundFromLabel"))->property("context").toString(),
             QStringLiteral("compact"));
}

// The unit itself is the threshold for always rounding down, and 0 the one for always rounding up.
// Direction 0 lists them from the unit to 0, direction 1 the other way round.
void RoundingWidgetTest::thresholdsOfAUnit_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QList<int>>("thresholds");
    QTest::newRow("5 mins") << QStringLiteral("5 mins") << 0 << QList<int>{5, 4, 3, 2, 1, 0};
    QTest::newRow("10 mins") << QStringLiteral("10 mins") << 0 << QList<int>{10, 8, 6, 5, 4, 2, 0};
    QTest::newRow("15 mins") << QStringLiteral("15 mins") << 0 << QList<int>{15, 10, 5, 0};
    QTest::newRow("15 mins reversed") << QStringLiteral("15 mins") << 1 << QList<int>{0, 5, 10, 15};
    QTest::newRow("1 hours") << QStringLiteral("1 hours") << 0
                             << QList<int>{60, 55, 50, 45, 40, 35, 30, 25, 20, 15, 10, 5, 0};
}

void RoundingWidgetTest::thresholdsOfAUnit()
{
    QFETCH(QString, unit);
    QFETCH(int, direction);
    QFETCH(QList<int>, thresholds);
    RoundingWidget widget(RoundingWidget::RoundingDirection(direction), nullptr);
    chooseUnit(widget, unit);
    QComboBox* box = thresholdBox(widget);
    QVERIFY(!box->isHidden());
    QCOMPARE(dataOf(box), thresholds);
    // Where "Always round down" stands: first in direction 0, last in direction 1. The opposite
    // entry mirrors it: with four entries reversed, down is 3 and up is 4 - 1 - 3 = 0.
    const int down = direction == 0 ? 0 : box->count() - 1;
    QCOMPARE(box->itemText(down), QStringLiteral("Always round down"));
    QCOMPARE(box->itemText(box->count() - 1 - down), QStringLiteral("Always round up"));
    // The third entry from the rounding-down end, an ordinary threshold in each row: for 15
    // minutes that is 5, at index 2 or, reversed, at 4 - 3 = 1.
    QCOMPARE(box->itemText(direction == 0 ? 2 : box->count() - 3),
             QStringLiteral("Round up from %1 mins").arg(thresholds.at(direction == 0 ? 2 : box->count() - 3)));

    // Turning the order round keeps the unit and reverses the list.
    widget.setDirection(RoundingWidget::RoundingDirection(1 - direction));
    std::reverse(thresholds.begin(), thresholds.end());
    QCOMPARE(dataOf(box), thresholds);
    QCOMPARE(unitBox(widget)->currentText(), unit);
}

void RoundingWidgetTest::withoutNoRounding()
{
    RoundingWidget widget;
    // Takes away the unit of 1 minute, which was the current one. The selection falls to 5
    // minutes, the threshold list is built for it, and its first entry, 5, becomes the threshold.
    widget.setIncludeNoRounding(false);
    QCOMPARE(dataOf(unitBox(widget)), (QList<int>{5, 10, 15, 20, 30, 60}));
    QCOMPARE(unitBox(widget)->currentText(), QStringLiteral("5 mins"));
    QCOMPARE(dataOf(thresholdBox(widget)), (QList<int>{5, 4, 3, 2, 1, 0}));
    QVERIFY(!thresholdBox(widget)->isHidden());
    QCOMPARE(widget.threshold(), 5);
}

// A stored threshold of -1 means always round down and is read back as the unit, so 30 and -1 give
// 30. A threshold that is not offered selects nothing and reads as 0, the same number as "Always
// round up"; only the shown text tells them apart.
void RoundingWidgetTest::storedChoiceSelected_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<QString>("unitShown");
    QTest::addColumn<QString>("thresholdShown");
    QTest::addColumn<int>("thresholdRead");
    QTest::newRow("round down") << 30 << -1 << QStringLiteral("30 mins") << QStringLiteral("Always round down") << 30;
    QTest::newRow("threshold offered") << 30 << 20 << QStringLiteral("30 mins")
                                       << QStringLiteral("Round up from 20 mins") << 20;
    QTest::newRow("round up") << 10 << 0 << QStringLiteral("10 mins") << QStringLiteral("Always round up") << 0;
    QTest::newRow("threshold not offered") << 30 << 7 << QStringLiteral("30 mins") << QString() << 0;
    // An unknown unit falls back to 1 minute, and its threshold is dropped with it.
    QTest::newRow("unit not offered") << 45 << 5 << QStringLiteral("1 min") << QString() << 0;
    QTest::newRow("no unit") << 0 << -1 << QStringLiteral("1 min") << QString() << 0;
}

void RoundingWidgetTest::storedChoiceSelected()
{
    QFETCH(int, unit);
    QFETCH(int, threshold);
    QFETCH(QString, unitShown);
    QFETCH(QString, thresholdShown);
    QFETCH(int, thresholdRead);
    RoundingWidget widget;
    // Starts from a unit no row expects, so a row that ends on "1 min" shows that init() really
    // moved the selection and did not just leave a fresh widget alone.
    chooseUnit(widget, QStringLiteral("15 mins"));
    widget.init(unit, threshold);
    QCOMPARE(unitBox(widget)->currentText(), unitShown);
    QCOMPARE(thresholdBox(widget)->currentText(), thresholdShown);
    QCOMPARE(widget.threshold(), thresholdRead);
}

void RoundingWidgetTest::unitChangeReportsOnceWithTheNewList()
{
    RoundingWidget widget;
    // Done before the spies exist. From 5 to 10 minutes is a single key press, so one unitChanged
    // is exactly what the step should cause.
    chooseUnit(widget, QStringLiteral("5 mins"));
    QSignalSpy units(&widget, &RoundingWidget::unitChanged);
    QSignalSpy changes(&widget, &RoundingWidget::changed);
    chooseUnit(widget, QStringLiteral("10 mins"));
    QCOMPARE(units.count(), 1);
    QCOMPARE(units.first().first().toInt(), 10);
    // The signal carries the unit and the threshold. The last one sent must pair 10 with the first
    // threshold of the new list; 10 with 5 would be left over from the old one.
    QCOMPARE(changes.last(), (QList<QVariant>{10, 10}));
    QCOMPARE(widget.unit(), 10);
    QCOMPARE(widget.threshold(), 10);

    QSignalSpy thresholds(&widget, &RoundingWidget::thresholdChanged);
    QComboBox* box = thresholdBox(widget);
    box->setFocus();
    // One step down from 10, the first entry for this unit, to 8. The unit stays, so changed
    // reports 10 and 8.
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(thresholds.count(), 1);
    QCOMPARE(changes.last(), (QList<QVariant>{10, 8}));
}

QTEST_MAIN(RoundingWidgetTest)
#include "tst_RoundingWidget.moc"
