#include "monitor/DoorsAndMapsPage.h"

#include "ui_DoorsAndMapsPage.h"

#include "entitymanager/EntityManager.h"
#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "maps/MapEntity.h"
#include "maps/MapWidget.h"
#include "session/IAuthContext.h"
#include "ui/ReloadOnChange.h"
#include "ui/UIFactory.h"
#include "widgets/InfoBar.h"
#include "widgets/OverlayWaitingSpinner.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IDoorListTab.h"
#include "sarvik/common/ui/IMapConfigurationDialog.h"
#include "sarvik/common/ui/IMapEditorView.h"
#include "sarvik/db/Map.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTabWidget>

#include <algorithm>

namespace sarvik::client {

namespace {
using Level = db::AdminPrivilegeAccessLevel;

MapWidget* widgetOf(common::IMapEditorView* tab)
{
    return tab ? tab->mapWidget() : nullptr;
}

common::details::IMapEditorViewMeta* metaOf(common::IMapEditorView* tab)
{
    return qobject_cast<common::details::IMapEditorViewMeta*>(tab->signalObject());
}

std::shared_ptr<db::Map> mapOf(common::IMapEditorView* tab)
{
    const MapWidget* widget = widgetOf(tab);
    return widget ? widget->map() : nullptr;
}
} // namespace

DoorsAndMapsPage::DoorsAndMapsPage(std::shared_ptr<core::SessionServiceBundle> bundle,
                                   std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                   std::shared_ptr<common::IMonitorAPIService> monitorService,
                                   std::shared_ptr<common::IEntitySignalService> entitySignalService,
                                   const QMap<QString, QVariant>& args)
    : TabPageBase(std::move(bundle), std::move(taskService), args), ui(new Ui::DoorsAndMapsPage),
      monitorService(std::move(monitorService)), entitySignalService(std::move(entitySignalService))
{
    if (!authContext->requirePrivilege(common::Privilege::of<common::IDoorsAndMapsPage>(), Level::ReadAccess))
        setUnauthorized();
    followMaps();
}

DoorsAndMapsPage::~DoorsAndMapsPage()
{
    delete ui;
}

void DoorsAndMapsPage::initTabs(const db::SavedPage&)
{
    doorListTab = UIFactory::createTab<common::IDoorListTab>(this, {});
}

QTabWidget* DoorsAndMapsPage::getTabWidget() const
{
    return ui->tabs;
}

QHBoxLayout* DoorsAndMapsPage::getToolbarLayout()
{
    return ui->toolBar;
}

void DoorsAndMapsPage::initialize(const db::SavedPage& state)
{
    savedState = state;
    argsPending = true;
    // The current tab is restored once the map tabs exist.
    TabPageBase::initialize(db::SavedPage());
}

PageBase::TaskPtr DoorsAndMapsPage::loadData()
{
    const auto pageData = monitorService->getDataForDoorsAndMapsPage();
    pageData->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        loadPageData(data);
        if (!tabsBuilt)
            connect(signalObject(), &common::details::IPageBaseMeta::initializationFinished, this,
                    &DoorsAndMapsPage::buildTabs, Qt::UniqueConnection);
    });
    return lifecycle.reloads()->listenThenRead(getTaskService()->createParallel({TabPageBase::loadData(), pageData}));
}

PageBase::TaskPtr DoorsAndMapsPage::reloadData()
{
    return loadData();
}

void DoorsAndMapsPage::loadPageData(const std::shared_ptr<common::DataSet>& data)
{
    entityManager->loadData(data);
    snapshotEntityManager->copyData(entityManager, false);
}

void DoorsAndMapsPage::initUi(const db::SavedPage&)
{
    ui->setupUi(this);
    connect(ui->tabs, &QTabWidget::currentChanged, this, &DoorsAndMapsPage::onTabChanged);
    InfoBar::createFor<common::IDoorsAndMapsPage>(adminPreferenceCache, mainWindow, layout(), this,
                                                  QStringLiteral("default"), 1, 0);
}

// The maps created, removed and updated meanwhile; a burst of notices makes one pass, and one read.
void DoorsAndMapsPage::followMaps()
{
    const auto noted = [](QList<int>& into) {
        return [&into](const QList<int>& ids) {
            into += ids;
            return true;
        };
    };
    lifecycle.reloadOnChange(*entitySignalService, [this] { followNoticedMaps(); })
        .setFullReload([this] { followAllMaps(); })
        .setDelay(0)
        .follow(db::EntityType::Map, common::EntityChange::Persisted, noted(mapsCreated))
        .follow(db::EntityType::Map, common::EntityChange::Removed, noted(mapsRemoved))
        .follow(db::EntityType::Map, common::EntityChange::Updated, noted(mapsUpdated));
}

