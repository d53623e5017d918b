#pragma once

#include "porvane_client_core_export.h"

#include "delegates/BasicDelegate.h"

#include <QDate>

#include <functional>

namespace sarvik::client::core {

// Edits a cell's date in a date edit with a calendar pop-up; an optional
// callback hears every date the operator picks.
class PORVANE_CLIENT_CORE_EXPORT DatePickerDelegate : public BasicDelegate
{
    Q_OBJECT

public:
    using Callback = std::function<void(QDate&, const QModelIndex&)>;

    explicit DatePickerDelegate(QObject* parent = nullptr);
    explicit DatePickerDelegate(Callback callback, QObject* parent = nullptr);
    ~DatePickerDelegate() override;

    // A cell without a date leaves the editor as it is, and nothing is
    // written back unless the operator picks a date.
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
