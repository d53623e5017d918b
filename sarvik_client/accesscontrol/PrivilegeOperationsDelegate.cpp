/*
 * Puts a pair of buttons into a table cell and turns their clicks into signals that carry the row.
 * The view asks for the editor first, then passes it back with the index so that the row's state
 * decides which buttons are visible. Acting on a click is left to whoever is connected to the
 * signals.
 */
#include "accesscontrol/PrivilegeOperationsDelegate.h"

#include "accesscontrol/PrivilegeOperationsWidget.h"

#include "models/PrivilegeTableModel.h"

namespace sarvik::client {

using State = PrivilegeTableModel::Privilege::State;

PrivilegeOperationsDelegate::PrivilegeOperationsDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

PrivilegeOperationsDelegate::~PrivilegeOperationsDelegate() = default;

QWidget* PrivilegeOperationsDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                   const QModelIndex& index) const
{
    auto* widget = new PrivilegeOperationsWidget(parent);
    // Rows can be inserted or removed while the buttons are open. A persistent index follows its
    // row, and turns invalid once that row is gone, where a plain one would go stale.
    const QPersistentModelIndex row(index);
    // Qt's editor factory is const; telling a click changes nothing of the delegate.
    auto* self = const_cast<PrivilegeOperationsDelegate*>(this);
    connect(widget, &PrivilegeOperationsWidget::removeClicked, self, [self, row] { emit self->remove(row); });
    connect(widget, &PrivilegeOperationsWidget::revertClicked, self, [self, row] { emit self->revert(row); });
    return widget;
}

void PrivilegeOperationsDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* widget = qobject_cast<PrivilegeOperationsWidget*>(editor);
    if (!widget)
        return;
    // Remove is offered unless the row is already removed, and revert only where there is
    // something to undo: a changed row gets both, a new one only remove. An unknown state leaves
    // the buttons as they are.
    switch (index.data(Qt::EditRole).toInt()) {
    case State::New:
    case State::Unchanged:
        widget->showRemoveButton();
        widget->hideRevertButton();
        break;
    case State::Changed:
        widget->showRemoveButton();
        widget->showRevertButton();
        break;
    case State::Removed:
        widget->hideRemoveButton();
        widget->showRevertButton();
        break;
    default:
        break;
    }
}

// The buttons hold no value, so a commit by the view must write nothing to the model.
void PrivilegeOperationsDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {}

void PrivilegeOperationsDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                       const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

} // namespace sarvik::client
