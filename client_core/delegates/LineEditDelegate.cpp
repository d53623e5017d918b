#include "delegates/LineEditDelegate.h"

#include <QLineEdit>

namespace sarvik::client::core {

LineEditDelegate::LineEditDelegate(QObject* parent) : BasicDelegate(parent) {}

LineEditDelegate::LineEditDelegate(Callback callback, QObject* parent)
    : BasicDelegate(parent), callback(std::move(callback))
{
}

LineEditDelegate::~LineEditDelegate() = default;

QWidget* LineEditDelegate::createSpecificEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                const QModelIndex& index) const
{
    auto* lineEdit = new QLineEdit(parent);
    setEditorData(lineEdit, index);
    connectCallback(lineEdit, index);
    return lineEdit;
}

void LineEditDelegate::connectCallback(QLineEdit* lineEdit, const QModelIndex& index) const
{
    const QPersistentModelIndex cell(index);
    connect(lineEdit, &QLineEdit::editingFinished, this, [this, lineEdit, cell] {
        const bool wasBlocked = lineEdit->blockSignals(true);
        if (callback)
            callback(cell);
        lineEdit->blockSignals(wasBlocked);
    });
}

void LineEditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* lineEdit = qobject_cast<QLineEdit*>(editor))
        lineEdit->setText(index.data(Qt::EditRole).toString());
}

void LineEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* lineEdit = qobject_cast<QLineEdit*>(editor))
        model->setData(index, lineEdit->text(), Qt::EditRole);
}

void LineEditDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const
{
    editor->setGeometry(option.rect.adjusted(0, 2, 0, 0));
}

} // namespace sarvik::client::core
