/*
 * Shows access privileges from one side: a tree of locations or of subjects, and a table with the
 * privileges of the row chosen there. A load fills the entity manager; the tree is built from it,
 * and each single selection fills the table from the chosen entity. The last such row is kept in
 * lastTreeIndex, from which the toolbar, the double-click and selectedEntity work. Data has to be
 * loaded before initModels and the models have to exist before initUi, which sets uiReady at its
 * end. Revoking goes to the service first, and local entities are removed once that has finished.
 */
#include "accesscontrol/AccessPrivilegeTab.h"

#include "entitymanager/EntityManager.h"
#include "helpers/ACUHelper.h"
#include "text/ModalMessageBox.h"
#include "helpers/readerhelper.h"
#include "setup/tablehelper.h"
#include "helpers/uihelper.h"
#include "models/EntityModel.h"
#include "models/columns/DefaultColumn.h"
#include "models/columns/EntityFieldColumn.h"
#include "models/columns/PrivilegeLocationNameColumn.h"
#include "models/columns/PrivilegeSubjectNameColumn.h"
#include "models/columns/RelatedEntityFieldColumn.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "widgets/InfoBar.h"
#include "widgets/SizeableTableView.h"
#include "widgets/SmartToolBar.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IAccessPrivilegesPage.h"
#include "sarvik/common/ui/IPageBase.h"
#include "sarvik/common/ui/ITabPageBase.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/CheckedItem.h"
#include "sarvik/db/CheckedItemArray.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilter_SubjectSelection.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/Truck_Truck.h"
#include "sarvik/db/Truck_VehicleGroup.h"
#include "sarvik/db/User.h"
#include "setup/EntityTable.h"

#include <QHeaderView>
#include <QTreeView>

#include <stdexcept>

namespace sarvik::client {

using common::Predicate;

namespace {

// Has to be the role under which the privilege model returns an entity's id, as
// selectedPrivilegeIds reads it. A role the model does not answer gives an invalid QVariant, which
// toInt() turns into 0.
constexpr int PrivilegeEntityIdRole = Qt::UserRole + 1;

using EntityList = QList<std::shared_ptr<db::Entity>>;

// Lists of different pointer types do not convert into each other, so each element is converted on
// its own. The result shares the entities with the input; none is copied.
template <typename T>
EntityList generic(const QList<std::shared_ptr<T>>& entities)
{
    return EntityList(entities.begin(), entities.end());
}

// Without the memberships, a group's default text would count no members.
void tagGroups(EntityManager& manager)
{
    // The mark sits on the entity object, and a load brings in new objects, so this has to run
    // again after each one.
    for (const auto& group : manager.getAll<db::AccessGroup>(Current))
        group->setUserData(core::DefaultColumn::NoAccessGroupUserRelationDataAvailable);
    for (const auto& group : manager.getAll<db::Truck_VehicleGroup>(Current))
        group->setUserData(core::DefaultColumn::NoAccessGroupUserRelationDataAvailable);
}

// The privileges of a subject or location; empty for any other entity.
std::optional<QList<std::shared_ptr<db::AccessPrivilege>>> privilegesOf(const std::shared_ptr<db::Entity>& entity)
{
    // The types here, in isSubjectOrLocation and in fillTree have to stay in step: a type that
    // fillTree lists but this function lacks gives no value, and entitySelected then leaves the
    // previous row's privileges in the table.
    if (const auto group = std::dynamic_pointer_cast<db::AccessGroup>(entity))
        return group->getAccessPrivileges(Current);
    if (const auto zone = std::dynamic_pointer_cast<db::AccessZone>(entity))
        return zone->getAccessPrivileges(Current);
    if (const auto reader = std::dynamic_pointer_cast<db::Reader>(entity))
        return reader->getAccessPrivileges(Current);
    if (const auto user = std::dynamic_pointer_cast<db::User>(entity))
        return user->getAccessPrivileges(Current);
    if (const auto vehicle = std::dynamic_pointer_cast<db::Truck_Truck>(entity))
        return vehicle->getAccessPrivileges(Current);
    if (const auto group = std::dynamic_pointer_cast<db::Truck_VehicleGroup>(entity))
        return group->getAccessPrivileges(Current);
    // No value is different from an empty list: an entity without privileges returns an empty
    // list, which does clear the table.
    return std::nullopt;
}

bool isSubjectOrLocation(db::EntityType type)
{
    using T = db::EntityType;
    return QList<T>{T::AccessGroup, T::AccessZone, T::Reader, T::User, T::Truck_Truck, T::Truck_VehicleGroup}.contains(
        type);
}

} // namespace

AccessPrivilegeTab::AccessPrivilegeTab(std::shared_ptr<core::SessionServiceBundle> bundle,
                                       std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                       std::shared_ptr<common::IAccessControlAPIService> service,
                                       common::ITabPageBase* page, PrivilegeCategory category)
    : TabBase(std::move(bundle), std::move(taskService), page),
      pane(false, category == PrivilegeCategory::Subjects ? tr("Subjects") : tr("Locations"), tr("Access privileges")),
      service(std::move(service)), category(category)
{
    // Checks the member, since the parameter of the same name has already been moved from and is
    // null here.
    Q_ASSERT(this->service);
    // Connected from construction on, so these signals can arrive before initModels has created
    // the models. That is why removePrivileges tests privilegeModel.
    connect(signalObject(), &common::details::IAccessPrivilegeTabMeta::eventHandler_privilegeChanged, this,
            &AccessPrivilegeTab::refreshPrivileges);
    connect(signalObject(), &common::details::IAccessPrivilegeTabMeta::removePrivileges, this,
            &AccessPrivilegeTab::removePrivileges);
}

AccessPrivilegeTab::~AccessPrivilegeTab() = default;

bool AccessPrivilegeTab::hasFullAccess() const
{
    // Decides whether editing is offered at all: without full access, initUi sets up no
    // double-click and initToolBars hides both menu areas.
    return authContext->requirePrivilege(common::Privilege::of<common::IAccessPrivilegesPage>(),
                                         db::AdminPrivilegeAccessLevel::FullAccess);
}

AccessPrivilegeTab::DataTask AccessPrivilegeTab::startLoad()
{
    const auto task = category == PrivilegeCategory::Locations ? service->getDataForAccessPrivilegeLocationsTab()
                                                               : service->getDataForAccessPrivilegeSubjectsTab();
    // Old entities are cleared before the new ones go in, so one deleted on the server does not
    // linger. The groups are tagged last, as they have to be loaded first.
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        entityManager->clear();
        entityManager->loadData(data);
        tagGroups(*entityManager);
    });
    return task;
}