void DoorsAndMapsPage::followNoticedMaps()
{
    onMapRemoved(std::exchange(mapsRemoved, {}));
    const QList<int> created = std::exchange(mapsCreated, {});
    const QList<int> updated = std::exchange(mapsUpdated, {});
    if (created.isEmpty() && updated.isEmpty())
        return;
    const auto task = monitorService->getDataForDoorsAndMapsPage();
    task->onFinished(this, [this, created, updated](std::shared_ptr<common::DataSet> data) {
        loadPageData(data);
        for (const int id : created)
            addTabOfCreatedMap(id);
        for (const int id : updated)
            reloadTabOfMap(id);
        updateToolBar();
    });
    task->addMaintainedObject(makeOverlaySpinnerOn(this, true, tr("Please wait..."), false), true);
    lifecycle.reloads()->runInBackground(task);
}

void DoorsAndMapsPage::followAllMaps()
{
    mapsCreated.clear();
    mapsRemoved.clear();
    mapsUpdated.clear();
    const auto task = monitorService->getDataForDoorsAndMapsPage();
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        QList<int> shown;
        for (common::IMapEditorView* tab : mapTabs()) {
            if (const auto map = mapOf(tab))
                shown << map->getId();
        }
        loadPageData(data);
        QList<int> removed;
        for (const int id : qAsConst(shown)) {
            if (!entityManager->getById<db::Map>(id, common::EntityQueryMethod::Current))
                removed << id;
        }
        onMapRemoved(removed);
        for (const auto& map : entityManager->getAll<db::Map>(common::EntityQueryMethod::Current))
            addTabOfCreatedMap(map->getId());
        updateToolBar();
    });
    lifecycle.reloads()->runInBackground(task);
}

void DoorsAndMapsPage::buildTabs()
{
    if (tabsBuilt)
        return;
    tabsBuilt = true;
    for (const auto& map : entityManager->getAll<db::Map>(common::EntityQueryMethod::Current)) {
        common::IMapEditorView* tab = addMapTab(map);
        if (!tab)
            continue;
        tabsNotReady.insert(tab);
        auto* meta = metaOf(tab);
        if (!meta)
            continue;
        connect(meta, &common::details::ITabBaseMeta::initializationFinished, this, [this, tab] {
            if (MapWidget* widget = widgetOf(tab))
                connect(
                    widget, &MapWidget::imageLoaded, this, [this, tab] { onMapTabReady(tab); }, Qt::UniqueConnection);
        });
        connect(meta, &common::details::IMapEditorViewMeta::mapReady, this, [this, tab] { onMapTabReady(tab); });
        connect(meta, &common::details::IMapEditorViewMeta::editingStarted, this, [this] { updateToolBar(); });
        connect(meta, &common::details::IMapEditorViewMeta::editingFinished, this, [this] { updateToolBar(); });
        connect(meta, &QObject::destroyed, this, [this, tab] { tabsNotReady.remove(tab); });
    }
    updateToolBar();
}

common::IMapEditorView* DoorsAndMapsPage::addMapTab(const std::shared_ptr<db::Map>& map)
{
    auto* tab = UIFactory::createTab<common::IMapEditorView>(this, {map, false});
    if (!tab)
        return nullptr;
    auto* meta = metaOf(tab);
    if (!meta)
        return tab;
    connect(meta, &common::details::IMapEditorViewMeta::showOnMapRequested, this, &DoorsAndMapsPage::showEntityOnMap);
    // The tab has its map only now: the buttons that need one follow.
    connect(meta, &common::details::IMapEditorViewMeta::mapReady, this, [this] { updateToolBar(); });
    // Another map's editing keeps every other tab from starting its own.
    connect(meta, &common::details::IMapEditorViewMeta::editingStarted, this, [this] {
        for (common::IMapEditorView* other : mapTabs())
            other->setEditEnabled(false);
    });
    connect(meta, &common::details::IMapEditorViewMeta::editingFinished, this, [this] {
        for (common::IMapEditorView* other : mapTabs())
            other->setEditEnabled(true);
    });
    return tab;
}

QList<common::IMapEditorView*> DoorsAndMapsPage::mapTabs() const
{
    QList<common::IMapEditorView*> found;
    for (common::ITabBase* tab : tabs) {
        if (auto* map = dynamic_cast<common::IMapEditorView*>(tab))
            found << map;
    }
    return found;
}

bool DoorsAndMapsPage::hasTabFor(int mapId) const
{
    const auto all = mapTabs();
    return std::any_of(all.cbegin(), all.cend(), [mapId](common::IMapEditorView* tab) {
        const auto map = mapOf(tab);
        return map && map->getId() == mapId;
    });
}

