// The busy overlay over a widget: what appears when, how it follows the
// widget, and that dropping it early or losing the widget is harmless.
#include "TestServices.h"

#include "widgets/OverlayWaitingSpinner.h"
#include "widgets/QtWaitingSpinner.h"

#include <QGraphicsBlurEffect>
#include <QLabel>
#include <QtTest>

using sarvik::client::makeOverlaySpinnerOn;
using sarvik::client::makeOverlaySpinnerOnMainWindow;
using sarvik::client::OverlayWaitingSpinner;

namespace {

QWidget* overlayOf(QWidget& covered)
{
    return covered.findChild<QWidget*>(QStringLiteral("waitingOverlay"));
}

} // namespace

class OverlayWaitingSpinnerTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { fixtures::removeServices(); }

    void indicatorAndTextFitTheWidget_data();
    void indicatorAndTextFitTheWidget();
    void overlayFadesInItsColour_data();
    void overlayFadesInItsColour();
    void droppedEarlyShowsNothing();
    void blurModeBlursUntilDropped();
    void followsTheWidgetsSize();
    void survivesTheCoveredWidget();
    void coversTheMainWindow();
    void trailFadesBehindTheBrightestLine();
};

void OverlayWaitingSpinnerTest::indicatorAndTextFitTheWidget_data()
{
    QTest::addColumn<QSize>("covered");
    QTest::addColumn<int>("indicatorSide");
    QTest::newRow("narrow widget shrinks the indicator") << QSize(40, 100) << 32;
    QTest::newRow("48 pixels keeps the default") << QSize(48, 48) << 50;
    QTest::newRow("large widget") << QSize(400, 300) << 50;
}

void OverlayWaitingSpinnerTest::indicatorAndTextFitTheWidget()
{
    QFETCH(QSize, covered);
    QFETCH(int, indicatorSide);
    QWidget widget;
    widget.resize(covered);
    widget.show();
    const auto spinner = makeOverlaySpinnerOn(&widget, true, QStringLiteral("Please wait..."), false);

    QWidget* overlay = overlayOf(widget);
    QVERIFY(overlay);
    QVERIFY(overlay->isVisible());
    QCOMPARE(overlay->geometry(), QRect(QPoint(0, 0), covered));
    QTRY_VERIFY(widget.findChild<QtWaitingSpinner*>());
    const auto* indicator = widget.findChild<QtWaitingSpinner*>();
    QCOMPARE(indicator->size(), QSize(indicatorSide, indicatorSide));
    QVERIFY(indicator->isSpinning());
    QCOMPARE(indicator->geometry().center(), QRect(QPoint(0, 0), covered).center());
    const auto* label = widget.findChild<QLabel*>();
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Please wait..."));
    QCOMPARE(label->y(), covered.height() / 2 + indicatorSide / 2 + 32);
}

void OverlayWaitingSpinnerTest::overlayFadesInItsColour_data()
{
    QTest::addColumn<bool>("white");
    QTest::addColumn<QString>("sheet");
    QTest::newRow("grey-blue") << false << QStringLiteral("background-color: rgba(234, 241, 244, 192)");
    QTest::newRow("white") << true << QStringLiteral("background-color: rgba(255, 255, 255, 192)");
}

void OverlayWaitingSpinnerTest::overlayFadesInItsColour()
{
    QFETCH(bool, white);
    QFETCH(QString, sheet);
    QWidget widget;
    widget.resize(200, 200);
    const auto spinner = makeOverlaySpinnerOn(&widget, true, QString(), white);

    QCOMPARE(spinner->overlayAlpha(), 0);
    QTRY_COMPARE(spinner->overlayAlpha(), 192);
    QCOMPARE(overlayOf(widget)->styleSheet(), sheet);
    QVERIFY2(!widget.findChild<QLabel*>(), "an empty text makes no label");
}

