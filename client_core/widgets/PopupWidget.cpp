/*
 * Shows a frameless popup beside an anchor and draws its border and arrow from image pieces. The
 * popupWidth, popupHeight and arrowOffset members drive it: recalculatePosition derives place and
 * arrow side from them, and paintEvent draws to match. Key, focus, mouse and close events end in
 * close(), which deletes the popup later. For resizing, an event filter on the drag handle feeds
 * mousePress, mouseMove and mouseRealese, which change popupWidth and shift the target's width
 * limits along with it.
 */
#include "widgets/PopupWidget.h"

#include "CoreLogging.h"
#include "helpers/uihelper.h"

#include <QCloseEvent>
#include <QDebug>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace sarvik::client {

namespace {

// Distance from the popup's top to the arrow's middle, and the gap kept to
// the screen's bottom.
constexpr int PopupArrowOffset = 42;
constexpr int PopupBottomGap = 50;

QPixmap framePiece(const char* name)
{
    return QPixmap(QStringLiteral(":/images/popup_box/") + QLatin1String(name) + QStringLiteral(".png"));
}

} // namespace

// The anchor is dereferenced here, so it must not be null. While it is set, its current geometry
// is used rather than the stored rectangle.
PopupWidget::PopupWidget(QWidget* anchorWidget, int width, int height, bool)
    : PopupWidget(anchorWidget, anchorWidget->rect(), width, height)
{
}

PopupWidget::PopupWidget(QRect rect, int width, int height, bool) : PopupWidget(nullptr, rect, width, height) {}

PopupWidget::PopupWidget(QWidget* anchorWidget, QRect rect, int width, int height)
    : QFrame(nullptr), popupWidth(width), popupHeight(height), anchor(anchorWidget), anchorRect(rect),
      topLeft(framePiece("top_left")), top(framePiece("top")), topRight(framePiece("top_right")),
      right(framePiece("right")), bottomRight(framePiece("bottom_right")), bottom(framePiece("bottom")),
      bottomLeft(framePiece("bottom_left")), left(framePiece("left")), leftArrow(framePiece("left_arrow")),
      rightArrow(framePiece("right_arrow"))
{
    // Qt delivers presses outside a Qt::Popup window to the popup, and mousePressEvent depends on
    // that to notice them.
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::ApplicationModal);
    // Comes last because it reads the heights of the loaded border pieces. Its orientationChanged
    // reaches no listener yet, so creators ask isRightArrowed() instead.
    recalculatePosition(false);
}

PopupWidget::~PopupWidget() = default;

// The popup has no parent and deletes itself after close(), so a caller must not use the returned
// pointer beyond that. An exception from fill reaches the caller with the popup already deleted.
PopupWidget* PopupWidget::showPopup(Fill fill, QWidget* anchorWidget, int width, int height, bool flag,
                                    bool withOkButton)
{
    auto* popup = new PopupWidget(anchorWidget, width, height, flag);
    initPopup(popup, std::move(fill), width, height, withOkButton);
    popup->show();
    return popup;
}

PopupWidget* PopupWidget::showPopup(Fill fill, QRect rect, int width, int height, bool flag, bool withOkButton)
{
    auto* popup = new PopupWidget(rect, width, height, flag);
    initPopup(popup, std::move(fill), width, height, withOkButton);
    popup->show();
    return popup;
}

void PopupWidget::initPopup(PopupWidget* popup, Fill fill, int /*width*/, int height, bool withOkButton)
{
    auto* layout = new QVBoxLayout(popup);
    auto* content = new QWidget(popup);
    layout->addWidget(content);
    try {
        fill(content);
    } catch (...) {
        delete popup;
        throw;
    }
    if (withOkButton) {
        auto* ok = new QPushButton(tr("Ok"), popup);
        ok->setObjectName(QStringLiteral("okButton"));
        // A fill without a layout of its own gets one, so the button stays
        // below the content.
        QLayout* contentLayout = content->layout() ? content->layout() : new QVBoxLayout(content);
        contentLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::MinimumExpanding));
        layout->addWidget(ok);
        // This is the class's own close(), which hides QWidget::close; it sends no close event and
        // so also works in background mode.
        connect(ok, &QPushButton::clicked, popup, &PopupWidget::close);
        uihelper::setStyleProperty(ok, "highlight", QStringLiteral("default"), true);
    }
    popup->minWidth = height;
}