TabBase::TaskPtr AccessPrivilegeTab::loadData()
{
    return startLoad();
}

TabBase::TaskPtr AccessPrivilegeTab::reloadData()
{
    const auto task = startLoad();
    // Relies on startLoad's handler, registered earlier on the same task, having refilled the
    // entity manager by now; otherwise the tree would be rebuilt from old data.
    task->onFinished(this, [this](std::shared_ptr<common::DataSet>) {
        // Before initModels there is no tree to rebuild; the fresh entities are enough, and
        // initModels will read them.
        if (!treeModel)
            return;
        // The selection is kept as type and id because neither the entity object nor its row
        // survives the reload. With user 7 selected, the pair is (User, 7), looked up again below.
        std::optional<std::pair<db::EntityType, int>> remembered;
        const QModelIndexList selected = pane.entries->selectionModel()->selectedIndexes();
        if (const auto entity = selected.isEmpty() ? nullptr : treeModel->getEntity(selected.first()))
            remembered = std::make_pair(entity->getType(), entity->getId());
        privilegeModel->clearEntities();
        privilegeModel->clearItems();
        treeModel->clearEntities();
        treeModel->clearItems();
        // An invalid index makes selectedEntity return null until a row is selected again.
        lastTreeIndex = QPersistentModelIndex();
        fillTree();
        pane.entries->expandAll();
        // Nothing to restore if no row or a category row was selected, as a category row has no
        // entity.
        if (!remembered || !isSubjectOrLocation(remembered->first))
            return;
        // The entity may be gone, or no longer listed, such as a user who has joined an access
        // group since. Either way there is no valid row and nothing is selected.
        const auto entity = entityManager->getById(remembered->first, remembered->second, Current);
        const QModelIndex row = entity ? treeModel->indexOfEntity(entity) : QModelIndex();
        // The selection change reaches entitySelected, which refills the privilege table and sets
        // lastTreeIndex; no separate refill is needed.
        if (row.isValid())
            pane.entries->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect);
    });
    return task;
}

