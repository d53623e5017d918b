#pragma once

#include "pages/TabPageBase.h"

#include "sarvik/common/ui/IDoorsAndMapsPage.h"
#include "sarvik/common/ui/ITypedPageBase.h"
#include "sarvik/db/SavedPage.h"

#include <QList>
#include <QSet>

#include <memory>
#include <optional>

namespace sarvik::common {
class DataSet;
class IDoorListTab;
class IEntitySignalService;
class IMapEditorView;
class IMonitorAPIService;
} // namespace sarvik::common

namespace sarvik::db {
class Map;
}

namespace sarvik::client {

class MapWidget;

namespace Ui {
class DoorsAndMapsPage;
}

// The door list and a tab per floor map, following the maps in the
// database. One map is edited at a time; the page creates, configures and
// deletes maps and shows a door on its map. The page arguments ("activedoor")
// or the saved current tab are applied once per navigation, as soon as the
// map tabs can show them.
class DoorsAndMapsPage
    : public TabPageBase,
      public common::ITypedPageBase<common::IDoorsAndMapsPage, common::details::IDoorsAndMapsPageMeta>
{
    Q_OBJECT

public:
    DoorsAndMapsPage(std::shared_ptr<core::SessionServiceBundle> bundle,
                     std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                     std::shared_ptr<common::IMonitorAPIService> monitorService,
                     std::shared_ptr<common::IEntitySignalService> entitySignalService,
                     const QMap<QString, QVariant>& args);
    ~DoorsAndMapsPage() override;

    void setNewPageArgs(const QMap<QString, QVariant>& args) override;
    sarvik::db::SavedPage serializeImpl() override;

    TaskPtr loadData() override;
    TaskPtr reloadData() override;
    void initialize(const sarvik::db::SavedPage& state) override;
    // False when any map tab failed to save.
    bool save() override;

    bool showDoorOnMap(int doorId) override;
    bool isEntityOnMap(db::EntityType entityType, int entityId) override;
    void unsavedChanges(bool isUnsaved) override;

public Q_SLOTS:
    bool showEntityOnMap(sarvik::db::EntityType entityType, int entityId);
    void onTabChanged(int index);
    void onMapCreated(QList<int> ids);
    void onMapRemoved(QList<int> ids);
    void onConfigureMap();
    void onNewMap();
    void onDeleteMap();
    void onMapUpdated(QList<int> ids);

protected:
    void initTabs(const sarvik::db::SavedPage& savedPage) override;
    QTabWidget* getTabWidget() const override;
    void initUi(const sarvik::db::SavedPage& savedPage) override;
    void applyPageArgs() override;
    void initToolBar() override;
    QHBoxLayout* getToolbarLayout() override;

private:
    QList<common::IMapEditorView*> mapTabs() const;
    std::shared_ptr<db::Map> currentMap() const;
    bool anyMapEdited() const;
    std::optional<QString> configureReason() const;
    std::optional<QString> deleteReason() const;
    void followMaps();
    // Removes, adds and reloads the tabs of the maps noticed since the last pass.
    void followNoticedMaps();
    // After missed changes: every map is read anew, tabs come and go with the maps (each tab reloads itself).
    void followAllMaps();
    void addTabOfCreatedMap(int id);
    void reloadTabOfMap(int id);
    void loadPageData(const std::shared_ptr<common::DataSet>& data);
    void buildTabs();
    common::IMapEditorView* addMapTab(const std::shared_ptr<db::Map>& map);
    bool hasTabFor(int mapId) const;
    void openConfiguration(const QMap<QString, QVariant>& args, const QString& title, bool newMap);
    // Applies the arguments when a map tab became ready, while they wait.
    void onMapTabReady(common::IMapEditorView* tab);
    bool restoreSavedTab();

    Ui::DoorsAndMapsPage* ui;
    const std::shared_ptr<common::IMonitorAPIService> monitorService;
    const std::shared_ptr<common::IEntitySignalService> entitySignalService;
    common::IDoorListTab* doorListTab = nullptr;
    sarvik::db::SavedPage savedState;
    bool selectNewMapTab = false;
    bool tabsBuilt = false;
    // The arguments of this navigation wait for a map tab to show them.
    bool argsPending = false;
    // The tabs built at initialisation that have not been ready yet.
    QSet<common::IMapEditorView*> tabsNotReady;
    QList<int> mapsCreated;
    QList<int> mapsRemoved;
    QList<int> mapsUpdated;
};

} // namespace sarvik::client
