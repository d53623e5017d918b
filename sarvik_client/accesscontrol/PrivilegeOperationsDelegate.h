#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

namespace sarvik::client {

// The operations cell of a privilege row: remove and revert buttons shown
// by the row's state, their clicks told with the row's index. It changes
// nothing itself.
class PrivilegeOperationsDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit PrivilegeOperationsDelegate(QObject* parent = nullptr);
    ~PrivilegeOperationsDelegate() override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

Q_SIGNALS:
    void remove(QPersistentModelIndex index);
    void revert(QPersistentModelIndex index);
};

} // namespace sarvik::client
