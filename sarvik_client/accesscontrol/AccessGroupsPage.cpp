/*
 * Shows access groups in a list beside a table of the users in the selected groups, and lets
 * administrators change both. A read fills the entity store, refreshModels copies the store into
 * the two models, and the list selection drives the filter of the member table. Adding, editing
 * and moving go through a dialog, while deleting groups and removing members change the store
 * first and then save what persist gathers. Removing members also needs write locks, so it starts
 * in requestUnassign and goes on in unassignUsers once the lock manager answers. After a reload
 * the selection is rebuilt by entity id, or by name for a group just saved in the dialog.
 */
#include "accesscontrol/AccessGroupsPage.h"
#include "ui/ReloadOnChange.h"

#include "accesscontrol/AddAccessGroupDialog.h"

#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"
#include "text/ModalMessageBox.h"
#include "setup/tablehelper.h"
#include "helpers/uihelper.h"
#include "models/EntityModel.h"
#include "models/columns/EntityFieldColumn.h"
#include "models/columns/RelatedEntityFieldColumn.h"
#include "models/columns/UserDepartmentNameColumn.h"
#include "models/filters/AccessGroupUserFilter.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "session/SessionServiceBundle.h"
#include "ui/UIFactory.h"
#include "widgets/InfoBar.h"
#include "widgets/SizeableTableView.h"
#include "widgets/SmartToolBar.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupUserRelation.h"
#include "sarvik/db/User.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QListView>
#include <QPointer>

#include <utility>

namespace sarvik::client {

using common::Predicate;

namespace {

// The built-in row of the group list: the users that belong to no group.
constexpr int NotInGroupRow = 0;
// Where EntityModel keeps a row's entity id.
constexpr int EntityIdRole = Qt::UserRole + 1;

} // namespace

AccessGroupsPage::AccessGroupsPage(std::shared_ptr<core::SessionServiceBundle> bundle,
                                   std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                   std::shared_ptr<common::IAccessControlAPIService> accessControl,
                                   std::shared_ptr<common::IEntitySignalService> entitySignals,
                                   const QMap<QString, QVariant>& args)
    : PageBase(std::move(bundle), std::move(taskService), args), pane(true, tr("Access groups"), tr("Members")),
      accessControl(std::move(accessControl)), entitySignals(std::move(entitySignals)),
      lockManager(lifecycle.lockServices())
{
    // The parameters have the same names as the members and were moved from in the initializer
    // list, so they are empty by now. Without "this->" the check would look at the empty
    // parameters.
    Q_ASSERT(this->accessControl && this->entitySignals);
    // Users, groups, departments or memberships changed anywhere.
    lifecycle.reloadOnChange(*this->entitySignals, [this] { revert(); })
        .setDelay(0)
        .follow({db::EntityType::User, db::EntityType::AccessGroup, db::EntityType::Department})
        .followRelation({db::RelationType::AccessGroupUserRelation, db::RelationType::DepartmentUserRelation});
    if (!authContext->requirePrivilege(common::Privilege::of<common::IAccessGroupsPage>(),
                                       db::AdminPrivilegeAccessLevel::ReadAccess))
        setUnauthorized();
    // The second half of a removal: requestUnassign asks for the locks and returns, and the users
    // are taken out of their groups only when this signal comes.
    connect(&lockManager, &LockManager::lockAquired, this, &AccessGroupsPage::unassignUsers);
    // No user has been changed at this point, so nothing has to be undone. The refused locks are
    // dropped so that the next request builds its set from nothing; the remembered user ids are
    // cleared there too.
    connect(&lockManager, &LockManager::lockFailed, this, [this] {
        lockManager.clearLocks();
        ModalMessageBox::exec({QMessageBox::Warning, this, tr("Editing users"),
                               tr("Failed to unassign users because some of them are edited at the moment. Please "
                                  "try again later"),
                               QMessageBox::Ok, QMessageBox::Ok});
    });
}

AccessGroupsPage::~AccessGroupsPage() = default;

// Decides whether double-click editing and the two tool bars are set up at all. Read access alone
// is enough to see the page, as the constructor checks.
bool AccessGroupsPage::hasFullAccess() const
{
    return authContext->requirePrivilege(common::Privilege::of<common::IAccessGroupsPage>(),
                                         db::AdminPrivilegeAccessLevel::FullAccess);
}

PageBase::TaskPtr AccessGroupsPage::loadData()
{
    return readData(false);
}

PageBase::TaskPtr AccessGroupsPage::reloadData()
{
    return readData(true);
}

// The base renews the snapshot once the data are in.
PageBase::TaskPtr AccessGroupsPage::readData(bool reload)
{
    // The first load only puts the data into the store, and initModels fills the models from it. A
    // reload finds models and a selection already in place, so it has to refresh the one and
    // restore the other.
    const auto task = accessControl->getDataForAccessGroupsPage(authContext->getCallerContext(), {});
    if (!reload) {
        task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { entityManager->loadData(data); });
        return lifecycle.reloads()->listenThenRead(task);
    }
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        // The rows still hold the entities they were made of.
        QList<int> selectedIds;
        // Rows are remembered by entity id, because refreshModels clears the model and its indexes
        // do not outlive that.
        for (const QModelIndex& row : selectedGroupRows())
            selectedIds << groups->data(row, EntityIdRole).toInt();
        const QModelIndex current = pane.entries->currentIndex();
        // No current row is kept apart from a row with id 0, which is what toInt gives for a value
        // that is not a number.
        const std::optional<int> currentId =
            current.isValid() ? std::optional<int>(groups->data(current, EntityIdRole).toInt()) : std::nullopt;
        // Replaces the store (the base's revert asks it to), so the
        // selection is read first.
        entityManager->loadData(data);
        // Runs after the store is replaced and before any selection is made, since both ways of
        // selecting look through the new rows. A group just saved in the dialog wins over the
        // earlier selection.
        refreshModels();
        if (!selectSavedGroup())
            selectGroups(selectedIds, currentId);
    });
    return task;
}