void PopupWidget::close()
{
    // Listeners are told while the popup still exists and is visible. Deletion waits for the event
    // loop because the event handlers go on using the object after calling close().
    emit hidden();
    hide();
    deleteLater();
}

void PopupWidget::recalculatePosition(bool keepOrientation)
{
    const QPoint corner = anchor ? anchor->mapToGlobal(QPoint(0, 0)) : anchorRect.topLeft();
    const int anchorWidth = anchor ? anchor->width() : anchorRect.width();
    const int anchorHeight = anchor ? anchor->height() : anchorRect.height();
    int x = corner.x() + anchorWidth - 1;
    // The screen is looked up at the anchor's top right corner, so an anchor across two screens
    // counts for the one holding that corner.
    const QRect screen = uihelper::screenGeometryAt(QPoint(x, corner.y()));
    const int screenBottom = screen.top() + screen.height();

    arrowOffset = PopupArrowOffset;
    int y = corner.y() + anchorHeight / 2 - PopupArrowOffset;
    if (y + popupHeight + PopupBottomGap > screenBottom) {
        // Up until the gap is kept, while the arrow still points at the
        // anchor and stays clear of the popup's bottom.
        int d = screenBottom - popupHeight - y - PopupBottomGap;
        // Shifting y by d and the arrow by -d keeps y + arrowOffset on the anchor's middle. With
        // screen bottom 1080, height 300 and middle 900, y starts at 858, d is -128, the arrow
        // goes to 170 and y to 730: 730 + 170 = 900, with 50 left below.
        arrowOffset = PopupArrowOffset - d;
        if (arrowOffset > popupHeight - PopupArrowOffset) {
            arrowOffset = popupHeight - PopupArrowOffset;
            // This is PopupArrowOffset minus the capped arrowOffset, so the arrow still meets the
            // anchor's middle and the bottom gap gives way. For height 150 the arrow stops at 108
            // and d is -66.
            d = 2 * PopupArrowOffset - popupHeight;
        }
        y += d;
    }
    // A drag keeps the side, so the popup does not jump across the anchor under the cursor.
    // Otherwise, with x 1700, popup width 300 and a screen ending at 1920, 2000 is too far and the
    // popup goes left; an anchor 100 wide then gives x 1300.
    if (!keepOrientation) {
        rightArrowed = x + popupWidth > screen.left() + screen.width();
        emit orientationChanged(rightArrowed);
    }
    if (rightArrowed)
        x = x - anchorWidth - popupWidth;

    // The name limits the padding to this frame; a plain QFrame selector would also match labels
    // and frames in the content.
    setObjectName(QStringLiteral("popup-window"));
    setStyleSheet(QStringLiteral("QFrame#popup-window {  padding-top: %1px;  padding-left: %2px;  padding-bottom: "
                                 "%3px;  padding-right: %4px;}")
                      .arg(top.height() + 5)
                      .arg(left.height() + 5)
                      .arg(bottom.height() + 5)
                      .arg(right.height() + 5));
    resize(popupWidth, popupHeight);
    move(x, y);
}

