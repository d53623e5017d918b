#pragma once

#include "porvane_client_core_export.h"

#include "delegates/BasicDelegate.h"

#include <QTime>

namespace sarvik::client::core {

// Corrects a signed balance kept in whole minutes, edited in seconds, with
// a revert button; writes the model at every change or leaves it alone.
class PORVANE_CLIENT_CORE_EXPORT BalanceDelegate : public BasicDelegate
{
    Q_OBJECT

public:
    enum UpdateMethod : int { WriteModel = 0, SignalsOnly = 1 };

    BalanceDelegate(QObject* parent, bool hideRevertButton, UpdateMethod updateMethod);
    ~BalanceDelegate() override;

    // In seconds, for editors made from now on.
    void setEditorRange(int minimum, int maximum);

    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    QWidget* createSpecificEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const override;

Q_SIGNALS:
    // For users of the class; this class never emits it.
    void timeEdited(const QModelIndex& index, const QTime& time);
    void revertRequested(const QModelIndex& index);

private Q_SLOTS:
    void onTimeEdited(int seconds);

private:
    bool hideRevertButton;
    UpdateMethod updateMethod;
    int editorMinimum = -180000000;
    int editorMaximum = 180000000;
};

} // namespace sarvik::client::core