std::shared_ptr<db::Map> DoorsAndMapsPage::currentMap() const
{
    QWidget* current = ui->tabs->currentWidget();
    for (common::IMapEditorView* tab : mapTabs()) {
        if (tab->widget() == current)
            return mapOf(tab);
    }
    return nullptr;
}

bool DoorsAndMapsPage::anyMapEdited() const
{
    const auto all = mapTabs();
    return std::any_of(all.cbegin(), all.cend(), [](common::IMapEditorView* tab) {
        const MapWidget* widget = widgetOf(tab);
        return widget && widget->isEditable();
    });
}

void DoorsAndMapsPage::initToolBar()
{
    if (authContext->requirePrivilege(common::Privilege::of<common::IDoorsAndMapsPage>(), Level::FullAccess)) {
        addToolButton(
            uihelper::Edit, tr("Configure map"), [this] { onConfigureMap(); }, [this] { return configureReason(); },
            nullptr, false, {});
        addToolButton(
            uihelper::Add, tr("New map"), [this] { onNewMap(); },
            [this]() -> std::optional<QString> {
                if (anyMapEdited())
                    return tr("Current tab is under editing.");
                return std::nullopt;
            },
            nullptr, false, {});
        addToolButton(
            uihelper::Delete, tr("Delete map"), [this] { onDeleteMap(); }, [this] { return deleteReason(); }, nullptr,
            false, {});
    }
    updateToolBar();
}

std::optional<QString> DoorsAndMapsPage::configureReason() const
{
    if (anyMapEdited())
        return tr("Current tab is under editing.");
    if (currentMap())
        return std::nullopt;
    return tr("No map to configure.");
}

std::optional<QString> DoorsAndMapsPage::deleteReason() const
{
    if (anyMapEdited())
        return tr("Current tab is under editing.");
    if (currentMap())
        return std::nullopt;
    return tr("No map to delete.");
}

void DoorsAndMapsPage::onConfigureMap()
{
    const auto map = currentMap();
    if (!map || configureReason())
        return;
    openConfiguration({{QStringLiteral("mapId"), map->getId()}}, tr("Configure map"), false);
}

void DoorsAndMapsPage::onNewMap()
{
    if (anyMapEdited())
        return;
    openConfiguration({}, tr("New map"), true);
}

void DoorsAndMapsPage::openConfiguration(const QMap<QString, QVariant>& args, const QString& title, bool newMap)
{
    UIFactory::openDialogAfterSaveOrDiscard<common::IMapConfigurationDialog>(
        this, common::IMapConfigurationDialog::Arguments(args, nullptr),
        [self = QPointer<DoorsAndMapsPage>(this), title, newMap](common::IMapConfigurationDialog* dialog) {
            QDialog* window = dialog->dialog();
            window->setWindowTitle(title);
            window->setModal(true);
            // The new map may be announced while the dialog still runs.
            if (self && newMap)
                self->selectNewMapTab = true;
            const bool accepted = window->exec() == QDialog::Accepted;
            if (!self)
                return;
            if (newMap && !accepted)
                self->selectNewMapTab = false;
            // What changed behind the dialog reaches the buttons now.
            self->updateToolBar();
        });
}

void DoorsAndMapsPage::onDeleteMap()
{
    const auto map = currentMap();
    if (!map || deleteReason())
        return;
    const QString name = common::Localizer::localize(map->getName(), QStringLiteral("DoorsAndMaps"));
    if (ModalMessageBox::exec({QMessageBox::Question, this, tr("Delete map?"),
                               tr("Do you really want to delete the map %1?").arg(name),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No})
        != QMessageBox::Yes)
        return;
    auto changes = std::make_shared<common::DataSet>();
    changes->addEntities(common::DataSet::EntitySet{map}, common::DataSet::deletedTag + db::Map::typeName);
    const auto task = monitorService->deleteMap(changes, authContext->getCallerContext());
    task->onFailed(this, [this](TaskPtr failed) {
        const auto error = common::APIException::extractFromExceptionPtr(failed->getStoredException());
        const QString text = tr("The map could not be deleted.");
        AsyncMessageBox::warning(this, tr("Delete map"), error ? text + QStringLiteral("\n") + error->second : text);
    });
    addManagedTaskBase(task, true, qorb::common::WaitOnExit);
    task->runUnmanaged();
}

// Told as a change notice is: the next pass adds the tabs.
void DoorsAndMapsPage::onMapCreated(QList<int> ids)
{
    mapsCreated += ids;
    lifecycle.reloads()->request();
}

