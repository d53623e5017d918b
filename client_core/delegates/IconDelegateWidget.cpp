#include "delegates/IconDelegateWidget.h"

#include "helpers/GenericEventFilter.h"
#include "widgets/ClickableLabel.h"

#include <QEvent>

namespace sarvik::client::core {

IconDelegateWidget::IconDelegateWidget(const QPixmap& icon, const QPixmap& hoverIcon, int width, int height,
                                       QObject* parent)
    : DelegateWidget(parent), width(width), height(height)
{
    this->icon = scaled(icon);
    this->hoverIcon = scaled(hoverIcon);
}

IconDelegateWidget::IconDelegateWidget(const QPixmap& icon, int width, int height, QObject* parent)
    : DelegateWidget(parent), icon(icon), width(width), height(height)
{
}

IconDelegateWidget::~IconDelegateWidget() = default;

QPixmap IconDelegateWidget::scaled(const QPixmap& pixmap) const
{
    return pixmap.isNull() ? pixmap : pixmap.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void IconDelegateWidget::setInvalidIcon(const QPixmap& pixmap)
{
    invalidIcon = scaled(pixmap);
}

void IconDelegateWidget::setIsIndexValidRule(Rule rule)
{
    isIndexValid = std::move(rule);
}

IconDelegateWidget* IconDelegateWidget::setTooltip(const QString& text)
{
    toolTip = text;
    return this;
}

IconDelegateWidget* IconDelegateWidget::setTooltipRole(int role)
{
    toolTipRole = role;
    return this;
}

QWidget* IconDelegateWidget::createWidget(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* label = new common::ClickableLabel(parent);
    label->setObjectName(QStringLiteral("iconDelegateIconLabel"));
    label->setMinimumSize(width, height);
    label->setMaximumSize(width, height);
    label->setAttribute(Qt::WA_MouseTracking);
    const QPixmap picture = isIndexValid && !isIndexValid(index) ? invalidIcon : icon;
    label->setPixmap(picture);

    const QPersistentModelIndex cell(index);
    const QPixmap hover = hoverIcon;
    auto* hoverFilter = new GenericEventFilter(
        [this, cell, label, picture, hover](QObject*, QEvent* event) {
            if (hover.isNull() || !cell.isValid() || !isWidgetVisible(cell))
                return false;
            if (event->type() == QEvent::Enter)
                label->setPixmap(hover);
            else if (event->type() == QEvent::Leave)
                label->setPixmap(picture);
            return false;
        },
        label);
    label->installEventFilter(hoverFilter);
    connect(label, &common::ClickableLabel::clicked, label,
            [this, cell](Qt::MouseButtons) { emit const_cast<IconDelegateWidget*>(this)->clicked(cell); });
    setWidgetData(label, index);
    return label;
}

int IconDelegateWidget::getWidgetWidth() const
{
    return width;
}

void IconDelegateWidget::setWidgetData(QWidget* widget, const QModelIndex& index) const
{
    QString text = toolTip;
    if (toolTipRole != -1) {
        const QVariant value = index.data(toolTipRole);
        if (value.isValid())
            text = value.toString();
    }
    widget->setToolTip(text);
}

} // namespace sarvik::client::core
