/*
 * Turns Qt's show and hide events into one signal, emitted after the base class has handled the
 * event, so listeners find that handling done.
 */
#include "widgets/ScrollBarWidget.h"

namespace sarvik::client {

ScrollBarWidget::ScrollBarWidget(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

ScrollBarWidget::~ScrollBarWidget() = default;

void ScrollBarWidget::showEvent(QShowEvent* event)
{
    QScrollBar::showEvent(event);
    emit widgetVisibilityChanged(true);
}

void ScrollBarWidget::hideEvent(QHideEvent* event)
{
    QScrollBar::hideEvent(event);
    emit widgetVisibilityChanged(false);
}

} // namespace sarvik::client
