#pragma once

#include "dialogs/DockableWidgetBase.h"
#include "pages/FilterBoxBase.h"

#include "sarvik/common/dto/AccessMapHeaders.h"
#include "sarvik/common/dto/AccessMapResult.h"
#include "sarvik/common/ui/IAccessMapWidget.h"
#include "sarvik/common/ui/ITypedDockableWidgetBase.h"
#include "sarvik/db/SavedComponent.h"

#include <QList>
#include <QSet>

#include <memory>

class QAction;
class QMenu;

namespace sarvik::common {
class IAccessControlAPIService;
class IEntitySignalService;
} // namespace sarvik::common

namespace sarvik::client {

class AccessMapTableModel;
class EditorComponent;
class PlaceholderTutorial;
class TimeProfileRulesOverview;

namespace core {
class CheckableEntityModel;
class EntitySelector;
} // namespace core

namespace Ui {
class AccessMapWidget;
}

// The access map editor: the grid of subjects against locations, edited
// through its context menu under editing locks, saved or saved and uploaded.
// Docked in the access map page, or read-only in up to three windows.
class AccessMapWidget
    : public DockableWidgetBase,
      public common::ITypedDockableWidgetBase<common::IAccessMapWidget, common::details::IAccessMapWidgetMeta>,
      public FilterBoxBase<AccessMapWidget>
{
    Q_OBJECT

public:
    static constexpr int MaxExternalWindows = 3;

    AccessMapWidget(std::shared_ptr<core::SessionServiceBundle> bundle,
                    std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                    std::shared_ptr<common::IEntitySignalService> entitySignals,
                    std::shared_ptr<common::IAccessControlAPIService> accessControl,
                    qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner, QWidget* parent,
                    bool editable, db::SavedComponent savedComponent, bool external);
    ~AccessMapWidget() override;

    TaskPtr loadData() override;
    TaskPtr reloadData() override;
    TaskPtr persist() override;
    void revert() override;

    db::SavedComponent getSavedComponent() override;
    void setEditing(bool editing) override;
    bool isEditorOpen() override;
    TaskPtr refresh() override;
    TaskPtr persistAndUpload() override;
    common::AccessMapHeaders getSubjectHeaders() override;
    common::AccessMapHeaders getLocationHeaders() override;

    AccessMapTableModel* tableModel() const { return model.get(); }

    // FilterBoxBase
    QPushButton* getLoadFilterButton() override;
    QPushButton* getSaveFilterButton() override;
    QPushButton* getResetFiltersButton() override;
    QPushButton* getHideFiltersButton() override;
    QFrame* getFilterManagementWrapper() override;
    QFrame* getFilterWrapper() override;
    // Checks the filter's subjects and locations in the trees; emits filtersChanged.
    void resetFilters(const db::SavedFilterFilter& filter) override;
    AccessMapWidget* getContext() override;
    using FilterBoxBase<AccessMapWidget>::resetFilters;

signals:
    // Both filter trees were reset.
    void filtersChanged();

protected:
    void initUi() override;

private:
    TaskPtr load(bool replace);
    void onAccessMapLoaded();
    void rebuildProfileMenu();
    void initEditor();
    void initTable();
    void initCornerButton();
    void initOverview();
    void initPlaceholder();
    void toggleOverview();
    // Shows the week of the selected cells' profile when they share one.
    void onSelectionChanged();
    void initFilters();
    void restoreShowEmptyEntities();
    void fillSubjectFilter();
    void fillLocationFilter();
    void onFilterChanged(bool subjects);
    // A row or column is hidden when the filters leave it out or when it is
    // empty while empty ones are not shown.
    void updateHiddenSections();
    void onMenuActionTriggered(QAction* action);
    void saveAndUpload();
    void openInNewWindow();
    TaskPtr saveAccessMap(bool upload);

    Ui::AccessMapWidget* form;
    const bool external;
    const bool editable;
    bool editing = false;
    std::shared_ptr<AccessMapTableModel> model;
    TimeProfileRulesOverview* overview = nullptr;
    int shownProfileId = -1;
    QList<int> emptyGroupRows;
    QList<int> emptyVehicleGroupRows;
    QList<int> emptyZoneColumns;
    // What the filters show; empty: everything.
    QSet<int> filteredRows;
    QSet<int> filteredColumns;
    PlaceholderTutorial* placeholder = nullptr;
    QMenu* contextMenu = nullptr;
    QAction* revertAction = nullptr;
    QList<QAction*> profileActions;
    QList<int> profileIds;
    std::shared_ptr<common::IEntitySignalService> entitySignalService;
    std::shared_ptr<common::IAccessControlAPIService> accessControlService;
    EditorComponent* editorComponent = nullptr;
    core::CheckableEntityModel* subjectFilterModel = nullptr;
    core::CheckableEntityModel* locationFilterModel = nullptr;
    core::EntitySelector* subjectSelector = nullptr;
    core::EntitySelector* locationSelector = nullptr;
    common::AccessMapHeaders subjectHeaders;
    common::AccessMapHeaders locationHeaders;
    std::shared_ptr<common::AccessMapResult> result;
    db::SavedComponent savedComponent;
};

} // namespace sarvik::client
