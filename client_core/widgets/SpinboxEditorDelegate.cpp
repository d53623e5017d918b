/*
 * Opens a spin box over a cell, loads it through a replaceable function and writes the number back
 * under the display role. Value changes return to the delegate through a queued slot, which finds
 * its spin box by sender().
 */
#include "widgets/SpinboxEditorDelegate.h"

#include "helpers/uihelper.h"

#include <QLineEdit>
#include <QSpinBox>

namespace sarvik::client {

SpinboxEditorDelegate::SpinboxEditorDelegate(int minimum, QAbstractItemModel*, QObject* parent)
    : QStyledItemDelegate(parent), minimum(minimum)
{
}

SpinboxEditorDelegate::SpinboxEditorDelegate(int minimum, std::shared_ptr<QAbstractItemModel>, QObject* parent)
    : QStyledItemDelegate(parent), minimum(minimum)
{
}

void SpinboxEditorDelegate::setEditorDataDelegate(EditorDataFunction function)
{
    // An empty function would make the next setEditorData throw std::bad_function_call.
    editorData = std::move(function);
}

QWidget* SpinboxEditorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* spinBox = new QSpinBox(parent);
    // Queued: the spin box selects the new value first, then it is deselected.
    connect(spinBox, qOverload<int>(&QSpinBox::valueChanged), this, &SpinboxEditorDelegate::onSpinBoxValueChanged,
            Qt::QueuedConnection);
    spinBox->setProperty("dialog-input", QStringLiteral("tablecell-dropdown"));
    // Qt keeps the range valid as each bound is set, so a minimum above 9999 ends up lowered to
    // 9999.
    spinBox->setMinimum(minimum);
    spinBox->setMaximum(9999);
    uihelper::addDefaultWheelFocusPolicyAndFilter(spinBox);
    return spinBox;
}

void SpinboxEditorDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    editorData(qobject_cast<QSpinBox*>(editor), index);
}

void SpinboxEditorDelegate::headcountLimitDelegate(QSpinBox* spinBox, const QModelIndex& index)
{
    spinBox->setValue(index.data(Qt::DisplayRole).toInt());
}

void SpinboxEditorDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    emit model->layoutAboutToBeChanged();
    // The model's setData has to accept DisplayRole, as no EditRole write follows.
    model->setData(index, QVariant(qobject_cast<QSpinBox*>(editor)->value()), Qt::DisplayRole);
    emit model->layoutChanged();
}

void SpinboxEditorDelegate::onSpinBoxValueChanged()
{
    // The editor may be gone when the queued call arrives; sender() is then null and nothing
    // happens.
    if (auto* spinBox = qobject_cast<QSpinBox*>(sender())) {
        if (auto* edit = spinBox->findChild<QLineEdit*>())
            edit->deselect();
    }
}

} // namespace sarvik::client
