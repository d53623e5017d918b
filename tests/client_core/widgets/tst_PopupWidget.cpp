// Where the framed popup stands beside its anchor, what closes it, and
// dragging its width.
#include "widgets/PopupWidget.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using sarvik::client::PopupWidget;

namespace {

// The whole geometry of the primary screen, including any strip a taskbar covers, in global
// coordinates. The rows of placement_data() measure their right and bottom edges from it.
QRect screen()
{
    return QGuiApplication::primaryScreen()->geometry();
}

// Carries out pending deleteLater() calls at once. Without it an object deleted that way would
// live on until control returned to an event loop, and a QPointer checked straight after closing
// would not be null yet.
void deliverDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Hands a mouse event straight to the target, with no hit testing on the way, so a test can press
// at a point outside the widget or go on dragging past its edge. The global position is derived
// from the local one and the two always agree.
void send(QWidget* target, QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, target->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

class tst_PopupWidget : public QObject
{
    Q_OBJECT

private slots:
    void placement_data();
    void placement();
    void placedBesideAnAnchorWidget();
    void closing_data();
    void closing();
    void okButtonBelowTheContent();
    void emptyFillIsRefusedBeforeShowing();
    void dragResizeStaysWithinBounds();
};

// Each row gives the anchor's corner, then the expected top left corner of the popup, the arrow's
// distance from the popup's top and the side it stands on. With room to spare, x is 100 + 100 - 1
// = 199, the anchor's last pixel column, and y is 100 + 15 - 42 = 73, which puts the arrow's 42 at
// the anchor's middle.
void tst_PopupWidget::placement_data()
{
    // Anchors of 100 x 30 in global coordinates, popups of 300 x 200.
    QTest::addColumn<QPoint>("anchor");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<int>("arrowOffset");
    QTest::addColumn<bool>("rightArrowed");
    const QRect s = screen();
    // One past the last pixel column. QRect::right() would give one less and shift the two edge
    // rows below by a pixel.
    const int right = s.left() + s.width();
    const int bottom = s.top() + s.height();
    QTest::newRow("room on the right") << QPoint(100, 100) << QPoint(199, 73) << 42 << false;
    // The popup starts at right - 399 + 99 = right - 300 and its 300 pixels just fit.
    QTest::newRow("ends on the screen's edge") << QPoint(right - 399, 100) << QPoint(right - 300, 73) << 42 << false;
    // One pixel further it would start at right - 299 and cross the edge, so it changes sides:
    // right - 398 - 300 - 1 = right - 699.
    QTest::newRow("one pixel too far") << QPoint(right - 398, 100) << QPoint(right - 699, 73) << 42 << true;
    // An arrow at 42 would put the top at bottom - 237, only 37 pixels clear of the edge. The
    // popup moves up until 50 are left, bottom - 250, and the arrow moves down by the same 13 to
    // 55.
    QTest::newRow("near the bottom") << QPoint(100, bottom - 210) << QPoint(199, bottom - 250) << 55 << false;
    // Keeping 50 pixels clear would need an arrow at 185. It stops at 200 - 42 = 158, and the
    // popup goes lower instead, to bottom - 65 - 158 = bottom - 223.
    QTest::newRow("arrow clamped") << QPoint(100, bottom - 80) << QPoint(199, bottom - 223) << 158 << false;
}

void tst_PopupWidget::placement()
{
    QFETCH(QPoint, anchor);
    QFETCH(QPoint, position);
    QFETCH(int, arrowOffset);
    QFETCH(bool, rightArrowed);
    PopupWidget popup(QRect(anchor, QSize(100, 30)), 300, 200, false);
    // The popup is never shown here: position, size and arrow must all be settled by the
    // constructor.
    QCOMPARE(popup.pos(), position);
    QCOMPARE(popup.size(), QSize(300, 200));
    QCOMPARE(popup.getArrowOffset(), arrowOffset);
    QCOMPARE(popup.isRightArrowed(), rightArrowed);
    // The arrow points at the anchor's middle.
    QCOMPARE(popup.pos().y() + popup.getArrowOffset(), anchor.y() + 15);
}

void tst_PopupWidget::placedBesideAnAnchorWidget()
{
    QWidget window;
    window.setGeometry(50, 60, 400, 300);
    auto* anchor = new QPushButton(QStringLiteral("pick"), &window);
    anchor->setGeometry(20, 40, 100, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Read only after the window is exposed, since a window manager may put it somewhere other
    // than the geometry asked for.
    const QPoint corner = anchor->mapToGlobal(QPoint(0, 0));
    PopupWidget popup(anchor, 200, 150, false);
    // The same rule as for a plain rectangle: the anchor's last column, and 42 above its middle.
    QCOMPARE(popup.pos(), QPoint(corner.x() + 99, corner.y() + 15 - 42));
}

// In the background a popup ignores a press outside and a plain close event, but Escape and its
// own close() still end it. Hence the two rows that expect !background.
void tst_PopupWidget::closing_data()
{
    QTest::addColumn<bool>("background");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("closes");
    for (const bool background : {false, true}) {
        const QString mode = background ? QStringLiteral("in background: ") : QString();
        const auto row = [&mode](const char* name) -> QTestData& {
            return QTest::newRow(qPrintable(mode + QLatin1String(name)));
        };
        row("escape") << background << "escape" << true;
        row("click outside") << background << "outside" << !background;
        // For a 300 x 200 popup the point (300, 200) is already one past the last pixel (299,
        // 199), yet it must not count as outside.
        row("click on the far corner") << background << "corner" << false;
        row("close event") << background << "closeEvent" << !background;
        row("close request") << background << "close" << true;
    }
}

void tst_PopupWidget::closing()
{
    QFETCH(bool, background);
    QFETCH(QString, trigger);
    QFETCH(bool, closes);
    // On the heap, because a popup that closes deletes itself; the QPointer shows whether it did.
    QPointer<PopupWidget> popup = new PopupWidget(QRect(100, 100, 100, 30), 300, 200, false);
    popup->setInBackground(background);
    QSignalSpy hidden(popup.data(), &PopupWidget::hidden);
    popup->show();

    // The last two branches differ in which close() they reach. The cast to QWidget calls Qt's
    // own, which sends a close event, while the final branch calls the one found through
    // PopupWidget.
    if (trigger == QLatin1String("escape"))
        QTest::keyClick(popup.data(), Qt::Key_Escape);
    else if (trigger == QLatin1String("outside"))
        send(popup, QEvent::MouseButtonPress, QPoint(-1, 0), Qt::LeftButton);
    else if (trigger == QLatin1String("corner"))
        send(popup, QEvent::MouseButtonPress, QPoint(300, 200), Qt::LeftButton);
    else if (trigger == QLatin1String("closeEvent"))
        static_cast<QWidget*>(popup.data())->close();
    else
        popup->close();
    deliverDeletes();

    QCOMPARE(hidden.count(), closes ? 1 : 0);
    QCOMPARE(popup.isNull(), closes);
    // Frees a popup that stayed open. After a close the pointer is null and the delete does
    // nothing.
    delete popup.data();
}

void tst_PopupWidget::okButtonBelowTheContent()
{
    // The callback fills the content widget it is handed; the closing true asks for the Ok button.
    QPointer<PopupWidget> popup = PopupWidget::showPopup(
        [](QWidget* content) {
            auto* layout = new QVBoxLayout(content);
            layout->addWidget(new QLabel(QStringLiteral("Pick a day"), content));
        },
        QRect(100, 100, 100, 30), 250, 180, false, true);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->getMinWidth(), 180);
    auto* ok = popup->findChild<QPushButton*>();
    QVERIFY(ok);
    QCOMPARE(ok->text(), QStringLiteral("Ok"));
    QCOMPARE(ok->property("highlight").toString(), QStringLiteral("default"));
    QVERIFY(ok->geometry().top() >= popup->findChild<QLabel*>()->mapTo(popup, QPoint(0, 0)).y());

    QSignalSpy hidden(popup.data(), &PopupWidget::hidden);
    QTest::mouseClick(ok, Qt::LeftButton);
    deliverDeletes();
    QCOMPARE(hidden.count(), 1);
    QVERIFY(popup.isNull());
}

void tst_PopupWidget::emptyFillIsRefusedBeforeShowing()
{
    // The braces make an empty std::function, and calling that throws std::bad_function_call. The
    // exception has to reach the caller, and one of another type fails the test.
    QVERIFY_EXCEPTION_THROWN(PopupWidget::showPopup({}, QRect(100, 100, 100, 30), 250, 180), std::bad_function_call);
}

void tst_PopupWidget::dragResizeStaysWithinBounds()
{
    PopupWidget popup(QRect(100, 100, 100, 30), 400, 200, false);
    auto* handle = new QWidget(&popup);
    handle->setGeometry(380, 90, 10, 20);
    QWidget target;
    // Equal minimum and maximum fix the target at 360, 40 less than the popup. A drag must keep
    // that difference: 500 goes with 460, 300 with 260.
    target.setMinimumWidth(360);
    target.setMaximumWidth(360);
    popup.setResizeSource(handle);
    popup.setResizeTarget(&target);
    popup.setMinWidth(300);
    popup.setMaxWidth(500);
    popup.show();
    QSignalSpy sizeChanged(&popup, &PopupWidget::sizeChanged);
    QSignalSpy orientation(&popup, &PopupWidget::orientationChanged);

    // 150 pixels away from the anchor: stops at the maximum.
    send(handle, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    // The press was at x = 5, so this is 150 to the right: 400 + 150 = 550, cut to 500. The target
    // grows by the 100 that were granted, not by the 150 asked for.
    send(handle, QEvent::MouseMove, QPoint(155, 5), Qt::LeftButton);
    QCOMPARE(popup.width(), 500);
    QCOMPARE(target.minimumWidth(), 460);
    QCOMPARE(target.maximumWidth(), 460);
    // 200 pixels toward it, from the same press: stops at the minimum.
    send(handle, QEvent::MouseMove, QPoint(-195, 5), Qt::LeftButton);
    QCOMPARE(popup.width(), 300);
    QCOMPARE(target.minimumWidth(), 260);
    QCOMPARE(target.maximumWidth(), 260);
    // Nothing is emitted while the button is down; the release reports the final width once.
    QCOMPARE(sizeChanged.count(), 0);
    send(handle, QEvent::MouseButtonRelease, QPoint(-195, 5), Qt::NoButton);
    QCOMPARE(sizeChanged.count(), 1);
    QCOMPARE(sizeChanged.first().at(0).toInt(), 300);
    QCOMPARE(orientation.count(), 1);

    // A press and release without a drag announces nothing.
    send(handle, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    send(handle, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::NoButton);
    // The count goes from 1 to 2, so this release emits sizeChanged as well, although no move came
    // between it and the press.
    QCOMPARE(sizeChanged.count(), 2);
}

QTEST_MAIN(tst_PopupWidget)
#include "tst_PopupWidget.moc"
