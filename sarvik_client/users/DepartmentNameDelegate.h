#pragma once

#include <QStyledItemDelegate>

namespace sarvik::client {

// Names a department in place in the departments tree: the editor is a
// plain line edit that assistive tools announce by name, where Qt's own
// editor of texts has none.
class DepartmentNameDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit DepartmentNameDelegate(QObject* parent = nullptr);
    ~DepartmentNameDelegate() override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace sarvik::client
