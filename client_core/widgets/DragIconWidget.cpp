/*
 * Puts an icon and a text side by side in a widget without a parent, so its creator has to delete
 * it.
 */
#include "widgets/DragIconWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace sarvik::client {

DragIconWidget::DragIconWidget(const QString& text, const QString& iconPath) : QWidget(nullptr)
{
    auto* layout = new QHBoxLayout(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(QPixmap(iconPath));
    layout->addWidget(icon);
    auto* label = new QLabel(text, this);
    // A text such as "<b>" shows as written instead of being read as markup.
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
}

DragIconWidget::~DragIconWidget() = default;

} // namespace sarvik::client
