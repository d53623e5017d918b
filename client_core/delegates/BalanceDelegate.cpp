#include "delegates/BalanceDelegate.h"

#include "delegates/correctioneditor.h"

#include "sarvik/widgets/SecondsSpinBox.h"

#include <QDateTime>

namespace sarvik::client::core {

namespace {

const QString EditorName = QStringLiteral("balanceEditor");

widgets::SecondsSpinBox* valueWidget(const QWidget* editor)
{
    return editor->findChild<widgets::SecondsSpinBox*>(EditorName);
}

} // namespace

BalanceDelegate::BalanceDelegate(QObject* parent, bool hideRevertButton, UpdateMethod updateMethod)
    : BasicDelegate(parent), hideRevertButton(hideRevertButton), updateMethod(updateMethod)
{
}

BalanceDelegate::~BalanceDelegate() = default;

void BalanceDelegate::setEditorRange(int minimum, int maximum)
{
    editorMinimum = minimum;
    editorMaximum = maximum;
}

QWidget* BalanceDelegate::createSpecificEditor(QWidget* parent, const QStyleOptionViewItem&,
                                               const QModelIndex& index) const
{
    QWidget* container = correctioneditor::createContainer(parent, false);
    auto* box = new widgets::SecondsSpinBox;
    box->setObjectName(EditorName);
    box->setDisplayFormat(widgets::SecondsSpinBox::HoursMinutes);
    box->setRange(editorMinimum, editorMaximum);
    box->setSingleStep(60);
    correctioneditor::addValueWidget(container, box);
    const QPersistentModelIndex cell(index);
    auto* self = const_cast<BalanceDelegate*>(this);
    if (!hideRevertButton)
        correctioneditor::addRevertButton(container, this, [self, cell] { emit self->revertRequested(cell); });
    // Filled before anything listens, so that opening the editor edits nothing.
    setEditorData(container, index);
    connect(box, qOverload<int>(&QSpinBox::valueChanged), this, &BalanceDelegate::onTimeEdited);
    return container;
}

void BalanceDelegate::onTimeEdited(int)
{
    auto* container = static_cast<QWidget*>(sender())->parentWidget();
    if (!correctioneditor::isFilling(container))
        emit commitData(container);
}

void BalanceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    widgets::SecondsSpinBox* box = valueWidget(editor);
    if (!box)
        return;
    const correctioneditor::FillGuard filling(editor);
    const QVariant value = index.data(Qt::EditRole);
    if (value.canConvert<QDateTime>())
        box->setValueFromTime(value.toDateTime().time());
    else if (value.canConvert<QTime>())
        box->setValueFromTime(value.toTime());
    else if (value.canConvert<int>())
        box->setValue(value.toInt() * 60);
}

void BalanceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    widgets::SecondsSpinBox* box = valueWidget(editor);
    if (updateMethod == SignalsOnly || !box)
        return;
    // Whole minutes; the division truncates toward zero.
    model->setData(index, box->value() / 60, Qt::EditRole);
}

} // namespace sarvik::client::core
