/*
 * Splices one extra child, the open name editor, into the children that QAccessibleWidget reports
 * for the pane. Counting, index-to-child and child-to-index each look the editor up afresh, so
 * their answers agree as long as it neither opens nor closes between the calls.
 */
#include "users/private/DepartmentsPaneAccessible.h"

#include "users/DepartmentsTreeView.h"
#include "users/private/DepartmentsPane.h"

namespace sarvik::client {

DepartmentsPaneAccessible::DepartmentsPaneAccessible(DepartmentsPane* pane) : QAccessibleWidget(pane) {}

QAccessibleInterface* DepartmentsPaneAccessible::create(const QString& className, QObject* object)
{
    if (className != QLatin1String(DepartmentsPane::staticMetaObject.className()))
        return nullptr;
    auto* pane = qobject_cast<DepartmentsPane*>(object);
    return pane ? new DepartmentsPaneAccessible(pane) : nullptr;
}

int DepartmentsPaneAccessible::childCount() const
{
    return QAccessibleWidget::childCount() + (editor() ? 1 : 0);
}

QAccessibleInterface* DepartmentsPaneAccessible::child(int index) const
{
    QAccessibleInterface* open = editor();
    // With the tree at index 1 the editor takes 2: indexes 0 and 1 pass through, 2 gives the
    // editor, and 3 asks the base for 2.
    if (!open || index < editorIndex())
        return QAccessibleWidget::child(index);
    return index == editorIndex() ? open : QAccessibleWidget::child(index - 1);
}

int DepartmentsPaneAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    QAccessibleInterface* open = editor();
    if (open && child == open)
        return editorIndex();
    const int index = QAccessibleWidget::indexOfChild(child);
    // The inverse of child(): a base index of 2 becomes 3 when the editor stands at 2. The base's
    // -1 for a stranger is below any editor index and stays -1.
    return open && index >= editorIndex() ? index + 1 : index;
}

QAccessibleInterface* DepartmentsPaneAccessible::editor() const
{
    const DepartmentsTreeView* tree = static_cast<const DepartmentsPane*>(widget())->tree();
    // The names are in the first column; the others hold the rows' buttons.
    QWidget* open = tree ? tree->indexWidget(tree->currentIndex().siblingAtColumn(0)) : nullptr;
    return open && open->isVisible() ? QAccessible::queryAccessibleInterface(open) : nullptr;
}

int DepartmentsPaneAccessible::editorIndex() const
{
    const auto* pane = static_cast<const DepartmentsPane*>(widget());
    return QAccessibleWidget::indexOfChild(QAccessible::queryAccessibleInterface(pane->tree())) + 1;
}

} // namespace sarvik::client