// The groups selected before a reload stay selected while they exist, and
// the current one current; with none of them left, every row is selected.
void AccessGroupsPage::selectGroups(const QList<int>& ids, std::optional<int> currentId)
{
    // One pass finds both the selected rows and the current one. With ids {4, 7} and group 7
    // deleted elsewhere, only the row of group 4 is collected; with both gone the set stays empty
    // and everything is selected.
    QItemSelection rows;
    QModelIndex current;
    for (int row = 0; row < groups->rowCount(); ++row) {
        const QModelIndex index = groups->index(row, 0);
        const int id = groups->data(index, EntityIdRole).toInt();
        if (ids.contains(id))
            rows.select(index, index);
        // An empty optional equals no id, so without an earlier current row none is set here.
        if (currentId == id)
            current = index;
    }
    if (rows.isEmpty())
        pane.entries->selectAll();
    else
        pane.entries->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current row without touching the selection just made; another flag could
    // reduce several selected groups to one.
    if (current.isValid())
        pane.entries->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    // Called by hand so that the filter gets the entities of the new rows even if the selection
    // model reports no change.
    onSelectionChanged({}, {});
}

bool AccessGroupsPage::selectSavedGroup()
{
    // An empty name means that no saved group is waiting to be shown, which is the usual case on a
    // reload.
    if (savedGroupName.isEmpty())
        return false;
    for (int row = 0; row < groups->rowCount(); ++row) {
        const QModelIndex index = groups->index(row, 0);
        // The built-in row has no entity, so the cast gives null and the row is passed over even
        // if a group has the same name as its label.
        const auto group = std::dynamic_pointer_cast<db::AccessGroup>(groups->getEntity(index));
        if (group && group->getName() == savedGroupName) {
            // Forgotten as soon as it is found, so that later reloads keep whatever the operator
            // has selected since then.
            savedGroupName.clear();
            pane.entries->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
            pane.entries->scrollTo(index);
            onSelectionChanged({}, {});
            return true;
        }
    }
    return false;
}

// Deleting groups and removing members both save through here, so group changes and membership
// changes are both added to the set. It gathers whatever the store holds as changed at the time of
// the call, so edits must be made before it.
PageBase::TaskPtr AccessGroupsPage::persist()
{
    auto changes = entityManager->getDataSetForPersist();
    entityManager->addEntityChangesToDataSet<db::AccessGroup>(changes);
    entityManager->addRelationChangesToDataSet<db::AccessGroupUserRelation>(changes);
    return accessControl->saveDataForAccessGroupsPage(changes, authContext->getCallerContext(), false, nullptr);
}

