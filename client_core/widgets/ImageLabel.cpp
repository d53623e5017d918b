#include "widgets/ImageLabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

namespace sarvik::client {

ImageLabel::ImageLabel(QWidget* parent) : QLabel(parent)
{
    // Moves are reported without a held button too, so hovering shows.
    setMouseTracking(true);
}

void ImageLabel::setImage(const QPixmap& newImage)
{
    image = newImage;
    update();
}

void ImageLabel::setShowText(bool show)
{
    showText = show;
    update();
}

void ImageLabel::setShowTextAlways(bool always)
{
    showTextAlways = always;
    update();
}

void ImageLabel::setFontSize(int pixels)
{
    fontSize = pixels;
    update();
}

void ImageLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect whole(-1, -1, width() + 1, height() + 1);
    if (image.isNull()) {
        painter.fillRect(whole, Qt::white);
    } else {
        const QPixmap scaled = image.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawPixmap((width() - scaled.width()) / 2, 0, scaled);
    }
    if (!showText || !(showTextAlways || hovered))
        return;
    painter.fillRect(whole, QColor(255, 255, 255, 128));
    QFont font(QStringLiteral("Montserrat"));
    font.setPixelSize(fontSize);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, width(), height()), Qt::AlignCenter | Qt::TextWordWrap, text());
}

void ImageLabel::mousePressEvent(QMouseEvent* event)
{
    pressed = true;
    QLabel::mousePressEvent(event);
}

void ImageLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (pressed)
        emit clicked();
    pressed = false;
    QLabel::mouseReleaseEvent(event);
}

void ImageLabel::mouseMoveEvent(QMouseEvent* event)
{
    setHovered();
    QLabel::mouseMoveEvent(event);
}

void ImageLabel::enterEvent(QEvent* event)
{
    setHovered();
    QLabel::enterEvent(event);
}

void ImageLabel::leaveEvent(QEvent* event)
{
    const bool wasHovered = hovered;
    hovered = false;
    pressed = false;
    if (wasHovered)
        update();
    QLabel::leaveEvent(event);
}

void ImageLabel::resizeEvent(QResizeEvent*)
{
    emit resized(size());
}

void ImageLabel::setHovered()
{
    if (hovered)
        return;
    hovered = true;
    update();
}

} // namespace sarvik::client
