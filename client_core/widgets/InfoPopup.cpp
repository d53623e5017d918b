/*
 * Makes a parentless tool-tip window and places it in screen coordinates: beside the anchor first,
 * then moved up or to the other side if it would pass the screen's edge. The returned pointer owns
 * the window, so dropping the last copy closes it.
 */
#include "widgets/InfoPopup.h"

#include "CoreLogging.h"
#include "helpers/uihelper.h"
#include "ui_InfoPopup.h"

#include <QCursor>
#include <QDebug>

namespace sarvik::client {

namespace {

// The framed popup's bottom rule, for an arrow this far below the top.
constexpr int ArrowOffset = 42;
constexpr int BottomGap = 50;
constexpr int LeftFallbackX = 50;

} // namespace

InfoPopup::InfoPopup(const QString& text) : QFrame(nullptr), ui(new Ui::InfoPopup)
{
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    ui->setupUi(this);
    ui->infoLabel->setText(text);
}

InfoPopup::~InfoPopup()
{
    delete ui;
}

void InfoPopup::setText(const QString& text)
{
    ui->infoLabel->setText(text);
}

QString InfoPopup::text() const
{
    return ui->infoLabel->text();
}

std::shared_ptr<InfoPopup> InfoPopup::showInfo(const QString& text, QWidget* anchor)
{
    auto popup = std::make_shared<InfoPopup>(text);
    // Shown before it is measured, because a widget has its laid-out size only once it is shown.
    popup->show();
    qCDebug(lcPorvaneCore) << "Show info popup";
    const int w = popup->width();
    const int h = popup->height();

    QPoint p = QCursor::pos();
    if (anchor) {
        p = anchor->mapToGlobal(QPoint(0, 0));
        p.rx() += anchor->width();
    }
    qCDebug(lcPorvaneCore) << "Unadjusted position: " << p.x() << p.y();
    const QRect screen = uihelper::screenGeometryAt(p);
    qCDebug(lcPorvaneCore) << "Screen size: " << screen.x() << screen.y() << screen.width() << screen.height();
    // Puts the point 42 below the popup's top level with the anchor's middle: an anchor at y 300,
    // 20 high, gives 300 + 10 - 42 = 268.
    if (anchor)
        p.ry() += anchor->height() / 2 - ArrowOffset;
    const int screenBottom = screen.top() + screen.height();
    // Here d is negative, an upward shift. With the screen's bottom at 1080, p.y 950 and h 200, d
    // is -120; as 42 + 120 exceeds 200 - 42, it becomes 84 - 200 = -116, so the arrow's point ends
    // 42 above the popup's bottom.
    if (p.y() + h + BottomGap > screenBottom) {
        int d = screenBottom - p.y() - h - BottomGap;
        if (ArrowOffset - d > h - ArrowOffset)
            d = 2 * ArrowOffset - h;
        p.ry() += d;
    }
    // p.x is the anchor's right edge, so taking off both widths sets the popup's right edge
    // against the anchor's left one.
    if (anchor && p.x() + BottomGap + w > screen.left() + screen.width())
        p.rx() -= anchor->width() + w;
    if (p.x() < 0)
        p.setX(LeftFallbackX);
    popup->move(p);
    return popup;
}

} // namespace sarvik::client
