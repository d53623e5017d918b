#pragma once

#include "porvane_client_core_export.h"

#include "delegates/BasicDelegate.h"

#include <QTime>

namespace sarvik::client::core {

// Corrects a time of day in a cell with a time combo box and a revert
// button; writes the model at every change or only reports it.
class PORVANE_CLIENT_CORE_EXPORT TimeCorrectionDelegate : public BasicDelegate
{
    Q_OBJECT

public:
    enum UpdateMethod : int { WriteModel = 0, SignalsOnly = 1 };
    enum BackgroundType : int { Solid = 0, Transparent = 1 };
    // What is written: the time on the row's own date, the time, or the minutes of the day.
    enum FieldType : int { DateTime = 0, Time = 1, Minutes = 2 };

    TimeCorrectionDelegate(QObject* parent, FieldType fieldType, bool hideRevertButton, BackgroundType backgroundType,
                           UpdateMethod updateMethod);
    TimeCorrectionDelegate(QObject* parent, FieldType fieldType, bool hideRevertButton, UpdateMethod updateMethod);
    ~TimeCorrectionDelegate() override;

    // Editors made from now on take a typed time as soon as it is complete.
    void addCurrentTextChangedCorrection();

    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    QWidget* createSpecificEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const override;

Q_SIGNALS:
    void timeEdited(const QModelIndex& index, const QTime& time);
    void revertRequested(const QModelIndex& index);
    void focusIndex(const QPersistentModelIndex& index);

private Q_SLOTS:
    void onTimeEdited(const QTime& time);

private:
    bool hideRevertButton;
    UpdateMethod updateMethod;
    FieldType fieldType;
    BackgroundType backgroundType;
    bool currentTextCorrection = false;
};

} // namespace sarvik::client::core