void PopupWidget::paintEvent(QPaintEvent* /*event*/)
{
    const int w = popupWidth;
    const int h = popupHeight;
    // upper and lower are the straight border lengths above and below the arrow. With arrowOffset
    // 42, an arrow 20 high and corners 10 high, upper is 22 and the arrow covers 32 to 52, its
    // middle at 42. The right side reuses both values, so its pieces need the same heights as the
    // left ones.
    const int upper = arrowOffset - leftArrow.height() / 2 - topLeft.height();
    const int lower = h - topLeft.height() - upper - bottomLeft.height() - leftArrow.height();
    QPainter painter(this);

    painter.fillRect(topLeft.width(), topLeft.height(), w - bottomRight.width() - topLeft.width(),
                     h - bottomRight.height() - topLeft.height(), Qt::white);
    painter.drawPixmap(0, 0, topLeft);
    painter.drawPixmap(w - topRight.width(), 0, topRight);
    painter.drawPixmap(w - bottomRight.width(), h - bottomRight.height(), bottomRight);
    painter.drawPixmap(0, h - bottomLeft.height(), bottomLeft);

    painter.fillRect(topLeft.width(), 0, w - topRight.width() - topLeft.width(), top.height(), QBrush(top));

    QBrush rightBrush(right);
    // A texture brush tiles from the painter's origin; the shift makes a tile start at the right
    // border instead of somewhere within it. The bottom brush is shifted down for the same reason.
    rightBrush.setTransform(QTransform::fromTranslate(w - topRight.width(), 0));
    if (rightArrowed) {
        painter.fillRect(w - right.width(), topRight.height(), right.width(), upper, rightBrush);
        painter.fillRect(w - right.width(), topRight.height() + upper + rightArrow.height(), right.width(), lower + 1,
                         rightBrush);
        painter.drawPixmap(w - right.width(), topRight.height() + upper, rightArrow);
    } else {
        painter.fillRect(w - topRight.width(), topRight.height(), topRight.width(),
                         h - topRight.height() - bottomRight.height(), rightBrush);
    }

    QBrush bottomBrush(bottom);
    bottomBrush.setTransform(QTransform::fromTranslate(0, h - bottomLeft.height()));
    painter.fillRect(bottomLeft.width(), h - bottomLeft.height(), w - bottomLeft.width() - bottomRight.width(),
                     bottom.height(), bottomBrush);

    const QBrush leftBrush(left);
    if (rightArrowed) {
        painter.fillRect(0, topLeft.height(), left.width(), h - topLeft.height() - bottomLeft.height(), leftBrush);
    } else {
        painter.fillRect(0, topLeft.height(), left.width(), upper, leftBrush);
        painter.fillRect(0, topLeft.height() + upper + leftArrow.height(), left.width(), lower, leftBrush);
        painter.drawPixmap(0, topLeft.height() + upper, leftArrow);
    }
}

void PopupWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape) {
        QFrame::keyPressEvent(event);
        return;
    }
    qCDebug(lcPorvaneCore) << "[PopupWidget] key press event close";
    close();
    event->ignore();
}

void PopupWidget::focusOutEvent(QFocusEvent* event)
{
    if (inBackground)
        return;
    qCDebug(lcPorvaneCore) << "[PopupWidget] focus out event close";
    close();
    QFrame::focusOutEvent(event);
}

void PopupWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->pos();
    const bool inside = pos.x() >= 0 && pos.x() <= popupWidth && pos.y() >= 0 && pos.y() <= popupHeight;
    if (!inBackground && !inside) {
        qCDebug(lcPorvaneCore) << "[PopupWidget] mouse press event close";
        close();
    }
    // Not the base: for popup windows it closes on every press outside its
    // rectangle, also in background mode and on the far edge, which counts
    // as inside here.
    event->accept();
}

void PopupWidget::closeEvent(QCloseEvent* event)
{
    if (inBackground)
        return;
    qCDebug(lcPorvaneCore) << "[PopupWidget] close event close";
    // close() hides the window without going through QWidget::close, so this does not send another
    // close event.
    close();
    QFrame::closeEvent(event);
}

void PopupWidget::setResizeSource(QWidget* source)
{
    // The old handle is released before the new one is hooked up, so passing the same widget again
    // leaves it working. Null just detaches.
    if (resizeSource) {
        resizeSource->setAttribute(Qt::WA_MouseTracking, false);
        resizeSource->setAttribute(Qt::WA_Hover, false);
        resizeSource->removeEventFilter(this);
    }
    if (source) {
        source->setAttribute(Qt::WA_MouseTracking, true);
        source->setAttribute(Qt::WA_Hover, true);
        source->installEventFilter(this);
    }
    resizeSource = source;
}

