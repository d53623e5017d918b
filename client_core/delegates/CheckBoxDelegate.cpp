#include "delegates/CheckBoxDelegate.h"

#include <QCheckBox>

namespace sarvik::client::core {

CheckBoxDelegate::CheckBoxDelegate(QObject* parent) : BasicDelegate(parent) {}

CheckBoxDelegate::CheckBoxDelegate(Callback callback, QObject* parent)
    : BasicDelegate(parent), callback(std::move(callback))
{
}

CheckBoxDelegate::~CheckBoxDelegate() = default;

QWidget* CheckBoxDelegate::createSpecificEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                const QModelIndex& index) const
{
    auto* box = new QCheckBox(parent);
    setEditorData(box, index);
    if (callback) {
        const QPersistentModelIndex cell(index);
        connect(box, &QCheckBox::stateChanged, this, [this, box, cell] { callback(box->checkState(), cell); });
    }
    return box;
}

void CheckBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* box = qobject_cast<QCheckBox*>(editor))
        box->setChecked(index.data(Qt::CheckStateRole) == QVariant(int(Qt::Checked)));
}

void CheckBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* box = qobject_cast<QCheckBox*>(editor))
        model->setData(index, int(box->checkState()), Qt::CheckStateRole);
}

void CheckBoxDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

} // namespace sarvik::client::core
