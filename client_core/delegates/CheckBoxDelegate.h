#pragma once

#include "porvane_client_core_export.h"

#include "delegates/BasicDelegate.h"

#include <functional>

namespace sarvik::client::core {

// Edits a cell's check state with a check box; an optional callback hears
// every change the operator makes (not the initial state).
class PORVANE_CLIENT_CORE_EXPORT CheckBoxDelegate : public BasicDelegate
{
    Q_OBJECT

public:
    using Callback = std::function<void(Qt::CheckState, const QModelIndex&)>;

    explicit CheckBoxDelegate(QObject* parent = nullptr);
    explicit CheckBoxDelegate(Callback callback, QObject* parent = nullptr);
    ~CheckBoxDelegate() override;

    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    QWidget* createSpecificEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const override;

private:
    Callback callback;
};

} // namespace sarvik::client::core
