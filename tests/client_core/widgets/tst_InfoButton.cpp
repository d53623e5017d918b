// The info button's delayed popup, its lock, its icons and where the popup
// stands.
#include "widgets/InfoButton.h"
#include "widgets/InfoPopup.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

using sarvik::client::InfoButton;
using sarvik::client::InfoPopup;

namespace {

void enter(QWidget* widget)
{
    QEvent event(QEvent::Enter);
    QApplication::sendEvent(widget, &event);
}

void leave(QWidget* widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

// Longer than the show delay.
void waitPastDelay()
{
    QTest::qWait(InfoButton::ShowDelayMs + 150);
}

QString iconOf(InfoButton& button)
{
    return button.findChild<QLabel*>(QStringLiteral("iconLabel"))->property("icon").toString();
}

QString lockProperty(InfoButton& button)
{
    return button.findChild<QLabel*>(QStringLiteral("iconLabel"))->property("isLocked").toString();
}

} // namespace

class tst_InfoButton : public QObject
{
    Q_OBJECT

private slots:
    void hoverShowsAfterTheDelayAndLeavingHides();
    void noPopupWithoutResting_data();
    void noPopupWithoutResting();
    void lockPinsThePopup();
    void lockedFromOutside();
    void contextPicksTheIcon_data();
    void contextPicksTheIcon();
    void placement_data();
    void placement();
};

void tst_InfoButton::hoverShowsAfterTheDelayAndLeavingHides()
{
    InfoButton button(QStringLiteral("Cards are read at the desk."));
    button.show();
    QSignalSpy shown(&button, &InfoButton::infoShown);
    QSignalSpy hidden(&button, &InfoButton::infoHidden);
    enter(&button);
    // Not at once, nor once the events then pending have been handled: the popup waits for the delay.
    QVERIFY(!button.getPopup());
    QCoreApplication::processEvents();
    QVERIFY(!button.getPopup());
    QTRY_COMPARE(shown.count(), 1);
    const auto popup = button.getPopup();
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->text(), QStringLiteral("Cards are read at the desk."));

    leave(&button);
    QVERIFY(!popup->isVisible());
    QCOMPARE(hidden.count(), 1);
    // The hidden popup still follows the text.
    button.setText(QStringLiteral("Cards are read at any reader."));
    QCOMPARE(popup->text(), QStringLiteral("Cards are read at any reader."));
}

void tst_InfoButton::noPopupWithoutResting_data()
{
    QTest::addColumn<QString>("interruption");
    QTest::newRow("pointer leaves at once") << "leave";
    QTest::newRow("lockable button clicked first") << "click";
    QTest::newRow("button deleted meanwhile") << "delete";
}

void tst_InfoButton::noPopupWithoutResting()
{
    QFETCH(QString, interruption);
    QPointer<InfoButton> button = new InfoButton(QStringLiteral("help"), true);
    button->show();
    QSignalSpy shown(button.data(), &InfoButton::infoShown);
    enter(button);
    if (interruption == QLatin1String("leave"))
        leave(button);
    else if (interruption == QLatin1String("click"))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        delete button.data();
    waitPastDelay();
    QCOMPARE(shown.count(), 0);
    if (button) {
        QVERIFY(!button->getPopup());
        delete button.data();
    }
}

void tst_InfoButton::lockPinsThePopup()
{
    InfoButton button(QStringLiteral("help"), true);
    button.show();
    QSignalSpy shown(&button, &InfoButton::infoShown);
    QSignalSpy hidden(&button, &InfoButton::infoHidden);
    enter(&button);
    QTRY_COMPARE(shown.count(), 1);

    QTest::mouseClick(&button, Qt::LeftButton);
    QVERIFY(button.getIsLocked());
    QCOMPARE(lockProperty(button), QStringLiteral("true"));
    leave(&button);
    QVERIFY(button.getPopup()->isVisible());
    QCOMPARE(hidden.count(), 0);

    // Unlocked, it stays until the pointer leaves.
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(lockProperty(button), QStringLiteral("false"));
    QVERIFY(button.getPopup()->isVisible());
    leave(&button);
    QVERIFY(!button.getPopup()->isVisible());
    QCOMPARE(hidden.count(), 1);
}

void tst_InfoButton::lockedFromOutside()
{
    InfoButton button(QStringLiteral("help"));
    button.show();
    QSignalSpy shown(&button, &InfoButton::infoShown);
    enter(&button);
    QTRY_COMPARE(shown.count(), 1);

    button.setIsLocked(true);
    QCOMPARE(lockProperty(button), QStringLiteral("true"));
    leave(&button);
    QVERIFY(button.getPopup()->isVisible());
    // Clicks do not unlock a button that is not lockable, and no new popup
    // comes while it is locked.
    QTest::mouseClick(&button, Qt::LeftButton);
    QVERIFY(button.getIsLocked());
    enter(&button);
    waitPastDelay();
    QCOMPARE(shown.count(), 1);
}

void tst_InfoButton::contextPicksTheIcon_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("icon");
    QTest::newRow("info") << int(InfoButton::Info) << "info";
    QTest::newRow("warning") << int(InfoButton::Warning) << "warning";
    QTest::newRow("error") << int(InfoButton::Error) << "error";
    QTest::newRow("check") << int(InfoButton::Check) << "check";
    QTest::newRow("pending") << int(InfoButton::Pending) << "pending";
    QTest::newRow("unknown keeps the last") << 7 << "warning";
}

void tst_InfoButton::contextPicksTheIcon()
{
    QFETCH(int, context);
    QFETCH(QString, icon);
    InfoButton button(QStringLiteral("help"));
    QCOMPARE(iconOf(button), QStringLiteral("info"));
    button.setContext(InfoButton::Warning);
    button.setContext(InfoButton::Context(context));
    QCOMPARE(int(button.getContext()), context);
    QCOMPARE(iconOf(button), icon);
}

void tst_InfoButton::placement_data()
{
    QTest::addColumn<QPoint>("button");
    QTest::addColumn<QString>("expected");
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    QTest::newRow("room on the right") << QPoint(100, 200) << "right";
    QTest::newRow("near the right edge") << QPoint(s.right() - 100, 200) << "left";
    QTest::newRow("near the bottom") << QPoint(100, s.bottom() - 30) << "moved";
    QTest::newRow("off the left edge") << QPoint(-200, 200) << "clamped";
}

void tst_InfoButton::placement()
{
    QFETCH(QPoint, button);
    QFETCH(QString, expected);
    QWidget anchor;
    anchor.setFixedSize(24, 24);
    anchor.move(button);
    anchor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&anchor));
    const QPoint corner = anchor.mapToGlobal(QPoint(0, 0));
    const auto popup = InfoPopup::showInfo(QStringLiteral("A longer help text for the popup"), &anchor);
    const int w = popup->width();
    const int h = popup->height();

    QPoint place(corner.x() + 24, corner.y() + 12 - 42);
    if (expected == QLatin1String("left"))
        place.rx() = corner.x() - w;
    if (expected == QLatin1String("moved"))
        place.ry() += 2 * 42 - h;
    if (expected == QLatin1String("clamped"))
        place.rx() = 50;
    QCOMPARE(popup->pos(), place);
}

QTEST_MAIN(tst_InfoButton)
#include "tst_InfoButton.moc"
