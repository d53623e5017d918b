#include "delegates/SpinBoxDelegateWidget.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>

namespace sarvik::client::core {

namespace {

// Once control is back in the event loop, after the spin box has selected.
void deselectLater(QSpinBox* box)
{
    QTimer::singleShot(0, box, [box] {
        if (auto* edit = box->findChild<QLineEdit*>())
            edit->deselect();
    });
}

bool present(const std::optional<SpinBoxDelegateWidget::DataFunction>& function)
{
    return function && *function;
}

} // namespace

SpinBoxDelegateWidget::SpinBoxDelegateWidget(QObject* parent, int minimum, int maximum, const QString& prefix,
                                             const QString& suffix)
    : BasicDelegate(parent), minimum(minimum), maximum(maximum), prefix(prefix), suffix(suffix)
{
}

SpinBoxDelegateWidget::SpinBoxDelegateWidget(QObject* parent, DataFunction editorDataFunction,
                                             DataFunction modelDataFunction, int minimum, int maximum,
                                             const QString& prefix, const QString& suffix)
    : BasicDelegate(parent), minimum(minimum), maximum(maximum), prefix(prefix), suffix(suffix),
      editorDataFunction(std::move(editorDataFunction)), modelDataFunction(std::move(modelDataFunction))
{
}

SpinBoxDelegateWidget::~SpinBoxDelegateWidget() = default;

QWidget* SpinBoxDelegateWidget::createSpecificEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                     const QModelIndex& index) const
{
    auto* box = new QSpinBox(parent);
    box->setRange(minimum, maximum);
    box->setPrefix(prefix);
    box->setSuffix(suffix);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    deselectLater(box);
    connect(box, qOverload<int>(&QSpinBox::valueChanged), this, [box] { deselectLater(box); });
    setEditorData(box, index);
    return box;
}

void SpinBoxDelegateWidget::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (present(editorDataFunction)) {
        (*editorDataFunction)(editor, index);
        return;
    }
    auto* box = qobject_cast<QSpinBox*>(editor);
    if (box && index.isValid())
        box->setValue(index.data(Qt::EditRole).toInt());
}

void SpinBoxDelegateWidget::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (present(modelDataFunction)) {
        (*modelDataFunction)(editor, index);
        return;
    }
    if (auto* box = qobject_cast<QSpinBox*>(editor))
        model->setData(index, box->value(), Qt::EditRole);
}

void SpinBoxDelegateWidget::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                 const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

} // namespace sarvik::client::core
