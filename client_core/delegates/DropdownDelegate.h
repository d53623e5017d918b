#pragma once

#include "porvane_client_core_export.h"

#include "delegates/BasicDelegate.h"

#include <QMap>
#include <QVariant>

namespace sarvik::client::core {

// Chooses one of a fixed list of texts that stand for stored values, with
// a revert button; writes the model at every change or only reports it.
class PORVANE_CLIENT_CORE_EXPORT DropdownDelegate : public BasicDelegate
{
    Q_OBJECT

public:
    enum UpdateMethod : int { WriteModel = 0, SignalsOnly = 1 };

    // The texts are listed in the map's key order.
    DropdownDelegate(QObject* parent, QMap<QString, QVariant> values, bool hideRevertButton, UpdateMethod updateMethod);
    ~DropdownDelegate() override;

    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    QWidget* createSpecificEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const override;

Q_SIGNALS:
    void valueEdited(const QModelIndex& index, const QString& newValue);
    // After the model was written, with the written value.
    void valueUpdated(const QModelIndex& index, const QVariant& newValue);
    void revertRequested(const QModelIndex& index);
    // For users of the class; this class never emits it.
    void focusIndex(const QPersistentModelIndex& index);

private Q_SLOTS:
    void onValueEdited(const QString& text);

private:
    bool hideRevertButton;
    UpdateMethod updateMethod;
    QMap<QString, QVariant> values;
};

} // namespace sarvik::client::core
