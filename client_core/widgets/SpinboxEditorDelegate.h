#pragma once

#include "porvane_client_core_export.h"

#include <QStyledItemDelegate>

#include <functional>
#include <memory>

class QSpinBox;

namespace sarvik::client {

// Edits an integer cell with a spin box from the given minimum to 9999.
class PORVANE_CLIENT_CORE_EXPORT SpinboxEditorDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using EditorDataFunction = std::function<void(QSpinBox*, const QModelIndex&)>;

    // The model is accepted for the callers' convenience and not kept.
    SpinboxEditorDelegate(int minimum, QAbstractItemModel* model, QObject* parent);
    SpinboxEditorDelegate(int minimum, std::shared_ptr<QAbstractItemModel> model, QObject* parent);

    // Replaces how the editor is loaded from the cell.
    void setEditorDataDelegate(EditorDataFunction function);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    // The cell's display value as an int.
    static void headcountLimitDelegate(QSpinBox* spinBox, const QModelIndex& index);

private slots:
    void onSpinBoxValueChanged();

private:
    EditorDataFunction editorData = &SpinboxEditorDelegate::headcountLimitDelegate;
    int minimum;
};

} // namespace sarvik::client