// Returning true keeps these events from the handle itself, so a button used as handle would not
// react to clicks.
bool PopupWidget::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        mousePress(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonRelease:
        mouseRealese(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseMove:
        mouseMove(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::Leave:
        mouseLeave(event);
        return true;
    case QEvent::HoverMove:
        mouseHover(static_cast<QHoverEvent*>(event));
        return true;
    default:
        return QFrame::eventFilter(watched, event);
    }
}

void PopupWidget::mouseHover(QHoverEvent* event)
{
    if (resizeSource)
        updateCursorShape(event->pos());
}

void PopupWidget::mouseLeave(QEvent* /*event*/)
{
    if (resizeSource && !pressed)
        resizeSource->unsetCursor();
}

void PopupWidget::updateCursorShape(const QPoint& pos)
{
    if (!resizeSource)
        return;
    if (resizeTarget && (resizeTarget->isFullScreen() || resizeTarget->isMaximized())) {
        if (cursorOverridden)
            resizeSource->unsetCursor();
        return;
    }
    if (pressed)
        return;
    // cursorOverridden records that the resize cursor was set here, so a cursor this method did
    // not set is not cleared when the position lies outside.
    if (resizeSource->rect().contains(pos)) {
        cursorOverridden = true;
        resizeSource->setCursor(Qt::SizeHorCursor);
    } else if (cursorOverridden) {
        resizeSource->unsetCursor();
        cursorOverridden = false;
    }
}

void PopupWidget::mousePress(QMouseEvent* event)
{
    if (!resizeSource || event->button() != Qt::LeftButton)
        return;
    pressed = true;
    if (resizeSource->rect().contains(event->pos())) {
        resizing = true;
        // Kept in global coordinates because the handle may move with the popup while it is
        // dragged, which would distort local distances.
        pressPos = resizeSource->mapToGlobal(event->pos());
        pressSize = QSize(popupWidth, popupHeight);
    }
}

void PopupWidget::mouseMove(QMouseEvent* event)
{
    if (!resizeSource || !resizeTarget)
        return;
    if (!pressed) {
        updateCursorShape(event->pos());
        return;
    }
    if (!resizing)
        return;
    int dx = resizeSource->mapToGlobal(event->pos()).x() - pressPos.x();
    // Dragging away from the anchor grows the popup on either side.
    if (rightArrowed)
        dx = -dx;
    // Widths are measured from the size at the press, so clamping does not add up over many moves.
    // A negative limit means none, and the maximum is applied last. From 300 with maximum 400, a
    // drag of 150 is cut to 100; if the popup is already 360 wide, delta is 40.
    if (minWidth >= 0 && pressSize.width() + dx < minWidth)
        dx = minWidth - pressSize.width();
    if (maxWidth >= 0 && pressSize.width() + dx > maxWidth)
        dx = maxWidth - pressSize.width();
    const int delta = pressSize.width() + dx - popupWidth;
    if (delta == 0)
        return;
    popupWidth += delta;
    // Repositions at the new width: a popup left of its anchor moves left as it grows, so its edge
    // at the anchor stays put.
    recalculatePosition(true);
    update();
    // Keeps minimum <= maximum on the target at every step.
    if (delta > 0) {
        // A target fixed at 200 that grows by 40 gets maximum 240 first, then minimum 240;
        // shrinking goes the other way round.
        resizeTarget->setMaximumWidth(resizeTarget->maximumWidth() + delta);
        resizeTarget->setMinimumWidth(resizeTarget->minimumWidth() + delta);
    } else {
        resizeTarget->setMinimumWidth(resizeTarget->minimumWidth() + delta);
        resizeTarget->setMaximumWidth(resizeTarget->maximumWidth() + delta);
    }
    resizeTarget->update();
}

void PopupWidget::mouseRealese(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (resizing) {
        // Now the side may change: a popup dragged too wide for the screen's right edge moves to
        // the left of the anchor. sizeChanged is emitted once per drag, here, and not for the
        // steps between.
        recalculatePosition(false);
        update();
        emit sizeChanged(popupWidth, popupHeight);
    }
    pressSize = QSize();
    pressed = false;
    resizing = false;
}

} // namespace sarvik::client