void DoorsAndMapsPage::addTabOfCreatedMap(int id)
{
    const auto map = entityManager->getById<db::Map>(id, common::EntityQueryMethod::Current);
    if (!map || hasTabFor(id))
        return;
    common::IMapEditorView* tab = addMapTab(map);
    if (auto* meta = tab ? metaOf(tab) : nullptr) {
        connect(meta, &common::details::IMapEditorViewMeta::editingStarted, this, [this] { updateToolBar(); });
        connect(meta, &common::details::IMapEditorViewMeta::editingFinished, this, [this] { updateToolBar(); });
    }
    if (tab && selectNewMapTab) {
        ui->tabs->setCurrentIndex(ui->tabs->count() - 1);
        selectNewMapTab = false;
    }
}

void DoorsAndMapsPage::onMapUpdated(QList<int> ids)
{
    mapsUpdated += ids;
    lifecycle.reloads()->request();
}

void DoorsAndMapsPage::reloadTabOfMap(int id)
{
    for (common::IMapEditorView* tab : mapTabs()) {
        const auto map = mapOf(tab);
        if (!map || map->getId() != id)
            continue;
        const TaskPtr reload = tab->reloadData();
        addManagedTaskBase(reload, true, qorb::common::CancelOnExit);
        reload->runUnmanaged();
    }
}

void DoorsAndMapsPage::onMapRemoved(QList<int> ids)
{
    for (const int id : qAsConst(ids)) {
        for (common::IMapEditorView* tab : mapTabs()) {
            const auto map = mapOf(tab);
            if (map && map->getId() == id)
                removeTab(tab);
        }
    }
    updateToolBar();
}

void DoorsAndMapsPage::onTabChanged(int)
{
    QGuiApplication::restoreOverrideCursor();
    QGuiApplication::restoreOverrideCursor();
    updateToolBar();
}

bool DoorsAndMapsPage::showDoorOnMap(int doorId)
{
    return showEntityOnMap(db::EntityType::Door, doorId);
}

bool DoorsAndMapsPage::isEntityOnMap(db::EntityType entityType, int entityId)
{
    const auto all = mapTabs();
    return std::any_of(all.cbegin(), all.cend(), [entityType, entityId](common::IMapEditorView* tab) {
        const MapWidget* widget = widgetOf(tab);
        return widget && widget->findMapObject(entityType, entityId);
    });
}

void DoorsAndMapsPage::unsavedChanges(bool) {}

bool DoorsAndMapsPage::showEntityOnMap(db::EntityType entityType, int entityId)
{
    for (common::IMapEditorView* tab : mapTabs()) {
        MapWidget* widget = widgetOf(tab);
        MapEntity* object = widget ? widget->findMapObject(entityType, entityId) : nullptr;
        if (!object)
            continue;
        ui->tabs->setCurrentWidget(tab->widget());
        widget->centerOnObject(object, true);
        widget->selectObject(entityType, entityId);
        return true;
    }
    return false;
}

void DoorsAndMapsPage::setNewPageArgs(const QMap<QString, QVariant>& args)
{
    PageBase::setNewPageArgs(args);
    argsPending = true;
    applyPageArgs();
}

// The arguments count once: after they were shown, a map tab that becomes
// ready again leaves the operator's choice of tab alone.
void DoorsAndMapsPage::applyPageArgs()
{
    if (!argsPending)
        return;
    const QString activeDoor = QStringLiteral("activedoor");
    if (pageArgs.contains(activeDoor)) {
        if (showDoorOnMap(pageArgs.value(activeDoor).toInt()))
            argsPending = false;
        return;
    }
    if (restoreSavedTab())
        argsPending = false;
}

bool DoorsAndMapsPage::restoreSavedTab()
{
    const std::optional<int> saved = savedState.getCurrentTab();
    if (!saved)
        return true;
    if (*saved == -1) {
        ui->tabs->setCurrentIndex(0);
        return true;
    }
    for (common::IMapEditorView* tab : mapTabs()) {
        const auto map = mapOf(tab);
        if (map && map->getId() == *saved) {
            ui->tabs->setCurrentWidget(tab->widget());
            return true;
        }
    }
    return false;
}

// A tab ready again after a reload (a revert, or a change elsewhere) leaves
// the current tab alone: the operator may have chosen another meanwhile.
void DoorsAndMapsPage::onMapTabReady(common::IMapEditorView* tab)
{
    applyPageArgs();
    tabsNotReady.remove(tab);
    // Once every map tab could show them, the arguments are spent.
    if (tabsNotReady.isEmpty())
        argsPending = false;
}

db::SavedPage DoorsAndMapsPage::serializeImpl()
{
    db::SavedPage state(0);
    const auto map = ui ? currentMap() : nullptr;
    state.setCurrentTab(map ? map->getId() : -1);
    return state;
}

bool DoorsAndMapsPage::save()
{
    bool saved = true;
    for (common::IMapEditorView* tab : mapTabs())
        saved = tab->save() && saved;
    return saved;
}

} // namespace sarvik::client
