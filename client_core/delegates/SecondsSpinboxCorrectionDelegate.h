#pragma once

#include "porvane_client_core_export.h"

#include "delegates/BasicDelegate.h"

namespace sarvik::client::core {

// Corrects a duration kept in whole minutes, edited in seconds, with a
// revert button; writes the model at every change or only reports it.
class PORVANE_CLIENT_CORE_EXPORT SecondsSpinboxCorrectionDelegate : public BasicDelegate
{
    Q_OBJECT

public:
    enum UpdateMethod : int { WriteModel = 0, SignalsOnly = 1 };
    enum BackgroundType : int { Solid = 0, Transparent = 1 };

    SecondsSpinboxCorrectionDelegate(QObject* parent, bool hideRevertButton, BackgroundType backgroundType,
                                     UpdateMethod updateMethod);
    SecondsSpinboxCorrectionDelegate(QObject* parent, bool hideRevertButton, UpdateMethod updateMethod);
    ~SecondsSpinboxCorrectionDelegate() override;

    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    QWidget* createSpecificEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const override;

Q_SIGNALS:
    // The new value in seconds.
    void timeEdited(const QModelIndex& index, int time);
    void revertRequested(const QModelIndex& index);

private Q_SLOTS:
    void onTimeEdited(int seconds);

private:
    bool hideRevertButton;
    UpdateMethod updateMethod;
    BackgroundType backgroundType;
};

} // namespace sarvik::client::core
