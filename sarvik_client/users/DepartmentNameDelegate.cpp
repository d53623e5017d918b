#include "users/DepartmentNameDelegate.h"

#include <QLineEdit>

namespace sarvik::client {

DepartmentNameDelegate::DepartmentNameDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

DepartmentNameDelegate::~DepartmentNameDelegate() = default;

QWidget* DepartmentNameDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setAccessibleName(tr("Department name"));
    return editor;
}

} // namespace sarvik::client
