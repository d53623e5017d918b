#pragma once

#include <QAccessibleWidget>

namespace sarvik::client {

class DepartmentsPane;

// What assistive tools read of the departments pane: its widgets, and right
// after the tree the name editor open on the tree's current row. Qt's face
// of a tree lists only its rows, so a tool walking down the window never met
// the editor a department is named in.
class DepartmentsPaneAccessible : public QAccessibleWidget
{
public:
    // The factory (registered with AccessibleFactories): every departments
    // pane gets this face.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    explicit DepartmentsPaneAccessible(DepartmentsPane* pane);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    // The open name editor's face; null while none is open.
    QAccessibleInterface* editor() const;
    // Where the editor stands among the children.
    int editorIndex() const;
};

} // namespace sarvik::client