void AccessPrivilegeTab::refreshPrivileges()
{
    revert(ClearAndReload);
}

void AccessPrivilegeTab::initModels()
{
    treeModel = new core::EntityModel(entityManager, this);
    treeModel->setLargeRows(true);
    // Reads the entity manager, so loadData has to have finished. loadData itself does not fill
    // the tree; after this point reloadData does.
    fillTree();
    // The table names the other side of each privilege: the tree of locations is paired with a
    // subject column, the tree of subjects with a location column.
    const auto first = category == PrivilegeCategory::Locations
        ? static_cast<core::EntityModelColumn*>(new core::PrivilegeSubjectNameColumn(this))
        : static_cast<core::EntityModelColumn*>(new core::PrivilegeLocationNameColumn(this));
    first->setHeader(category == PrivilegeCategory::Locations ? tr("Subject") : tr("Location"));
    privilegeModel = new core::EntityModel(
        entityManager,
        {first,
         new core::RelatedEntityFieldColumn(
             tr("Timeprofile"), db::TimeProfile::Name,
             core::AbstractFieldColumn::LocalizedStringDisplay(QStringLiteral("Time profiles")),
             &db::AccessPrivilege::getTimeProfile<0>, tr("None"), this),
         new core::RelatedEntityFieldColumn(tr("Grantor"), db::Administrator::FullName,
                                            core::AbstractFieldColumn::StringDisplay(),
                                            &db::AccessPrivilege::getGrantor<0>, tr("None"), this),
         new core::EntityFieldColumn(tr("Granted on"), db::AccessPrivilege::HistoricValidFrom,
                                     core::AbstractFieldColumn::DateTimeDisplay(), this)},
        this);
}

// Category rows are numbered from 1 in their order, an empty one skipped.
void AccessPrivilegeTab::fillTree()
{
    QList<std::pair<QString, EntityList>> categories;
    if (category == PrivilegeCategory::Locations) {
        EntityList readers;
        EntityList entryPoints;
        for (const auto& reader : entityManager->getAll<db::Reader>(Current)) {
            if (!readerhelper::isOutDirectionReader(reader) || reader->getKind() == db::ReaderKind(0))
                continue;
            // The door decides the category: a reader whose door vehicles can use becomes a
            // vehicle entry point, while one with another door, or with no door, stays under
            // readers.
            const auto door = reader->getDoor(Current);
            (door && door->getIsUsableByVehicle() ? entryPoints : readers) << reader;
        }
        categories = {{tr("Access zones"), generic(entityManager->getAll<db::AccessZone>(Current))},
                      {tr("Readers"), readers},
                      {tr("Vehicle entry points"), entryPoints}};
    } else {
        EntityList users;
        // Guests are left out, and so is a user with at least one access group. Vehicles below
        // follow the same rule with their vehicle groups.
        for (const auto& user : entityManager->getMany<db::User>(Predicate(Predicate::Equal, db::User::IsGuest, false)))
            if (user->getAccessGroupCount() == 0)
                users << user;
        EntityList vehicles;
        for (const auto& vehicle :
             entityManager->getMany<db::Truck_Truck>(Predicate(Predicate::Equal, db::Truck_Truck::IsGuest, false)))
            if (vehicle->getVehicleGroupCount() == 0)
                vehicles << vehicle;
        categories = {{tr("Users"), users},
                      {tr("Access groups"), generic(entityManager->getAll<db::AccessGroup>(Current))},
                      {tr("Vehicles"), vehicles},
                      {tr("Vehicle groups"), generic(entityManager->getAll<db::Truck_VehicleGroup>(Current))}};
    }
    // With no access zones but some readers and entry points, Readers gets 1 and Vehicle entry
    // points gets 2, so a category's number depends on which others have rows.
    int id = 1;
    for (const auto& [text, entities] : categories) {
        if (entities.isEmpty())
            continue;
        const QModelIndex row = treeModel->addAuxItem({text}, id);
        treeModel->addEntities(entities, row);
        ++id;
    }
}