void AccessGroupsPage::saveNow()
{
    // Success needs no handler, because the change signals followed in the constructor bring a
    // reload. After a failure the store still holds the edits that were not saved, and the
    // requested reload replaces them with the stored state.
    const TaskPtr task = requireTask(persist(), "persist returned nullptr");
    lifecycle.save(
        task, {}, [this](TaskPtr) { lifecycle.reloads()->request(); }, this);
}

// The member table's sorting; the group selection is not kept, since the
// page always opens on every group.
db::SavedPage AccessGroupsPage::serializeImpl()
{
    // The page state is one component with one table, and that table has one sorting. initUi reads
    // it back through getPageTable and restoreSorting, so the two must keep to the same shape.
    db::SavedComponent_Tables table(0);
    table.setSort({uihelper::serializeSorting(pane.details)});
    db::SavedComponent state(0);
    state.setTables({table});
    db::SavedPage page(0);
    page.setPageData(state);
    return page;
}

void AccessGroupsPage::initModels()
{
    // The table model holds all users that are not guests, whichever groups are selected. Choosing
    // other groups changes only the filter, so no data are fetched for it. The last column shows
    // "None" for a user without a group.
    members =
        new core::EntityModel(entityManager,
                              {new core::EntityFieldColumn(tr("User ID"), db::User::UserId,
                                                           core::AbstractFieldColumn::NumericDisplay(), this),
                               new core::EntityFieldColumn(tr("Name"), db::User::DisplayName,
                                                           core::AbstractFieldColumn::StringDisplay(), this),
                               new core::EntityFieldColumn(tr("Validity"), db::User::ValidTo,
                                                           core::AbstractFieldColumn::DateTimeDisplay(), this),
                               new core::UserDepartmentNameColumn(this),
                               new core::RelatedEntityFieldColumn(tr("Access group"), db::AccessGroup::Name,
                                                                  core::AbstractFieldColumn::StringDisplay(),
                                                                  &db::User::getAccessGroup<0>, tr("None"), this)},
                              this);
    memberFilter = new core::AccessGroupUserFilter(this);
    // The filter is in place before refreshModels adds the first users. onSelectionChanged later
    // tells it which groups to show.
    members->addEntityFilter(memberFilter, core::EntityModel::Automatic, -1);
    groups = new core::EntityModel(entityManager, this);
    refreshModels();
}

void AccessGroupsPage::refreshModels()
{
    // Both models are emptied before they are filled, since this also runs on each reload and
    // would otherwise add every row again.
    members->clearItems();
    members->addEntities(entityManager->getMany<db::User>(Predicate(Predicate::Equal, db::User::IsGuest, false)));
    groups->clearItems();
    // Clearing removes the built-in row as well, so it is added again each time, ahead of the
    // groups. It has no entity behind it, and the rest of the page recognizes it by that.
    groups->addAuxItem({tr("(Users not in group)")}, NotInGroupRow);
    groups->setAuxItemIcon(NotInGroupRow, QIcon(QStringLiteral(":/images/common-icons/blue-not_in_group.png")));
    groups->addEntities(entityManager->getAll<db::AccessGroup>(common::EntityQueryMethod::Current));
}

void AccessGroupsPage::initUi(const db::SavedPage& savedPage)
{
    // Needs the models from initModels. The pane's widgets exist only after this call, which is
    // why the selection helpers check them for null.
    pane.initialize(this);
    uihelper::initializeTable(pane.details, members, false);
    pane.details->setSelectionBehavior(QAbstractItemView::SelectRows);
    pane.details->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pane.details->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pane.details->setTableName(QStringLiteral("AccessGroupsPage"), {0.5f, 1.0f, 1.0f, 0.5f, 1.0f}, true);
    mainWindow->registerSizeableTable(pane.details);
    // The default order is by name, the second column. It is set before the saved sorting is
    // restored, so that a saved one replaces it and a page without one still opens in order.
    pane.details->sortByColumn(1, Qt::AscendingOrder);
    uihelper::restoreSorting(pane.details, uihelper::getPageTable(savedPage));
    pane.details->horizontalHeader()->setSortIndicatorShown(false);

    pane.entries->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pane.entries->setModel(groups);
    pane.entries->setAccessibleName(tr("Access groups"));
    pane.details->setAccessibleName(tr("Members"));
    // The double-clicked index is passed on, so that row is edited even when several groups are
    // selected.
    if (hasFullAccess())
        uihelper::setupDoubleClickEdit(pane.entries, [this](const QModelIndex& index) { editAccessGroup(index); });
    // setModel gives the view a new selection model, so the connection has to come after it. It
    // also has to come before the selectAll below, whose signal gives the filter its first groups.
    connect(pane.entries->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &AccessGroupsPage::onSelectionChanged);
    connect(pane.details->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { updateToolBar(); });
    // The page always opens on every group and the users in none.
    pane.entries->selectAll();
    InfoBar::createFor<common::IAccessGroupsPage>(adminPreferenceCache, mainWindow, layout(), this,
                                                  QStringLiteral("default"), 1, 0);
}

