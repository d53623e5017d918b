#pragma once

#include "porvane_client_core_export.h"

#include <QItemSelection>
#include <QModelIndex>
#include <QVector>
#include <QWidget>

namespace sarvik::client::core {

class CheckableEntityModel;

namespace Ui {
class EntitySelectorBrowser;
}

// The content of the entity selector's browse popup: the whole tree, in
// which selecting a row checks it, with "all", "none", "Select" and a
// resize grip on the side away from the popup's arrow. The tree's selection
// and the model's check states follow each other both ways.
class PORVANE_CLIENT_CORE_EXPORT EntitySelectorBrowser : public QWidget
{
    Q_OBJECT

public:
    // The model is not owned.
    EntitySelectorBrowser(CheckableEntityModel* model, QWidget* parent = nullptr);
    ~EntitySelectorBrowser() override;

    CheckableEntityModel* model() const;
    // The grip that is shown.
    QWidget* resizeHandle();

Q_SIGNALS:
    void selected();

public Q_SLOTS:
    void selectAll();
    void selectNone();
    void onPopupOrientationChanged(bool rightArrowed);
    void setWidth(int width);

private Q_SLOTS:
    void onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void onModelDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles);

private:
    void selectCheckedRows();

    Ui::EntitySelectorBrowser* ui;
    CheckableEntityModel* entityModel;
};

} // namespace sarvik::client::core