void AccessPrivilegeTab::initUi()
{
    pane.initialize(this);
    uihelper::setStyleProperty(pane.bgFrame, "border", QStringLiteral("noPadding"), true);
    QTreeView* tree = pane.entries;
    tree->setHeaderHidden(true);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Has to come before anything connects to the tree's selection model, because setModel gives
    // the view a new one.
    tree->setModel(treeModel);
    tree->expandAll();
    tree->setAccessibleName(pane.leftPaneHeader->text());
    // A double-click on a category row does nothing, as isEntitySelected is false there.
    if (hasFullAccess())
        uihelper::setupDoubleClickEdit(tree, [this](const QModelIndex&) {
            if (isEntitySelected())
                emit signalObject()->changeRequested();
        });
    uihelper::initEntityTable(privilegeModel, pane.details, {}, false);
    pane.details->setAccessibleName(tr("Access privileges"));
    // Both categories use this class, so each gives its table a name of its own. The four equal
    // values match the four columns set up in initModels.
    pane.details->setTableName(category == PrivilegeCategory::Locations ? QStringLiteral("AccessPrivilegeTab_Locations")
                                                                        : QStringLiteral("AccessPrivilegeTab_Subjects"),
                               {1.0f, 1.0f, 1.0f, 1.0f}, true);
    mainWindow->registerSizeableTable(pane.details);
    // Connected before initToolBars connects the toolbar to the same signal. Qt calls slots in the
    // order of connection, so lastTreeIndex is up to date when the toolbar asks isEntitySelected.
    connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, this, &AccessPrivilegeTab::entitySelected);
    // A page that does not also implement IPageBase gives null, and then there is no page toolbar
    // to update.
    if (auto* page = dynamic_cast<common::IPageBase*>(tabPage)) {
        // Uses the tab's own signal, not the tree's, because entitySelected emits it after the
        // privileges have been put in the table.
        connect(this, &AccessPrivilegeTab::masterSelectionChanged, this, [page] { page->updateToolBar(); });
        connect(pane.details->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [page] { page->updateToolBar(); });
    }
    initToolBars();
    const QString key =
        category == PrivilegeCategory::Subjects ? QStringLiteral("Subjects") : QStringLiteral("Locations");
    InfoBar::createFor<common::IAccessPrivilegesPage>(adminPreferenceCache, mainWindow, layout(), this, key, 1, 0);
    // Set last: the selection counts, serializeImpl and restore use the pane's widgets and do
    // nothing useful until this is true.
    uiReady = true;
}

void AccessPrivilegeTab::onUiShown() {}

void AccessPrivilegeTab::initToolBars()
{
    if (!hasFullAccess()) {
        pane.getTreeMenuWrapper()->hide();
        pane.getPaneMenuWrapper()->hide();
        return;
    }
    treeToolBar = SmartToolBar::SmartToolBarFactory(pane.getTreeMenuWrapper());
    tableToolBar = SmartToolBar::SmartToolBarFactory(pane.getPaneMenuWrapper());
    // The second function returns the reason why the button cannot be used, or no value when it
    // can.
    treeToolBar->addToolButton(
        uihelper::Edit, tr("Change privileges"), [this] { emit signalObject()->changeRequested(); },
        [this]() -> std::optional<QString> {
            // Tested apart from isEntitySelected, since clearing the selection leaves
            // lastTreeIndex on the earlier row and an entity would still be found.
            if (!pane.entries->selectionModel()->hasSelection())
                return tr("No row selected");
            // Something is selected but has no entity, so it is a category row.
            if (!isEntitySelected())
                return tr("Selected row is built in");
            return std::nullopt;
        });
    tableToolBar->addToolButton(
        uihelper::Revoke, tr("Revoke"), [this] { eventHandler_deleteSelectedPrivileges(); },
        [this]() -> std::optional<QString> {
            if (!pane.details->selectionModel()->hasSelection())
                return tr("No row selected");
            return std::nullopt;
        });
    // Sets the first state of the buttons, as no selection change has been signalled yet.
    treeToolBar->updateToolBar();
    tableToolBar->updateToolBar();
    connect(pane.entries->selectionModel(), &QItemSelectionModel::selectionChanged, treeToolBar,
            &SmartToolBar::updateToolBar);
    connect(pane.details->selectionModel(), &QItemSelectionModel::selectionChanged, tableToolBar,
            &SmartToolBar::updateToolBar);
}

