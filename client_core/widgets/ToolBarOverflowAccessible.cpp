/*
 * Gives assistive tools a button with a menu for a tool bar's "»", and turns their press into
 * opening that menu. The factory picks the right buttons by class name and parent, and the actions
 * end in ToolBarOverflow::open.
 */
#include "widgets/ToolBarOverflowAccessible.h"

#include "helpers/uihelper.h"
#include "widgets/ToolBarOverflow.h"

#include <QToolBar>
#include <QToolButton>

namespace sarvik::client {

QAccessibleInterface* ToolBarOverflowAccessible::create(const QString& className, QObject* object)
{
    // Qt's class for the "»" of every tool bar.
    if (className != QLatin1String("QToolBarExtension") || !qobject_cast<QToolBar*>(object->parent()))
        return nullptr;
    auto* button = qobject_cast<QToolButton*>(object);
    return button ? new ToolBarOverflowAccessible(button) : nullptr;
}

ToolBarOverflowAccessible::ToolBarOverflowAccessible(QToolButton* button)
    : QAccessibleWidget(button, QAccessible::ButtonMenu)
{
}

QToolButton* ToolBarOverflowAccessible::button() const
{
    return static_cast<QToolButton*>(widget());
}

QAccessible::Role ToolBarOverflowAccessible::role() const
{
    return QAccessible::ButtonMenu;
}

QAccessible::State ToolBarOverflowAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.hasPopup = true;
    return state;
}

QStringList ToolBarOverflowAccessible::actionNames() const
{
    QStringList names;
    // A disabled button offers neither action, but keeps those of the base.
    if (button()->isEnabled())
        names << pressAction() << showMenuAction();
    return names + QAccessibleWidget::actionNames();
}

void ToolBarOverflowAccessible::doAction(const QString& actionName)
{
    if (actionName != pressAction() && actionName != showMenuAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    QToolButton* more = button();
    auto* bar = qobject_cast<QToolBar*>(more->parentWidget());
    // Checked again here, since the button may have been disabled after the reader asked for the
    // action names.
    if (!bar || !more->isEnabled() || uihelper::isBehindModalWindow(more))
        return;
    ToolBarOverflow::attach(bar)->open();
}

} // namespace sarvik::client
