#include "widgets/ToolBarOverflow.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

namespace sarvik::client {

namespace {

bool opensTheMenu(const QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        return static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Space || key == Qt::Key_Select;
}

} // namespace

ToolBarOverflow* ToolBarOverflow::attach(QToolBar* bar)
{
    if (auto* attached = bar->findChild<ToolBarOverflow*>(QString(), Qt::FindDirectChildrenOnly))
        return attached;
    auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"), Qt::FindDirectChildrenOnly);
    Q_ASSERT(more);
    return new ToolBarOverflow(bar, more);
}

ToolBarOverflow::ToolBarOverflow(QToolBar* bar, QToolButton* more)
    : QObject(bar), bar(bar), more(more), menu(new QMenu(more))
{
    more->setToolTip(tr("More tools"));
    more->setAccessibleName(tr("More tools"));
    more->setAccessibleDescription(tr("The tools that do not fit in the bar"));
    more->setFocusPolicy(Qt::TabFocus);
    menu->setToolTipsVisible(true);
    bar->installEventFilter(this);
    more->installEventFilter(this);
}

QToolButton* ToolBarOverflow::button() const
{
    return more;
}

void ToolBarOverflow::open()
{
    fillMenu();
    menu->popup(more->mapToGlobal(more->rect().bottomLeft()));
}

// The layout has placed the buttons by the time the bar sees these events. A
// press of the "»" opens its menu here, never Qt's.
bool ToolBarOverflow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == more && opensTheMenu(event)) {
        open();
        return true;
    }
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
// disabled button's entry is disabled and says why. An icon-only button's
// entry is named as the button is named to assistive tools.
void ToolBarOverflow::fillMenu()
{
    menu->clear();
    for (QToolButton* button : hiddenButtons()) {
        QString text = button->defaultAction()->text();
        if (text.isEmpty())
            text = button->accessibleName();
        QAction* entry = menu->addAction(button->defaultAction()->icon(), text);
        entry->setEnabled(button->isEnabled());
        entry->setToolTip(button->toolTip());
        connect(entry, &QAction::triggered, button, [button] { button->defaultAction()->trigger(); });
    }
}

} // namespace sarvik::client
