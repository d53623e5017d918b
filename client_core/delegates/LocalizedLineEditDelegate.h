#pragma once

#include "porvane_client_core_export.h"

#include "delegates/LineEditDelegate.h"

#include "sarvik/common/ValidationCatalog.h"

#include <optional>

namespace sarvik::client::core {

// Edits a stored name shown in its translated form. Only a text that the
// operator changed is written back, so an untouched name keeps its stored
// form. With a validation rule a rejected entry is replaced by the last
// accepted one and the rule's message is shown.
class PORVANE_CLIENT_CORE_EXPORT LocalizedLineEditDelegate : public LineEditDelegate
{
    Q_OBJECT

public:
    LocalizedLineEditDelegate(const QString& context, QObject* parent = nullptr);
    // A maximum length of 0 or below sets no limit.
    LocalizedLineEditDelegate(const QString& context, Callback callback, int maxLength, QObject* parent = nullptr);
    LocalizedLineEditDelegate(const QString& context, Callback callback, QObject* parent = nullptr);
    LocalizedLineEditDelegate(const QString& context, Callback callback, common::ValidationType validationType,
                              QObject* parent = nullptr);
    ~LocalizedLineEditDelegate() override;

    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    QWidget* createSpecificEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const override;

private:
    // Puts the last accepted text back when the rule rejects the current
    // one; true when the line edit now holds an accepted text.
    bool validate(QLineEdit* lineEdit) const;

    QString context;
    int maxLength = -1;
    std::optional<common::ValidationType> validationType;
};

} // namespace sarvik::client::core