void OverlayWaitingSpinnerTest::droppedEarlyShowsNothing()
{
    QWidget widget;
    widget.resize(200, 200);
    auto spinner = makeOverlaySpinnerOn(&widget, true, QStringLiteral("Please wait..."), false);
    QPointer<OverlayWaitingSpinner> watched = spinner.get();
    spinner.reset();

    QTRY_VERIFY(!watched);
    QTRY_VERIFY(!overlayOf(widget));
    QTest::qWait(300);
    QVERIFY(!widget.findChild<QtWaitingSpinner*>());
    QVERIFY(!widget.findChild<QLabel*>());
}

void OverlayWaitingSpinnerTest::blurModeBlursUntilDropped()
{
    QWidget widget;
    widget.resize(200, 200);
    auto spinner = makeOverlaySpinnerOn(&widget, false, QStringLiteral("Saving"), false);

    QTRY_VERIFY(qobject_cast<QGraphicsBlurEffect*>(widget.graphicsEffect()));
    QTRY_COMPARE(qobject_cast<QGraphicsBlurEffect*>(widget.graphicsEffect())->blurRadius(), 7.0);
    QVERIFY(!widget.findChild<QtWaitingSpinner*>());
    const auto* label = widget.findChild<QLabel*>();
    QVERIFY(label);
    QCOMPARE(label->y(), 100 - QFontMetrics(QFont(QStringLiteral("Montserrat"), 20)).height() / 2);

    spinner.reset();
    QTRY_VERIFY(!widget.graphicsEffect());
    QVERIFY(!overlayOf(widget));
}

void OverlayWaitingSpinnerTest::followsTheWidgetsSize()
{
    QWidget widget;
    widget.resize(200, 100);
    widget.show();
    const auto spinner = makeOverlaySpinnerOn(&widget, true, QStringLiteral("Please wait..."), false);
    QTRY_VERIFY(widget.findChild<QLabel*>());

    widget.resize(600, 400);
    QCOMPARE(overlayOf(widget)->size(), QSize(600, 400));
    QCOMPARE(widget.findChild<QtWaitingSpinner*>()->pos(), QPoint(300 - 25, 200 - 25));
    QCOMPARE(widget.findChild<QLabel*>()->geometry(), QRect(0, 200 + 25 + 32, 600, 400));
}

void OverlayWaitingSpinnerTest::survivesTheCoveredWidget()
{
    auto widget = std::make_unique<QWidget>();
    widget->resize(200, 200);
    auto spinner = makeOverlaySpinnerOn(widget.get(), false, QStringLiteral("Please wait..."), false);
    QTRY_VERIFY(widget->graphicsEffect());

    widget.reset();
    spinner->setOverlayAlpha(50);
    spinner.reset();
    QTest::qWait(10);
}

void OverlayWaitingSpinnerTest::coversTheMainWindow()
{
    auto mainWindow = std::make_shared<fixtures::TestMainWindow>();
    mainWindow->window.resize(300, 200);

    const auto spinner = makeOverlaySpinnerOnMainWindow(*mainWindow, true, QString(), false);

    QVERIFY(overlayOf(mainWindow->window));
    QTRY_VERIFY(mainWindow->window.findChild<QtWaitingSpinner*>());
}

void OverlayWaitingSpinnerTest::trailFadesBehindTheBrightestLine()
{
    const QList<double> expected{1.0, 0.9056, 0.8111, 0.7167, 0.6222, 0.5278, 0.4333, 0.3389, 0.2444, 0.15, 0.15, 0.15};
    for (int distance = 0; distance < expected.size(); ++distance) {
        const QColor color = QtWaitingSpinner::currentLineColor(distance, 12, 70.0, 15.0, Qt::black);
        QVERIFY2(qAbs(color.alphaF() - expected[distance]) < 0.001, qPrintable(QString::number(distance)));
    }
    QCOMPARE(QtWaitingSpinner::calculateTimerInterval(12, 1), 83);
    QCOMPARE(QtWaitingSpinner::lineCountDistanceFromPrimary(3, 1, 12), 10);
}

QTEST_MAIN(OverlayWaitingSpinnerTest)
#include "tst_OverlayWaitingSpinner.moc"
