#include "widgets/ClickableLabel.h"

#include <QMouseEvent>
#include <QResizeEvent>

namespace sarvik::common {

ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent) {}

void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    emit clicked(event->button());
    QLabel::mousePressEvent(event);
}

void ClickableLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    emit resized(event->size().width(), event->size().height());
}

} // namespace sarvik::common
