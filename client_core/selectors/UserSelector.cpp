/*
 * Lets the operator pick one user, either in a department tree or by name in a combo box.
 * populateModels fills the models behind both from the same list of users. A pick in either view
 * sets selectedUser and goes out through emitUserSelected; userSelected also runs
 * updateUserSelection, which moves the other view along. Moving a view raises its own change
 * signal, so the flags emitting, reloading and toggling stop these echoes. selectedUser must be
 * set before updateUserSelection reads it.
 */
#include "selectors/UserSelector.h"

#include "entitymanager/EntityManager.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "models/columns/UserNameColumn.h"
#include "delegates/WidgetStackerDelegate.h"
#include "selectors/DepartmentUserSelectorModel.h"
#include "session/IAuthContext.h"

#include "sarvik/common/Predicate.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/User.h"
#include "sarvik/widgets/CompleterComboBox.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScopeGuard>
#include <QSettings>
#include <QTreeView>
#include <QVBoxLayout>

namespace sarvik::client {

// Read in the constructor and written by the check box handler; a different text would lose the
// choices already stored.
const QString UserSelector::DEFAULT_SHOW_DEPARTMENTS = QStringLiteral("DEFAULT_SHOW_DEPARTMENTS_SETTINGS_KEY");

namespace {

// Sets a flag for the lifetime of the returned guard, also when an
// exception leaves the scope.
auto setWhileInScope(bool& flag)
{
    // The guard has to be kept in a named variable, or the flag falls at once. It resets to false,
    // not to the former value, so scopes over one flag must not nest.
    flag = true;
    return qScopeGuard([&flag] { flag = false; });
}

// An editable combo box shows and completes the edit-role text of its rows.
class UserNameEditColumn : public core::UserNameColumn
{
public:
    using UserNameColumn::UserNameColumn;
    QVariant data(std::shared_ptr<db::Entity> entity, int role) override
    {
        return UserNameColumn::data(std::move(entity), role == Qt::EditRole ? Qt::DisplayRole : role);
    }
};

} // namespace

UserSelector::UserSelector(std::shared_ptr<EntityManager> entityManager, QWidget* parent, bool includeGuests,
                           bool departmentTreeAllowed, std::shared_ptr<core::IAuthContext> authContext,
                           common::AdminAccessLevel accessLevel)
    : QWidget(parent), settings(new QSettings(this)), includeGuests(includeGuests), authContext(std::move(authContext)),
      accessLevel(accessLevel), entityManager(std::move(entityManager))
{
    if (departmentTreeAllowed)
        showDepartmentTree = settings->value(DEFAULT_SHOW_DEPARTMENTS, true).toBool();
    // The order matters: the tree model takes showDepartmentTree when it is built, and initUi
    // attaches models that already hold their rows.
    initModels();
    populateModels();
    initUi();
    if (departmentTreeAllowed) {
        // Set before connecting, so showing the stored value is not handled as a toggle.
        departmentTreeCheckBox->setChecked(showDepartmentTree);
        connect(departmentTreeCheckBox, &QCheckBox::toggled, this, &UserSelector::onDepartmentTreeToggled);
    } else {
        departmentTreeCheckBox->setChecked(false);
        departmentTreeCheckBox->hide();
    }
    if (completerModel->rowCount() > 0) {
        // The first row is the initial choice. A caller cannot connect before the constructor
        // ends, so it learns of this user through getSelectedUser; the signal serves
        // updateUserSelection.
        selectedUser = std::dynamic_pointer_cast<db::User>(completerModel->getEntity(completerModel->index(0, 0)));
        Q_EMIT userSelected(selectedUser);
    }
}

UserSelector::~UserSelector() = default;

std::shared_ptr<db::User> UserSelector::getSelectedUser() const
{
    return selectedUser;
}

std::shared_ptr<db::Department> UserSelector::getSelectedDepartment() const
{
    return selectedDepartment;
}

core::DepartmentUserSelectorModel* UserSelector::model() const
{
    return treeModel;
}

void UserSelector::setSelectedUser(int id)
{
    // No signal is sent from here directly, but if the tree selection moves,
    // onTreeSelectionChanged emits userSelected unless a flag holds it back.
    selectedUser = entityManager->getById<db::User>(id, common::EntityQueryMethod::All);
    updateUserSelection();
}

void UserSelector::reload(bool expand)
{
    // Covers both steps below, so callers of reload get no userSelected and read the result
    // through getSelectedUser.
    const auto guard = setWhileInScope(reloading);
    populateModels();
    updateUserSelection();
    if (expand)
        userTreeView->expandAll();
}

void UserSelector::setShowDepartmentTree(bool show)
{
    // Neither the check box nor the stored setting follows, unlike a toggle by the operator.
    showDepartmentTree = show;
    reload(true);
}

void UserSelector::setDisablePopulate(bool disable)
{
    // Allowing it again fills nothing by itself; call reload for that.
    populateDisabled = disable;
}

void UserSelector::setDepartmentValidityDate(const QDate& date, bool defer)
{
    // With defer the lists keep their old rows until the next fill. Without it no flag is set, so
    // selecting the user again can emit userSelected.
    treeModel->setDepartmentValidityDate(date);
    if (!defer)
        populateModels();
}

void UserSelector::initModels()
{
    treeModel =
        new core::DepartmentUserSelectorModel(entityManager, core::DepartmentUserSelectorModel::DepartmentsAndUsers,
                                              showDepartmentTree, authContext, accessLevel, this);
    treeModel->setCheckable(false);
    treeModel->setLargeRows(true);
    completerModel = new core::EntityModel(entityManager, {new UserNameEditColumn(this)}, this);
}

void UserSelector::initUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("sarvik__client__UserSelector"));
    resize(254, 417);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setWindowTitle(tr("Form"));

    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);

    selectUserHeader = new QLabel(tr("Selected user"), this);
    selectUserHeader->setObjectName(QStringLiteral("selectUserHeader"));
    uihelper::setStyleProperty(selectUserHeader, "dialog-header", QStringLiteral("h3"), true);

    auto* wrapper = new QFrame(this);
    wrapper->setObjectName(QStringLiteral("userSelectorWrapper"));
    wrapper->setFrameShape(QFrame::StyledPanel);
    wrapper->setFrameShadow(QFrame::Raised);
    auto* wrapperLayout = new QHBoxLayout(wrapper);
    wrapperLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    // The side margins go, the top and bottom ones stay: 9, 9, 9, 9 would become 0, 9, 0, 9.
    const QMargins margins = wrapperLayout->contentsMargins();
    wrapperLayout->setContentsMargins(0, margins.top(), 0, margins.bottom());
    userCompleterComboBox = new widgets::CompleterComboBox(wrapper);
    userCompleterComboBox->setObjectName(QStringLiteral("userCompleterComboBox"));
    userCompleterComboBox->setAccessibleName(tr("User name"));
    userCompleterComboBox->setAllowNewEnries(true);
    userCompleterComboBox->setCompleterModel(completerModel, Qt::UserRole + 1);
    wrapperLayout->addWidget(userCompleterComboBox);

    departmentTreeCheckBox = new QCheckBox(tr("Show department tree"), this);
    departmentTreeCheckBox->setObjectName(QStringLiteral("departmentTreeCheckBox"));
    departmentTreeCheckBox->setChecked(true);

    userTreeView = new QTreeView(this);
    userTreeView->setObjectName(QStringLiteral("userTreeView"));
    userTreeView->setAccessibleName(tr("Departments and users"));
    userTreeView->setModel(treeModel);
    userTreeView->setDragDropMode(QAbstractItemView::NoDragDrop);
    userTreeView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    userTreeView->setItemDelegate(new core::WidgetStackerDelegate(this));
    userTreeView->setSelectionMode(QAbstractItemView::SingleSelection);
    userTreeView->header()->hide();
    userTreeView->header()->setStretchLastSection(true);

    layout->addWidget(selectUserHeader);
    layout->addWidget(wrapper);
    layout->addWidget(departmentTreeCheckBox);
    layout->addWidget(userTreeView, 1);

    // setModel above gave the tree its selection model; setting a model again would replace it and
    // lose this connection.
    connect(userTreeView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &UserSelector::onTreeSelectionChanged);
    connect(userCompleterComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &UserSelector::onCompleterSelectionChanged);
    // Direct, so the views are in step before the emit returns and while emitting is still set; a
    // queued call would come after the guard and be announced again. Connected first, it runs
    // ahead of outside slots.
    connect(this, &UserSelector::userSelected, this, &UserSelector::updateUserSelection, Qt::DirectConnection);
}

