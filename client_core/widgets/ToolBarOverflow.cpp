#include "widgets/ToolBarOverflow.h"

#include "widgets/ToolBarOverflowAccessible.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace sarvik::client {

ToolBarOverflow* ToolBarOverflow::attach(QToolBar* bar)
{
    if (auto* attached = bar->findChild<ToolBarOverflow*>(QString(), Qt::FindDirectChildrenOnly))
        return attached;
    ToolBarOverflowAccessible::install();
    auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"), Qt::FindDirectChildrenOnly);
    Q_ASSERT(more);
    return new ToolBarOverflow(bar, more);
}

ToolBarOverflow::ToolBarOverflow(QToolBar* bar, QToolButton* more) : QObject(bar), bar(bar), more(more)
{
    more->setToolTip(tr("More tools"));
    more->setAccessibleName(tr("More tools"));
    more->setAccessibleDescription(tr("The tools that do not fit in the bar"));
    more->setFocusPolicy(Qt::TabFocus);
    bar->installEventFilter(this);
}

QToolButton* ToolBarOverflow::button() const
{
    return more;
}

// The layout has placed the buttons by the time the bar sees these events.
bool ToolBarOverflow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == bar) {
        switch (event->type()) {
        case QEvent::LayoutRequest:
        case QEvent::Resize:
        case QEvent::Show:
            // After the bar's own handling, which places the buttons.
            QMetaObject::invokeMethod(this, &ToolBarOverflow::offerHiddenButtons, Qt::QueuedConnection);
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Qt enables the "»" only for plain actions of its own menu, which holds none
// of the buttons. Made with the bar, it would come first in the tab order:
// it follows the bar's last widget, where it stands.
void ToolBarOverflow::offerHiddenButtons()
{
    const QList<QAction*> placed = bar->actions();
    if (QWidget* last = placed.isEmpty() ? nullptr : bar->widgetForAction(placed.last()))
        QWidget::setTabOrder(last, more);
    QMenu* menu = more->menu();
    if (!menu)
        return;
    // Filled as it opens, so that its entries follow the buttons' states.
    connect(menu, &QMenu::aboutToShow, this, &ToolBarOverflow::fillMenu, Qt::UniqueConnection);
    if (!hiddenButtons().isEmpty())
        more->setEnabled(true);
}

QList<QToolButton*> ToolBarOverflow::hiddenButtons() const
{
    QList<QToolButton*> hidden;
    for (QAction* placed : bar->actions()) {
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(placed));
        if (button && button->isHidden() && button->defaultAction() && placed->isVisible())
            hidden << button;
    }
    return hidden;
}

// In the bar's order, each entry does what pressing its button does; a
// disabled button's entry is disabled and says why.
void ToolBarOverflow::fillMenu()
{
    QMenu& menu = *more->menu();
    menu.clear();
    menu.setToolTipsVisible(true);
    for (QToolButton* button : hiddenButtons()) {
        QAction* entry = menu.addAction(button->defaultAction()->icon(), button->defaultAction()->text());
        entry->setEnabled(button->isEnabled());
        entry->setToolTip(button->toolTip());
        connect(entry, &QAction::triggered, button, [button] { button->defaultAction()->trigger(); });
    }
}

} // namespace sarvik::client
