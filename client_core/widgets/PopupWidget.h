#pragma once

#include "porvane_client_core_export.h"

#include <QFrame>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QHoverEvent;

namespace sarvik::client {

// A framed popup with an arrow pointing at its anchor (a widget, or a
// rectangle in global coordinates). It stands right of the anchor, or left
// when the screen has no room, keeps clear of the screen's bottom and
// deletes itself once closed: by Escape, focus loss, a click outside, a
// close request or its "Ok" button. In background mode only Escape, "Ok"
// and close() close it. A drag handle in the content may change its width.
class PORVANE_CLIENT_CORE_EXPORT PopupWidget : public QFrame
{
    Q_OBJECT

public:
    using Fill = std::function<void(QWidget*)>;

    // The last argument has no effect.
    PopupWidget(QWidget* anchor, int width, int height, bool unused = false);
    PopupWidget(QRect anchorRect, int width, int height, bool unused = false);
    ~PopupWidget() override;

    // Builds the content through fill and shows the popup.
    static PopupWidget* showPopup(Fill fill, QWidget* anchor, int width, int height, bool flag = false,
                                  bool withOkButton = false);
    static PopupWidget* showPopup(Fill fill, QRect anchorRect, int width, int height, bool flag = false,
                                  bool withOkButton = false);

    bool isRightArrowed() const { return rightArrowed; }
    int getArrowOffset() const { return arrowOffset; }
    void setMinWidth(int width) { minWidth = width; }
    int getMinWidth() const { return minWidth; }
    void setMaxWidth(int width) { maxWidth = width; }
    int getMaxWidth() const { return maxWidth; }
    void setResizeSource(QWidget* source);
    QWidget* getResizeSource() const { return resizeSource; }
    void setResizeTarget(QWidget* target) { resizeTarget = target; }
    QWidget* getResizeTarget() const { return resizeTarget; }
    void setInBackground(bool background) { inBackground = background; }
    bool getInBackground() const { return inBackground; }

    // The drag handle's events, as the event filter hands them on.
    void mousePress(QMouseEvent* event);
    void mouseRealese(QMouseEvent* event);
    void mouseMove(QMouseEvent* event);
    void mouseHover(QHoverEvent* event);
    void mouseLeave(QEvent* event);
    void updateCursorShape(const QPoint& pos);

    bool eventFilter(QObject* watched, QEvent* event) override;

public Q_SLOTS:
    // Announces the end, hides and deletes the popup later.
    void close();

Q_SIGNALS:
    void hidden();
    void sizeChanged(int width, int height);
    void orientationChanged(bool rightArrowed);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    PopupWidget(QWidget* anchor, QRect anchorRect, int width, int height);
    static void initPopup(PopupWidget* popup, Fill fill, int width, int height, bool withOkButton);
    void recalculatePosition(bool keepOrientation);

    int popupWidth;
    int popupHeight;
    int minWidth = -1;
    int maxWidth = -1;
    QWidget* anchor = nullptr;
    QRect anchorRect;
    QWidget* resizeSource = nullptr;
    QWidget* resizeTarget = nullptr;
    QPixmap topLeft;
    QPixmap top;
    QPixmap topRight;
    QPixmap right;
    QPixmap bottomRight;
    QPixmap bottom;
    QPixmap bottomLeft;
    QPixmap left;
    QPixmap leftArrow;
    QPixmap rightArrow;
    int arrowOffset = 42;
    bool rightArrowed = false;
    bool cursorOverridden = false;
    bool pressed = false;
    QPoint pressPos;
    QSize pressSize;
    bool resizing = false;
    bool inBackground = false;
};

} // namespace sarvik::client
