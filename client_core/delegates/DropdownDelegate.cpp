#include "delegates/DropdownDelegate.h"

#include "delegates/correctioneditor.h"

#include <QComboBox>

namespace sarvik::client::core {

namespace {

const QString ComboEditorName = QStringLiteral("comboboxEditor");

QComboBox* comboOf(const QWidget* editor)
{
    return editor->findChild<QComboBox*>(ComboEditorName);
}

} // namespace

DropdownDelegate::DropdownDelegate(QObject* parent, QMap<QString, QVariant> values, bool hideRevertButton,
                                   UpdateMethod updateMethod)
    : BasicDelegate(parent), hideRevertButton(hideRevertButton), updateMethod(updateMethod), values(std::move(values))
{
}

DropdownDelegate::~DropdownDelegate() = default;

QWidget* DropdownDelegate::createSpecificEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                const QModelIndex& index) const
{
    QWidget* container = correctioneditor::createContainer(parent, false);
    auto* combo = new QComboBox(container);
    combo->setObjectName(ComboEditorName);
    combo->setEditable(false);
    combo->addItems(values.keys());
    correctioneditor::addValueWidget(container, combo);
    const QPersistentModelIndex cell(index);
    auto* self = const_cast<DropdownDelegate*>(this);
    if (!hideRevertButton)
        correctioneditor::addRevertButton(container, this, [self, cell] { emit self->revertRequested(cell); });
    // Filled before anything listens, so that opening the editor edits nothing.
    setEditorData(container, index);
    connect(combo, &QComboBox::currentTextChanged, this, &DropdownDelegate::onValueEdited);
    connect(combo, &QComboBox::currentTextChanged, this, [self, cell, container](const QString& text) {
        if (!correctioneditor::isFilling(container))
            emit self->valueEdited(cell, text);
    });
    return container;
}

void DropdownDelegate::onValueEdited(const QString&)
{
    auto* container = static_cast<QWidget*>(sender())->parentWidget();
    if (!correctioneditor::isFilling(container))
        emit commitData(container);
}

void DropdownDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    QComboBox* combo = comboOf(editor);
    if (!combo)
        return;
    const correctioneditor::FillGuard filling(editor);
    combo->setCurrentText(index.data(Qt::DisplayRole).toString());
}

void DropdownDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    QComboBox* combo = comboOf(editor);
    if (updateMethod == SignalsOnly || !combo)
        return;
    const QVariant value = values.value(combo->currentText());
    model->setData(index, value, Qt::EditRole);
    emit const_cast<DropdownDelegate*>(this)->valueUpdated(index, value);
}

} // namespace sarvik::client::core