void UserSelector::onDepartmentTreeToggled(bool checked)
{
    showDepartmentTree = checked;
    settings->setValue(DEFAULT_SHOW_DEPARTMENTS, checked);
    const auto guard = setWhileInScope(toggling);
    populateModels();
}

QList<std::shared_ptr<db::User>> UserSelector::offeredUsers(QList<std::shared_ptr<db::Department>>& departments) const
{
    using core::DepartmentUserSelectorModel;
    const auto method = common::EntityQueryMethod::Current;
    if (authContext) {
        // A context not yet initialised offers nothing rather than throwing
        // out of a repaint or a signal.
        const auto access = DepartmentUserSelectorModel::departmentAccessOf(authContext);
        if (!access)
            return {};
        // First and last day are the same, so read access is judged for that single date.
        // includeGuests plays no part on this path.
        const QDate date = treeModel->departmentValidityDate();
        const auto users = access->getUsersWithReadAccess(
            entityManager->getAll<db::User>(common::EntityQueryMethod::All), date, date, accessLevel, false);
        departments = DepartmentUserSelectorModel::topDepartmentsOf(
            entityManager, DepartmentUserSelectorModel::accessibleDepartmentIds(entityManager, *access, accessLevel));
        return users;
    }
    // Without an auth context, just the departments that have no current parent are collected, as
    // the top level of the tree.
    for (const auto& department : entityManager->getAll<db::Department>(method)) {
        if (!department->getParent(method))
            departments.append(department);
    }
    if (includeGuests)
        return entityManager->getAll<db::User>(common::EntityQueryMethod::All);
    return entityManager->getMany<db::User>(common::Predicate(common::Predicate::Equal, db::User::IsGuest, false),
                                            common::EntityQueryMethod::All);
}

