#include "delegates/RowIconDelegates.h"

#include "delegates/IconDelegateWidget.h"
#include "models/CustomRoles.h"

#include <QPixmap>

namespace sarvik::client {

using core::DelegateWidget;
using core::WidgetStackerDelegate;

namespace {

core::DelegateWidget* withTooltipRole(core::IconDelegateWidget* icon, int role)
{
    icon->setTooltipRole(role);
    return icon->setVisibilityRule([role](const QModelIndex& index) { return index.data(role).isValid(); });
}

WidgetStackerDelegate* stacked(WidgetStackerDelegate::Position side, DelegateWidget* widget, QObject* parent)
{
    WidgetStackerDelegate::Items items{{WidgetStackerDelegate::Left, {}}, {WidgetStackerDelegate::Right, {}}};
    items[side] << widget;
    return new WidgetStackerDelegate(items, parent);
}

} // namespace

DelegateWidget* RowIconDelegates::createInfoIconDelegateWidget(QObject* parent)
{
    const QPixmap icon(QStringLiteral(":/images/common-icons/blue-info.png"));
    const QPixmap hover(QStringLiteral(":/images/common-icons/blue-info_hover.png"));
    return withTooltipRole(new core::IconDelegateWidget(icon, hover, 24, 24, parent), InfoTooltipRole);
}

DelegateWidget* RowIconDelegates::createWarningIconDelegateWidget(QObject* parent)
{
    return withTooltipRole(
        new core::IconDelegateWidget(QPixmap(QStringLiteral(":/images/common-icons/warning.png")), 24, 24, parent),
        WarningTooltipRole);
}

WidgetStackerDelegate* RowIconDelegates::createLeftStackedWidgetDelegate(DelegateWidget* widget, QObject* parent)
{
    return stacked(WidgetStackerDelegate::Left, widget, parent);
}

WidgetStackerDelegate* RowIconDelegates::createRightStackedWidgetDelegate(DelegateWidget* widget, QObject* parent)
{
    return stacked(WidgetStackerDelegate::Right, widget, parent);
}

} // namespace sarvik::client