QHBoxLayout* AccessGroupsPage::getToolbarLayout()
{
    // Gives null if the wrapper has a layout of another kind.
    return qobject_cast<QHBoxLayout*>(pane.toolBarWrapper->layout());
}

void AccessGroupsPage::initToolBar()
{
    // The buttons sit above the list and above the table, so the common tool bar of the page stays
    // hidden.
    pane.toolBarWrapper->hide();
    // Without full access both button areas disappear and the two tool bar pointers stay null, so
    // code that uses them must expect that.
    if (!hasFullAccess()) {
        pane.listMenuWrapper->hide();
        pane.paneMenuWrapper->hide();
        return;
    }
    // Each button comes with a function for its state: an empty optional lets the action run, and
    // a text says why it cannot.
    groupToolBar = SmartToolBar::SmartToolBarFactory(pane.listMenuWrapper);
    memberToolBar = SmartToolBar::SmartToolBarFactory(pane.paneMenuWrapper);
    groupToolBar->addToolButton(
        uihelper::Add, tr("New"), [this] { newAccessGroup(); }, [] { return std::optional<QString>(); });
    // The invalid index tells editAccessGroup to take the selected group, as there is no clicked
    // row here.
    groupToolBar->addToolButton(
        uihelper::Edit, tr("Edit"), [this] { editAccessGroup(QModelIndex()); }, [this] { return editState(); });
    groupToolBar->addToolButton(
        uihelper::Delete2, tr("Delete"), [this] { deleteAccessGroup(); }, [this] { return deleteState(); });
    memberToolBar->addToolButton(
        uihelper::Edit2, tr("Change group"), [this] { changeAccessGroup(); },
        [this] {
            return selectedMemberRows().isEmpty() ? std::optional<QString>(tr("No user selected")) : std::nullopt;
        });
    memberToolBar->addToolButton(
        uihelper::Unassign, tr("Remove from group"), [this] { requestUnassign(); }, [this] { return unassignState(); });
    groupToolBar->addAlternativeShortcut(uihelper::Add, QKeySequence(QKeySequence::New));
    groupToolBar->addAlternativeShortcut(uihelper::Delete2, QKeySequence(QKeySequence::Delete));
    groupToolBar->updateToolBar();
    memberToolBar->updateToolBar();
    // The states depend on the selection, so each bar is worked out again when its own view's
    // selection changes. The calls just above give the first state.
    connect(pane.entries->selectionModel(), &QItemSelectionModel::selectionChanged, groupToolBar,
            &SmartToolBar::updateToolBar);
    connect(pane.details->selectionModel(), &QItemSelectionModel::selectionChanged, memberToolBar,
            &SmartToolBar::updateToolBar);
}

QModelIndexList AccessGroupsPage::selectedGroupRows() const
{
    // Empty while the view or its selection model does not exist yet, so callers need no check of
    // their own.
    return pane.entries && pane.entries->selectionModel() ? pane.entries->selectionModel()->selectedIndexes()
                                                          : QModelIndexList();
}

QModelIndexList AccessGroupsPage::selectedMemberRows() const
{
    // Asks for rows, not cells: three selected users give three indexes, where selectedIndexes
    // would give one for each of the five columns.
    return pane.details && pane.details->selectionModel() ? pane.details->selectionModel()->selectedRows(0)
                                                          : QModelIndexList();
}

std::optional<QString> AccessGroupsPage::editState() const
{
    // Editing takes one group at a time, and the built-in row cannot be edited because it has no
    // entity.
    const QModelIndexList rows = selectedGroupRows();
    if (rows.size() != 1)
        return tr("Exactly one group must be selected");
    if (!groups->getEntity(rows.first()))
        return tr("Selection contains a built in item ");
    return std::nullopt;
}

