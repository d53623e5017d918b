/*
 * Describes one cell widget of the privilege table to assistive technology: its name, its place
 * beneath the table, and for a category row its folding state and toggle action. The table is
 * looked up through the widget's ancestors whenever it is needed, so no pointer or row number is
 * kept that could go stale.
 */
#include "settings/private/PrivilegeRowAccessible.h"

#include "settings/PrivilegeCategoryWidget.h"

#include <QLabel>
#include <QTableWidget>

namespace sarvik::client {

PrivilegeRowAccessible::PrivilegeRowAccessible(QWidget* row) : QAccessibleWidget(row, QAccessible::Grouping) {}

QTableWidget* PrivilegeRowAccessible::table() const
{
    // The table is not the direct parent: Qt puts cell widgets under the table's viewport, hence
    // the climb.
    for (QObject* above = widget()->parent(); above; above = above->parent()) {
        if (auto* found = qobject_cast<QTableWidget*>(above))
            return found;
    }
    return nullptr;
}

bool PrivilegeRowAccessible::isCategory() const
{
    return qobject_cast<const PrivilegeCategoryWidget*>(widget());
}

QString PrivilegeRowAccessible::text(QAccessible::Text kind) const
{
    // An accessible name set on the widget wins; the label's text only fills in for a missing one.
    if (kind != QAccessible::Name || !widget()->accessibleName().isEmpty())
        return QAccessibleWidget::text(kind);
    const auto* label = widget()->findChild<QLabel*>(QStringLiteral("label"));
    return label ? label->text() : QString();
}

QAccessibleInterface* PrivilegeRowAccessible::parent() const
{
    QTableWidget* matrix = table();
    // The default parent would be the viewport, which the matrix does not list as a level of its
    // own.
    return matrix ? QAccessible::queryAccessibleInterface(matrix) : QAccessibleWidget::parent();
}

QAccessible::State PrivilegeRowAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (const auto* head = qobject_cast<const PrivilegeCategoryWidget*>(widget())) {
        state.expandable = true;
        state.collapsed = head->isCollapsed();
        state.expanded = !head->isCollapsed();
    }
    return state;
}

QStringList PrivilegeRowAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (isCategory())
        names << QAccessibleActionInterface::toggleAction();
    return names;
}

// What a click on the main menu's cell does.
void PrivilegeRowAccessible::doAction(const QString& action)
{
    QTableWidget* matrix = table();
    if (action != QAccessibleActionInterface::toggleAction() || !isCategory() || !matrix)
        return QAccessibleWidget::doAction(action);
    // The row number is searched for at the time of the action, and the table's own signal is
    // emitted so that folding runs through the same slots as a mouse click.
    for (int row = 0; row < matrix->rowCount(); ++row) {
        if (matrix->cellWidget(row, 0) == widget())
            emit matrix->cellClicked(row, 0);
    }
}

} // namespace sarvik::client
