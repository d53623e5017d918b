#pragma once

#include "porvane_client_core_export.h"

#include "delegates/BasicDelegate.h"

#include <functional>

class QLineEdit;

namespace sarvik::client::core {

// Edits a cell's text in a line edit and tells its owner, through the
// callback, when editing of the cell has finished.
class PORVANE_CLIENT_CORE_EXPORT LineEditDelegate : public BasicDelegate
{
    Q_OBJECT

public:
    using Callback = std::function<void(const QModelIndex&)>;

    explicit LineEditDelegate(QObject* parent = nullptr);
    explicit LineEditDelegate(Callback callback, QObject* parent = nullptr);
    ~LineEditDelegate() override;

    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    QWidget* createSpecificEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const override;

protected:
    // Calls the callback on every editingFinished, with the line edit's
    // signals blocked so that the callback may move the focus or close it.
    void connectCallback(QLineEdit* lineEdit, const QModelIndex& index) const;

private:
    Callback callback;
};

} // namespace sarvik::client::core
