/*
 * Presents the privilege table to assistive technology as a flat list of its visible rows. The
 * create factory picks by class name which widgets get a matrix or a row interface. The matrix
 * answers its child queries from shownRows, which is rebuilt on each call, so count, index and hit
 * test follow folding at once.
 */
#include "settings/private/PrivilegeMatrixAccessible.h"

#include "settings/OperatorGroupsTab.h"
#include "settings/PrivilegeCategoryWidget.h"
#include "settings/PrivilegeWidget.h"
#include "settings/private/PrivilegeRowAccessible.h"

#include <QTableWidget>

namespace sarvik::client {

namespace {

// The groups tab's table: its rows are the matrix.
bool isMatrix(QObject* object)
{
    if (!qobject_cast<QTableWidget*>(object))
        return false;
    for (QObject* above = object->parent(); above; above = above->parent()) {
        if (qobject_cast<OperatorGroupsTab*>(above))
            return true;
    }
    return false;
}

} // namespace

PrivilegeMatrixAccessible::PrivilegeMatrixAccessible(QTableWidget* table) : QAccessibleWidget(table, QAccessible::Pane)
{
}

// A null answer leaves the object to other factories, so a table outside the groups tab keeps its
// usual interface.
QAccessibleInterface* PrivilegeMatrixAccessible::create(const QString& className, QObject* object)
{
    if (className == QLatin1String(PrivilegeWidget::staticMetaObject.className())
        || className == QLatin1String(PrivilegeCategoryWidget::staticMetaObject.className()))
        return new PrivilegeRowAccessible(static_cast<QWidget*>(object));
    if (className == QLatin1String(QTableWidget::staticMetaObject.className()) && isMatrix(object))
        return new PrivilegeMatrixAccessible(static_cast<QTableWidget*>(object));
    return nullptr;
}

QList<QWidget*> PrivilegeMatrixAccessible::shownRows() const
{
    const auto* table = static_cast<const QTableWidget*>(widget());
    QList<QWidget*> rows;
    // A child index counts shown rows, not table rows: with three rows and row 1 hidden, child 1
    // is table row 2. Rows without a widget in column 0 are left out, so the list holds no null.
    for (int row = 0; row < table->rowCount(); ++row) {
        if (QWidget* cell = table->cellWidget(row, 0); cell && !table->isRowHidden(row))
            rows << cell;
    }
    return rows;
}

int PrivilegeMatrixAccessible::childCount() const
{
    return shownRows().size();
}

QAccessibleInterface* PrivilegeMatrixAccessible::child(int index) const
{
    const QList<QWidget*> rows = shownRows();
    return index >= 0 && index < rows.size() ? QAccessible::queryAccessibleInterface(rows[index]) : nullptr;
}

int PrivilegeMatrixAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // A child without an object is searched for as null, which the list cannot hold, and so gives
    // -1.
    return child ? shownRows().indexOf(child->object() ? qobject_cast<QWidget*>(child->object()) : nullptr) : -1;
}

QAccessibleInterface* PrivilegeMatrixAccessible::childAt(int x, int y) const
{
    for (QWidget* row : shownRows()) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(row);
        if (accessible && accessible->rect().contains(x, y))
            return accessible;
    }
    return nullptr;
}

} // namespace sarvik::client