std::optional<QString> AccessGroupsPage::deleteState() const
{
    const QModelIndexList rows = selectedGroupRows();
    if (rows.isEmpty())
        return tr("No group selected");
    // One built-in row in the selection blocks the whole deletion. The page opens with every row
    // selected, so Delete stays blocked until the operator narrows the selection to real groups.
    for (const QModelIndex& row : rows) {
        if (!groups->getEntity(row))
            return tr("Selection contains a built in item");
    }
    return std::nullopt;
}

std::optional<QString> AccessGroupsPage::unassignState() const
{
    const QModelIndexList rows = selectedMemberRows();
    if (rows.isEmpty())
        return tr("No user selected");
    for (const QModelIndex& row : rows) {
        const auto user = std::dynamic_pointer_cast<db::User>(members->getEntity(row));
        if (!user)
            return tr("One or more selected rows are not users");
        // One user with a group is enough. With three users selected and only the second in a
        // group, the loop ends there and the action is allowed.
        if (user->getAccessGroup())
            return std::nullopt;
    }
    return tr("None of the selected users are in an access group");
}

void AccessGroupsPage::onSelectionChanged(const QItemSelection&, const QItemSelection& deselected)
{
    // The selected members belong to the old choice of groups and may be hidden by the new filter,
    // so they are dropped first.
    pane.details->clearSelection();
    updateToolBar();
    QItemSelectionModel* selection = pane.entries->selectionModel();
    // The operator's own clicks never leave the list without a selection.
    if (!selection->hasSelection()) {
        // Puts back the rows that were just deselected. This changes the selection again and so
        // calls this method a second time, and that inner call sets the filter; the outer one has
        // nothing left to do.
        selection->select(deselected, QItemSelectionModel::Select);
        return;
    }
    QList<std::shared_ptr<db::AccessGroup>> chosen;
    // The built-in row goes into the list as a null pointer. If it is selected together with one
    // group, the filter gets one null and one group.
    for (const QModelIndex& row : selection->selectedIndexes())
        chosen << std::dynamic_pointer_cast<db::AccessGroup>(groups->getEntity(row));
    memberFilter->setAccessGroups(chosen);
}

void AccessGroupsPage::openDialog(std::optional<common::IAddAccessGroupDialog::IDParameters> ids,
                                  const QMap<QString, QVariant>& args, const QString& title, bool selectSaved)
{
    // A name still waiting from an earlier dialog must not pull the selection to that group after
    // this one.
    savedGroupName.clear();
    UIFactory::openDialogAfterSaveOrDiscard<common::IAddAccessGroupDialog>(
        this, {ids, args, static_cast<QWidget*>(nullptr)},
        [self = QPointer<AccessGroupsPage>(this), title, selectSaved](common::IAddAccessGroupDialog* dialog) {
            // exec runs its own event loop, in which the dialog or the page can be destroyed. Both
            // are held through QPointer and checked again afterwards, before the dialog's group
            // name is read.
            const QPointer<QDialog> window = dialog->dialog();
            window->setWindowTitle(title);
            window->setModal(true);
            const bool saved = window->exec() == QDialog::Accepted;
            const auto* editor = window ? dynamic_cast<AddAccessGroupDialog*>(dialog) : nullptr;
            if (!saved || !selectSaved || !self || !editor)
                return;
            // The reload that the save brings may have come already, or
            // may still come.
            self->savedGroupName = editor->groupName();
            self->selectSavedGroup();
        });
}

void AccessGroupsPage::newAccessGroup()
{
    // With neither ids nor an "id" argument the dialog starts on a group that does not exist yet.
    openDialog(std::nullopt, {}, tr("New access group"), true);
}

void AccessGroupsPage::editAccessGroup(const QModelIndex& index)
{
    // A double-click brings its own row, while the tool button brings an invalid index and gets
    // the first selected one.
    QModelIndex row = index;
    if (!row.isValid()) {
        const QModelIndexList rows = selectedGroupRows();
        if (rows.isEmpty())
            return;
        row = rows.first();
    }
    const int id = groups->data(row, EntityIdRole).toInt();
    // Zero or less is no stored group, and toInt also gives zero for a row without a numeric id;
    // in that case no dialog opens.
    if (id > 0)
        openDialog(std::nullopt, {{QStringLiteral("id"), QVariant(uint(id))}}, tr("Edit access group"), true);
}

