#pragma once

#include "masterdetail/DetailViewBase.h"

#include <QItemSelection>
#include <QModelIndex>

#include <memory>

namespace sarvik::db {
class ACU;
class InterlockConfig;
} // namespace sarvik::db

namespace sarvik::client {

class EntityManager;

namespace Ui {
class InterlockDetailsView;
}

// The interlock areas of one controller as a tree, each area over its doors.
// Areas are added and edited in the area dialog, deleted and disabled here,
// all in the working store only; the edit bar holds the write lock on the
// controller and asks the tab to save or revert. Only area rows are ever
// selected: a click on a door selects its area.
class InterlockDetailsView : public DetailViewBase
{
    Q_OBJECT

public:
    InterlockDetailsView(std::shared_ptr<EntityManager> entityManager,
                         std::shared_ptr<EntityManager> referenceEntityManager, bool editable, Scope scope,
                         QWidget* parent);
    ~InterlockDetailsView() override;

    EditorComponent* getEditorComponent() override;
    // 0 while no controller is shown.
    int getSelectedAcuId() const;
    std::shared_ptr<db::InterlockConfig> getSelectedConfig() const;
    void refreshAreas();

public Q_SLOTS:
    void setMaster(std::shared_ptr<db::Entity> master) override;

Q_SIGNALS:
    void saveChanges(int acuId);
    void revertChanges(int acuId);

protected Q_SLOTS:
    void onAddClicked() override;
    void onEditClicked() override;
    void onRemoveClicked() override;
    void onDisableClicked() override;

protected:
    void initTreeModel() override;
    void initDetailUi() override;
    void initConnections() override;
    QWidget* getToolbarWrapper() override;

private:
    void onAreaSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void onDoubleClicked(const QModelIndex& index);
    void openAreaDialog(std::shared_ptr<db::InterlockConfig> area, const QString& title);
    void selectArea(int areaId);
    int freeDoorCount() const;
    void onEditingStarted();
    void onEditingFinished();
    void onSaveRequested();
    void onRevertRequested();

    Ui::InterlockDetailsView* ui;
    EditorComponent* editorComponent = nullptr;
    std::shared_ptr<db::ACU> selectedAcu;
    std::shared_ptr<db::InterlockConfig> selectedConfig;
    const std::shared_ptr<EntityManager> entityManager;
    const std::shared_ptr<EntityManager> referenceEntityManager;
};

} // namespace sarvik::client