QString AccessPrivilegeTab::getName() const
{
    switch (category) {
    case PrivilegeCategory::Locations:
        return tr("View by locations");
    case PrivilegeCategory::Subjects:
        return tr("View by subjects");
    }
    // Reached if category holds a value outside the two cases.
    return TabBase::getName();
}

int AccessPrivilegeTab::treeSelectionCount() const
{
    return uiReady ? pane.treeSelectionCount() : 0;
}

int AccessPrivilegeTab::detailsSelectionCount() const
{
    return uiReady ? pane.detailsSelectionCount() : 0;
}

bool AccessPrivilegeTab::isEntitySelected() const
{
    return selectedEntity() != nullptr;
}

db::EntityType AccessPrivilegeTab::selectedEntityType() const
{
    const auto entity = selectedEntity();
    // Callers should check isEntitySelected first. Q_ASSERT does nothing in release builds, where
    // a missing entity gives the zero value of the enum, which says nothing about the selection.
    Q_ASSERT(entity);
    return entity ? entity->getType() : db::EntityType{};
}

std::shared_ptr<db::Entity> AccessPrivilegeTab::selectedEntity() const
{
    // Null in three cases: the models do not exist yet, no row has been chosen since the last
    // reload, or the row is a category.
    return treeModel && lastTreeIndex.isValid() ? treeModel->getEntity(lastTreeIndex) : nullptr;
}

void AccessPrivilegeTab::entitySelected(const QItemSelection& selected, const QItemSelection&)
{
    // Qt passes the newly selected indexes, not the whole selection. Clearing the selection gives
    // 0 and adding several rows at once gives more than 1; both leave the table and lastTreeIndex
    // as they were.
    if (selected.indexes().size() != 1)
        return;
    lastTreeIndex = selected.indexes().first();
    const auto entity = treeModel->getEntity(lastTreeIndex);
    // A category row has no privileges of its own, so the table is emptied.
    if (!entity) {
        privilegeModel->clearEntities();
        return;
    }
    const auto privileges = privilegesOf(entity);
    if (privileges) {
        QList<std::shared_ptr<db::AccessPrivilege>> shown;
        for (const auto& privilege : *privileges) {
            // Privileges tied to a guest type are left out of the table. Of three privileges with
            // 0, 2 and 0 guest types, the first and third are shown.
            if (privilege->getGuestTypeCount() == 0)
                shown << privilege;
        }
        privilegeModel->clearEntities();
        privilegeModel->addEntities(shown);
    }
    emit masterSelectionChanged();
}

QList<int> AccessPrivilegeTab::selectedPrivilegeIds() const
{
    QList<int> ids;
    // Asking for column 0 gives one index per selected row, so each privilege's id is taken once
    // and not once per column.
    for (const QModelIndex& row : pane.details->selectionModel()->selectedRows(0))
        ids << privilegeModel->data(row, PrivilegeEntityIdRole).toInt();
    return ids;
}

void AccessPrivilegeTab::eventHandler_deleteSelectedPrivileges()
{
    const QList<int> ids = selectedPrivilegeIds();
    if (ids.isEmpty())
        return;
    // No is the default button, and any answer other than Yes, including closing the box, revokes
    // nothing.
    if (ModalMessageBox::exec({QMessageBox::Warning, this, tr("Warning"),
                               tr("The selected access privileges will be revoked. Continue?"),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No})
        != QMessageBox::Yes)
        return;
    const auto task = service->revokeAccessPrivilege(ids, authContext->getCallerContext(), true,
                                                     ACUHelper::getImmediateUploadCallback());
    task->onFailed(this, onFailedLockHandler());
    // The ids are captured by value because the selection may have changed by the time the task
    // finishes. This tab removes the privileges itself, then tells listeners through
    // privilegesRemoved.
    task->onFinished(this, [this, ids](TaskPtr) {
        removePrivileges(ids);
        emit signalObject()->privilegesRemoved(ids);
    });
    runManaged(*this, task, nullptr, qorb::common::WaitOnExit);
}

