#pragma once

#include "porvane_client_core_export.h"

#include "delegates/BasicDelegate.h"

#include <functional>
#include <optional>

namespace sarvik::client::core {

// Edits an integer cell in a spin box within fixed bounds, with optional
// prefix and suffix; functions may replace the reading and the writing.
// An item delegate, despite its name.
class PORVANE_CLIENT_CORE_EXPORT SpinBoxDelegateWidget : public BasicDelegate
{
    Q_OBJECT

public:
    // The editor and the cell; the writing one gets no model.
    using DataFunction = std::function<void(QWidget*, const QModelIndex&)>;

    SpinBoxDelegateWidget(QObject* parent, int minimum, int maximum, const QString& prefix, const QString& suffix);
    SpinBoxDelegateWidget(QObject* parent, DataFunction editorDataFunction, DataFunction modelDataFunction, int minimum,
                          int maximum, const QString& prefix, const QString& suffix);
    ~SpinBoxDelegateWidget() override;

    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    QWidget* createSpecificEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const override;

private:
    int minimum;
    int maximum;
    QString prefix;
    QString suffix;
    // Empty functions count as absent.
    std::optional<DataFunction> editorDataFunction;
    std::optional<DataFunction> modelDataFunction;
};

} // namespace sarvik::client::core
