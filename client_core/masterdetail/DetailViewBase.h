#pragma once

#include "porvane_client_core_export.h"

#include <QSet>
#include <QString>
#include <QWidget>

#include <memory>

class QAbstractItemView;

namespace sarvik::db {
class AccessZone;
class Entity;
} // namespace sarvik::db

namespace sarvik::client {

class EditorComponent;
class SmartToolBar;

namespace core {
class DelegateWidget;
class EntityModel;
} // namespace core

// The settings of one master entity beside a master-detail view's selector.
// The base keeps the scope and the edit flag, builds the New, Edit, Delete
// and Disable tool bar whose buttons follow the editing state and the inner
// selection, and marks the areas a global function cannot act on. A
// subclass builds its form in initDetailUi, ending by setting initialized.
class PORVANE_CLIENT_CORE_EXPORT DetailViewBase : public QWidget
{
    Q_OBJECT

public:
    enum Scope { Local = 0, Global = 1 };

    explicit DetailViewBase(Scope scope = Local, bool editable = true, QWidget* parent = nullptr);
    ~DetailViewBase() override;

    Scope getScope();
    void setAvailableZonesForGlobal(const QSet<std::shared_ptr<db::AccessZone>>& zones);

    virtual bool isEditing() const;
    // Editing and not held by a save or reload: a dialog that loaded meanwhile would edit what is being replaced.
    bool takesChanges() const;
    virtual bool isValidConfig();
    virtual void populateModels();
    virtual EditorComponent* getEditorComponent() = 0;

public Q_SLOTS:
    virtual void setMaster(std::shared_ptr<db::Entity> master) = 0;

protected Q_SLOTS:
    virtual void onAddClicked() = 0;
    virtual void onEditClicked() = 0;
    virtual void onRemoveClicked() = 0;
    virtual void onDisableClicked() = 0;

Q_SIGNALS:
    void editingStarted();
    void editingFinished();
    void selectionChanged(bool isSingleSelected, bool hasSelection);
    void selectionChanged(bool isSingleSelected);

protected:
    virtual QAbstractItemView* getAreasView();
    virtual bool hasUnavailableArea(std::shared_ptr<db::Entity> area);
    virtual void initTreeModel() = 0;
    virtual void initDetailUi() = 0;
    virtual void initConnections() = 0;
    // Needs the editor component; does nothing on a read-only view.
    virtual void initToolbar();
    virtual QWidget* getToolbarWrapper() = 0;
    virtual QString getWarningText() const;

    void setScope(const Scope& scope);
    core::EntityModel* getTreeModel();
    // Switches button 17 between disabling and re-enabling the selection.
    void refreshDisableButton(bool showEnable);
    void refreshWarnings();
    void addWarning();

    bool initialized = false;
    bool populating = false;
    bool editable;
    Scope scope;
    core::EntityModel* treeModel = nullptr;
    SmartToolBar* smartToolBar = nullptr;
    bool singleSelected = false;
    bool hasSelection = false;
    core::DelegateWidget* warningWidget = nullptr;
    QSet<int> availableZoneIdsForGlobal;
};

} // namespace sarvik::client
