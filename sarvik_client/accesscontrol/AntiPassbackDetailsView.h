#pragma once

#include "masterdetail/DetailViewBase.h"

#include <QList>

#include <memory>

class QItemSelection;

namespace sarvik::db {
class ACU;
class AntiPassbackAreaAbstract;
class AntiPassbackConfig;
} // namespace sarvik::db

namespace sarvik::client {

class EntityManager;

namespace core {
class CheckableEntityModel;
class EntitySelector;
class IAuthContext;
} // namespace core

namespace Ui {
class AntiPassbackDetailsView;
}

// The anti-passback configuration of one controller: its method, its areas
// with their readers, and for the current area the exceptions and the
// return check. Every edit goes into the working store at once; the tab
// saves or reloads when the view asks it to.
class AntiPassbackDetailsView : public DetailViewBase
{
    Q_OBJECT

public:
    AntiPassbackDetailsView(std::shared_ptr<core::IAuthContext> authContext,
                            std::shared_ptr<EntityManager> entityManager,
                            std::shared_ptr<EntityManager> referenceManager, bool editable, Scope scope,
                            QWidget* parent = nullptr);
    ~AntiPassbackDetailsView() override;

    void populateModels() override;
    EditorComponent* getEditorComponent() override;
    int getSelectedAcuId() const;
    // The locks of the controllers' whole sets an edit takes, once the tab
    // has handed the editor bar its lock services; a controller's own lock
    // follows the selection.
    void addEditingLocks();
    void setEditingAllowed(bool allowed);

public Q_SLOTS:
    void setMaster(std::shared_ptr<db::Entity> selectedAcu) override;

Q_SIGNALS:
    void saveChanges(int acuId);
    void revertChanges(int acuId);

protected Q_SLOTS:
    void onAddClicked() override;
    void onEditClicked() override;
    void onRemoveClicked() override;
    void onDisableClicked() override;
    void onExceptionsChanged();
    void checkHoldUpTimer();
    void checkReturnTimer();

protected:
    QAbstractItemView* getAreasView() override;
    void initTreeModel() override;
    void initDetailUi() override;
    void initConnections() override;
    QWidget* getToolbarWrapper() override;

private:
    void initEditorComponent();
    void initSettingsWidgets();
    void initAreaWidgets();
    void initExceptionSelector();
    void resetSettingsWidgets();
    void refreshAreas();
    void loadSelectedArea();
    void applySettings();
    void updatePlaceholder();
    void onTreeSelectionChanged(const QItemSelection& selected);
    void onEditingStarted();
    void onEditingFinished();
    void onSaveRequested();
    void onRevertRequested();
    void openAreaDialog(const std::shared_ptr<db::AntiPassbackAreaAbstract>& area);
    void selectAreas(const QList<std::shared_ptr<db::AntiPassbackAreaAbstract>>& areas);
    void enableAreaControls();
    QList<std::shared_ptr<db::AntiPassbackAreaAbstract>> getSelectedAreas() const;
    bool hasAreas() const;
    bool inEditMode() const;

    std::shared_ptr<db::ACU> selectedAcu;
    std::shared_ptr<db::AntiPassbackAreaAbstract> currentArea;
    std::shared_ptr<db::AntiPassbackConfig> config;
    std::shared_ptr<EntityManager> entityManager;
    std::shared_ptr<EntityManager> referenceManager;
    core::CheckableEntityModel* exceptionsModel = nullptr;
    core::EntitySelector* exceptionSelector = nullptr;
    Ui::AntiPassbackDetailsView* ui;
    EditorComponent* editorComponent = nullptr;
    std::shared_ptr<core::IAuthContext> authContext;
    bool updating = false;
    bool editingAllowed = true;
};

} // namespace sarvik::client
