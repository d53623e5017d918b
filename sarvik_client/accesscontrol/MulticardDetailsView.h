#pragma once

#include "masterdetail/DetailViewBase.h"

#include <memory>

namespace sarvik::db {
class AccessGroup;
class AccessZone;
class MulticardConfig;
class MulticardRuleGroupMinimum;
class Reader;
} // namespace sarvik::db

namespace sarvik::client {

class EntityManager;

namespace core {
class CheckableEntityModel;
class EntitySelector;
class IAuthContext;
} // namespace core

namespace Ui {
class MulticardDetailsView;
}

// The multicard settings of one location (a reader or a zone): its group
// rules, mandatory users, exceptions and disabled flag, edited in place in
// the page's entity manager. The page saves and reloads; the view only asks
// through saveChanges and revertChanges. Main thread only.
class MulticardDetailsView : public DetailViewBase
{
    Q_OBJECT

public:
    MulticardDetailsView(std::shared_ptr<core::IAuthContext> authContext, std::shared_ptr<EntityManager> entityManager,
                         std::shared_ptr<EntityManager> referenceEntityManager, bool editable,
                         QWidget* parent = nullptr);
    ~MulticardDetailsView() override;

    void populateModels() override;
    EditorComponent* getEditorComponent() override;
    // The read locks of editing; the editor component needs its lock
    // services first.
    void addReadLocks();
    // The shown location's configuration, read through its relation.
    std::shared_ptr<db::MulticardConfig> getSelectedConfig() const;

public Q_SLOTS:
    void setMaster(std::shared_ptr<db::Entity> master) override;

Q_SIGNALS:
    void saveChanges();
    void revertChanges();

protected Q_SLOTS:
    void onAddClicked() override;
    void onEditClicked() override;
    void onRemoveClicked() override;
    void onDisableClicked() override;
    void onExceptionsChanged();
    void onMandatoryChanged();

protected:
    void initTreeModel() override;
    void initDetailUi() override;
    void initConnections() override;
    void initToolbar() override;
    QWidget* getToolbarWrapper() override;

private:
    void initEditorComponent();
    void onEditingStarted();
    void onEditingFinished();
    void onSaveRequested();
    void onRevertRequested();
    void onTreeSelectionChanged();
    void setLocationLock(bool add);
    void showDisabledState();
    void setEditorWidgetsEnabled(bool enabled);
    void updateView();
    void updatePlaceholder();
    void refreshExceptionGroups();
    void openRuleDialog(std::shared_ptr<db::MulticardRuleGroupMinimum> rule);
    void selectRule(int ruleId);
    void removeRulesOfType(int entityType);
    std::shared_ptr<db::MulticardConfig> createConfig();
    std::shared_ptr<db::MulticardRuleGroupMinimum> getSelectedRule() const;
    QList<std::shared_ptr<db::AccessGroup>> getUsedGroups() const;
    int getGroupRuleCount() const;
    bool isConfigured() const;
    std::shared_ptr<db::Entity> location() const;

    Ui::MulticardDetailsView* ui;
    EditorComponent* editorComponent = nullptr;
    const std::shared_ptr<core::IAuthContext> authContext;
    const std::shared_ptr<EntityManager> entityManager;
    const std::shared_ptr<EntityManager> referenceEntityManager;
    core::CheckableEntityModel* mandatoryModel = nullptr;
    core::EntitySelector* mandatorySelector = nullptr;
    core::CheckableEntityModel* exceptionsModel = nullptr;
    core::EntitySelector* exceptionsSelector = nullptr;
    bool updating = false;
    std::shared_ptr<db::AccessZone> zone;
    std::shared_ptr<db::Reader> reader;
    std::shared_ptr<db::MulticardConfig> config;
};

} // namespace sarvik::client