void AccessPrivilegeTab::removePrivileges(const QList<int>& ids)
{
    QVariantList values;
    for (const int id : ids)
        values << id;
    // The entities are collected before any is removed. Ids that are not loaded here match
    // nothing, so a list with unknown or already removed ids does no harm.
    const auto gone =
        entityManager->getMany<db::AccessPrivilege>(Predicate(Predicate::InList, db::AccessPrivilege::Id, values));
    // The rows are taken out of the table while the entities still exist, and the entities are
    // removed after that.
    if (privilegeModel)
        privilegeModel->removeEntities(gone);
    for (const auto& privilege : gone)
        privilege->remove();
}

// A row number alone would name a category row once restored: an entity row
// is kept by its type and id, a category row by its number.
db::CheckedItemArray AccessPrivilegeTab::selectedTreeRows() const
{
    QList<db::CheckedItem> items;
    for (const QModelIndex& index : pane.entries->selectionModel()->selectedRows(0)) {
        db::CheckedItem item(0);
        if (const auto entity = treeModel->getEntity(index)) {
            item.setIsEntity(true);
            // The type is stored as text, which selectTreeRows turns back with stringToEntityType.
            item.setEntityType(db::toString(entity->getType()));
            item.setEntityId(entity->getId());
        } else {
            item.setIsEntity(false);
            item.setAuxData(index.row());
        }
        items << item;
    }
    db::CheckedItemArray rows(0);
    rows.setItems(items);
    return rows;
}

// Stored data is not trusted: an unknown type or an entity gone since
// selects nothing.
void AccessPrivilegeTab::selectTreeRows(const db::CheckedItemArray& rows)
{
    // Null means that no rows were stored, and the current selection is then left alone.
    const auto items = rows.getItems();
    if (items.isNull())
        return;
    // Entity rows are gathered here and selected in one call at the end, while category rows are
    // set aside for selectRowsFromArray.
    QItemSelection selection;
    QList<db::CheckedItem> categories;
    for (const db::CheckedItem& item : items.toList()) {
        if (!item.getIsEntity()) {
            categories << item;
            continue;
        }
        // Both parts are optional in the stored item, and they are dereferenced below, so an item
        // that lacks either is skipped.
        if (!item.getEntityType() || !item.getEntityId())
            continue;
        std::shared_ptr<db::Entity> entity;
        // The conversion throws for a type name it does not know. Catching inside the loop drops
        // that one item and still restores the rest.
        try {
            entity =
                entityManager->getById(db::stringToEntityType(*item.getEntityType()), *item.getEntityId(), Current);
        } catch (const std::invalid_argument&) {
            continue;
        }
        const QModelIndex row = entity ? treeModel->indexOfEntity(entity) : QModelIndex();
        if (row.isValid())
            selection.select(row, row);
    }
    QItemSelectionModel& tree = *pane.entries->selectionModel();
    // First: its selection replaces the current one, which would drop ours.
    if (!categories.isEmpty()) {
        db::CheckedItemArray categoryRows(0);
        categoryRows.setItems(categories);
        selectRowsFromArray(tree, categoryRows);
    }
    // Select without Clear adds to what is selected, so the category rows chosen above stay
    // selected.
    tree.select(selection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

db::SavedComponent AccessPrivilegeTab::serializeImpl()
{
    // Without widgets there is no selection or sorting to read, so an empty component is returned.
    if (!uiReady)
        return db::SavedComponent(0);
    db::SavedFilterFilter_SubjectSelection subjects(0);
    // The tree rows go into the users slot whatever the category or entity type, and restore reads
    // them back from that slot. The two have to change together.
    subjects.setUsers(selectedTreeRows());
    db::SavedFilterFilter filter(0);
    filter.setSubjectSelection(subjects);
    db::SavedComponent state = uihelper::wrapComponentFilter(filter);
    db::SavedComponent_Tables table(0);
    table.setSort({uihelper::serializeSorting(pane.details)});
    state.setTables({table});
    return state;
}

void AccessPrivilegeTab::restore(const db::SavedComponent& state)
{
    if (!uiReady)
        return;
    // The filter must outlive its selections' holders.
    const db::SavedFilterFilter filter = uihelper::getComponentFilter(state, entityManager);
    // Each level may be absent in the stored state; then the tree selection is left as it is, and
    // the table's sorting below is still restored.
    if (const auto subjects = filter.getSubjectSelection()) {
        if (const auto rows = subjects->getUsers())
            selectTreeRows(*rows);
    }
    uihelper::restoreSorting(pane.details, uihelper::getComponentTable(state));
}

} // namespace sarvik::client
