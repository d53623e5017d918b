#include "users/DragPixmap.h"

#include "widgets/DragIconWidget.h"

#include <QColor>
#include <QRegion>

namespace sarvik::client::users {

QPixmap dragPixmap(const QString& label, const QString& iconPath)
{
    DragIconWidget widget(label, iconPath);
    widget.adjustSize();
    QPixmap pixmap(widget.size());
    pixmap.fill(QColor(255, 255, 255, 0));
    widget.render(&pixmap, QPoint(), QRegion(), QWidget::DrawChildren);
    return pixmap;
}

} // namespace sarvik::client::users