void UserSelector::populateModels()
{
    if (populateDisabled)
        return;
    treeModel->setShowInDepartmentTree(showDepartmentTree);
    const auto remembered = selectedUser;
    QList<std::shared_ptr<db::Department>> departments;
    const auto users = offeredUsers(departments);
    // The tree shows under its departments only the users offered here
    // (no guests, none without read access).
    treeModel->setAllowedUsers(users);

    {
        // The views hear every row change (blocking the models would leave
        // them with stale rows); only their choice signals are held back,
        // so that refilling is not taken for the operator's choice.
        const QSignalBlocker treeChoice(userTreeView ? userTreeView->selectionModel() : nullptr);
        // On the first fill, from the constructor, the views do not exist yet; QSignalBlocker
        // takes null.
        const QSignalBlocker nameChoice(userCompleterComboBox);
        treeModel->clearEntities();
        treeModel->addEntities(departments);
        treeModel->addEntities(users);
        completerModel->clearEntities();
        completerModel->addEntities(users);
    }
    // Clearing the rows took the selection with them, so a user still offered is selected anew.
    // The blockers are gone by now, so the change handlers run.
    if (remembered && users.contains(remembered))
        setSelectedUser(remembered->getId());
    else if (users.isEmpty())
        selectedUser.reset();
}

void UserSelector::emitUserSelected()
{
    // Picking A in the tree emits once: updateUserSelection moves the box to A, its handler calls
    // here again, and emitting stops the second round.
    if (emitting || reloading || toggling)
        return;
    const auto guard = setWhileInScope(emitting);
    Q_EMIT userSelected(selectedUser);
}

void UserSelector::onCompleterSelectionChanged()
{
    // A refill moves the box's row by itself; that is not a choice.
    if (reloading || toggling)
        return;
    // -1 means no row is chosen: the user becomes null, and updateUserSelection clears the tree.
    const int row = userCompleterComboBox->currentIndex();
    selectedUser = row < 0
        ? nullptr
        : std::dynamic_pointer_cast<db::User>(completerModel->getEntity(completerModel->index(row, 0)));
    emitUserSelected();
}

void UserSelector::onTreeSelectionChanged()
{
    const QModelIndexList selected = userTreeView->selectionModel()->selectedIndexes();
    // Also reached in the middle of updateUserSelection, between Deselect and Select; selectedUser
    // must stay untouched here, as that method still needs it.
    if (selected.isEmpty()) {
        Q_EMIT selectionCleared();
        return;
    }
    const auto entity = treeModel->getEntity(selected.first());
    if (auto department = std::dynamic_pointer_cast<db::Department>(entity)) {
        selectedDepartment = department;
        Q_EMIT departmentSelected(department);
    }
    // A department fails this cast, so after departmentSelected the listeners can also get
    // userSelected with null.
    selectedUser = std::dynamic_pointer_cast<db::User>(entity);
    emitUserSelected();
}

void UserSelector::updateUserSelection()
{
    QItemSelectionModel* selection = userTreeView->selectionModel();
    if (!selectedUser) {
        selection->clear();
        return;
    }
    if (treeModel->rowCount() == 0) {
        ModalMessageBox::exec({QMessageBox::Warning, this, tr("No user to select"),
                               tr("Please select another interval for execution"), QMessageBox::Ok});
        return;
    }
    const QModelIndexList selected = selection->selectedIndexes();
    // Compares objects, not ids, so it relies on the tree and the entity manager handing out the
    // same instance for a user. On a match the tree is left alone.
    if (selected.isEmpty() || treeModel->getEntity(selected.first()) != selectedUser) {
        // Select adds to a selection model even when the view allows one row, so the old row has
        // to be dropped first.
        if (!selected.isEmpty())
            selection->setCurrentIndex(selected.first(), QItemSelectionModel::Deselect);
        selection->setCurrentIndex(treeModel->indexOfEntity(selectedUser), QItemSelectionModel::Select);
    }
    userCompleterComboBox->setCurrentText(QString());
    userCompleterComboBox->setCurrentIndex(completerModel->indexOfEntity(selectedUser).row());
}

} // namespace sarvik::client