void AccessGroupsPage::changeAccessGroup()
{
    common::IAddAccessGroupDialog::IDParameters ids;
    // Needed because 0 is a real value here, for a user without a group, and so cannot mark that
    // no user has been seen yet.
    bool first = true;
    for (const QModelIndex& row : selectedMemberRows()) {
        const auto user = std::dynamic_pointer_cast<db::User>(members->getEntity(row));
        if (!user)
            continue;
        ids.userIds << user->getId();
        const auto group = user->getAccessGroup();
        const int groupId = group ? group->getId() : 0;
        // Works out the group that all the selected users share, or 0. Groups 5, 5, 8 give 5, then
        // 5, then 0; a further 5 differs from 0 and leaves it at 0.
        if (first)
            ids.accessGroupId = groupId;
        else if (groupId != ids.accessGroupId)
            ids.accessGroupId = 0;
        first = false;
    }
    // The users move but the operator stays where they are: the list does not jump to the target
    // group.
    openDialog(ids, {}, tr("Change access group"), false);
}

void AccessGroupsPage::deleteAccessGroup()
{
    const QModelIndexList rows = selectedGroupRows();
    if (rows.isEmpty())
        return;
    if (ModalMessageBox::exec({QMessageBox::Warning, this, tr("Delete access group?"),
                               tr("Do you really want to delete selected access group(s)?"),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes})
        != QMessageBox::Yes)
        return;
    for (const QModelIndex& row : rows) {
        // The group is looked up in the store by id, and one that is no longer there is skipped.
        // remove changes only the store until saveNow sends the change.
        const int id = groups->data(row, EntityIdRole).toInt();
        if (const auto group = entityManager->getById<db::AccessGroup>(id, common::EntityQueryMethod::Current))
            group->remove();
    }
    saveNow();
    // All rows are selected, so the reload after the save finds every remaining group in the
    // remembered ids and keeps it selected.
    pane.entries->selectAll();
}

void AccessGroupsPage::requestUnassign()
{
    // Locks given back a moment ago may still be on their way.
    if (lockManager.isLocked())
        return;
    if (ModalMessageBox::exec({QMessageBox::Warning, this, tr("Remove from group?"),
                               tr("Do you really want to remove the selected user(s) from access group?"),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes})
        != QMessageBox::Yes)
        return;
    LockManager::LockMap locks;
    // Left over from a request whose locks were refused, old ids would otherwise be removed along
    // with the new ones.
    usersToUnassign.clear();
    for (const QModelIndex& row : selectedMemberRows()) {
        const auto user = std::dynamic_pointer_cast<db::User>(members->getEntity(row));
        if (!user || usersToUnassign.contains(user->getId()))
            continue;
        // The id list and the lock set are filled together, so each user that will be changed has
        // a write lock asked for.
        usersToUnassign << user->getId();
        locks.insert({common::LockableResource::EntityKind, db::EntityType::User, user->getId()},
                     common::ResourceLockType::Write);
    }
    // Ends here without asking for locks if no selected row is a user or if the set is not
    // accepted.
    if (locks.isEmpty() || !lockManager.addLocks(locks))
        return;
    // The answer comes as a signal: lockAquired leads to unassignUsers, lockFailed to the warning
    // set up in the constructor.
    lockManager.aquire();
}

// The locks go back whether the save ended well or not, so that a later
// removal can take them again.
void AccessGroupsPage::unassignUsers()
{
    // The users are fetched anew by id, because a reload between the request and the locks may
    // have replaced the entities. Users no longer in the store are skipped.
    for (const int id : qAsConst(usersToUnassign)) {
        if (const auto user = entityManager->getById<db::User>(id, common::EntityQueryMethod::Current))
            user->clearAccessGroup();
    }
    usersToUnassign.clear();
    const TaskPtr task = requireTask(persist(), "persist returned nullptr");
    // The locks are released before the set is cleared, while the manager still knows which ones
    // it holds. Until then isLocked keeps requestUnassign from starting another removal.
    const auto giveBack = [this](TaskPtr) {
        lockManager.release();
        lockManager.clearLocks();
    };
    lifecycle.save(
        task, giveBack,
        [this, giveBack](TaskPtr failed) {
            giveBack(failed);
            // The store still shows the users without their groups although the save failed, so
            // the page goes back to the stored state.
            revert();
        },
        this);
}

} // namespace sarvik::client
