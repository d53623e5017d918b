/*
 * Shows the departments and their members as a tree and lets them be changed in the entity manager
 * while the page's editor is open. Button, menu and view signals lead to methods that change the
 * entities and bring the model's rows in line. Work that needs the rows settled, such as opening
 * row editors, expanding a row or recounting members, is put off to the next event loop turn. The
 * editor state is asked through a callback and not kept here. The tool bar is built by a separate
 * call, and the pane works without it.
 */
#include "users/private/DepartmentsPane.h"

#include "entitymanager/EntityManager.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "delegates/ButtonDelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"
#include "models/filters/DepartmentUserFilter.h"
#include "users/DepartmentNameDelegate.h"
#include "users/DepartmentsTreeModel.h"
#include "users/DepartmentsTreeView.h"
#include "users/private/DepartmentsPaneAccessible.h"
#include "widgets/AdditionalToolButton.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/common/AdminAccessLevel.h"
#include "sarvik/common/RegexValidation.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/User.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace sarvik::client {

using common::EntityQueryMethod;

namespace {

// The first free name of the series: the base, then base_1, base_2, ...
QString freeDepartmentName(const QList<std::shared_ptr<db::Department>>& others, const QString& base)
{
    // With "New department" and "New department_1" taken, the first match makes the candidate _1,
    // the next makes it _2, and one more pass without a match ends the loop. That last pass is
    // needed because a new candidate may equal a name already passed in the list.
    QString candidate = base;
    int counter = 0;
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto& other : others) {
            if (other->getName() == candidate) {
                candidate = base + QLatin1Char('_') + QString::number(++counter);
                taken = true;
            }
        }
    }
    return candidate;
}

// Children before their parents, each department once.
void removeWithSubDepartments(const std::shared_ptr<db::Department>& department, QSet<const db::Entity*>& removed)
{
    // The set is shared between calls, so a department reached both through its parent and by
    // itself is removed once. Marking it before going down also ends the recursion if the
    // structure loops.
    if (removed.contains(department.get()))
        return;
    removed.insert(department.get());
    for (const auto& sub : DepartmentsTreeModel::childrenOf(department))
        removeWithSubDepartments(sub, removed);
    department->remove();
}

// Opens the row's editor on the next turn, so that its delegate widgets
// are live; the view, the model or the row may be gone by then.
void openRowEditorLater(QAbstractItemView* view, core::EntityModel* model, const QModelIndex& parent, int row,
                        int column)
{
    // A persistent index follows the row when others are inserted or removed before the timer
    // fires, and turns invalid when the row itself goes.
    const QPersistentModelIndex index = model->index(row, column, parent);
    QTimer::singleShot(0, view,
                       [view = QPointer<QAbstractItemView>(view), model = QPointer<core::EntityModel>(model), index] {
                           if (view && model && index.isValid() && !view->isPersistentEditorOpen(index))
                               view->openPersistentEditor(index);
                       });
}

} // namespace

DepartmentsPane::DepartmentsPane(std::shared_ptr<EntityManager> entityManager, bool fullAccess,
                                 std::function<bool()> editorOpen, QWidget* parent)
    : QWidget(parent), entityManager(std::move(entityManager)), fullAccess(fullAccess),
      editorOpen(std::move(editorOpen))
{
    setObjectName(QStringLiteral("departmentsPane"));
    // The parameter of the same name was moved from in the initializer list and is empty by now,
    // so the member has to be named through this.
    departmentsModel = new DepartmentsTreeModel(this->entityManager, true, nullptr, common::allAdminAccessLevels, this);
    departmentUserFilter = new core::DepartmentUserFilter(this);
    // The filter decides which departments show their users. Whoever changes it here has to
    // invalidate the model's filter afterwards, as fill, showUsersOf and toggleUsersShown do.
    departmentsModel->addEntityFilter(departmentUserFilter, core::EntityModel::Manual, -1);
    connect(departmentsModel, &DepartmentsTreeModel::alreadyInDepartment, this,
            &DepartmentsPane::tellAlreadyInDepartment);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* header = new QLabel(tr("Departments"), this);
    header->setObjectName(QStringLiteral("departmentsHeader"));
    header->setMinimumSize(0, 23);
    header->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    uihelper::setStyleProperty({header}, "dialog-header", QStringLiteral("h1"));
    layout->addWidget(header);
    view = new DepartmentsTreeView(this);
    view->setObjectName(QStringLiteral("departments"));
    view->setAccessibleName(tr("Departments"));
    layout->addWidget(view);
    toolBarWrapper = new QFrame(this);
    toolBarWrapper->setObjectName(QStringLiteral("departmentToolBarWrapper"));
    toolBarWrapper->setFocusPolicy(Qt::ClickFocus);
    toolBarWrapper->setFrameShape(QFrame::StyledPanel);
    toolBarWrapper->setFrameShadow(QFrame::Raised);
    auto* toolBarLayout = new QHBoxLayout(toolBarWrapper);
    toolBarLayout->setSpacing(0);
    toolBarLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolBarWrapper);
    // Comes last because it uses the view, the model and the filter made above.
    initView();
}

DepartmentsPane::~DepartmentsPane() = default;

std::shared_ptr<db::User> DepartmentsPane::asUser(const std::shared_ptr<db::Entity>& entity)
{
    return entity && entity->getType() == db::EntityType::User ? std::static_pointer_cast<db::User>(entity) : nullptr;
}

// Counts the current relations, so a user assigned or unassigned since the last save is judged by
// the unsaved state.
bool DepartmentsPane::isMember(const std::shared_ptr<db::User>& user)
{
    return user->getDepartmentCount(common::ConstantPredicate::All, common::RelationQueryMethod::Current,
                                    EntityQueryMethod::Current)
        > 0;
}

QList<std::shared_ptr<db::Entity>> DepartmentsPane::departmentsOf(const QList<std::shared_ptr<db::User>>& users)
{
    QList<std::shared_ptr<db::Entity>> departments;
    for (const auto& user : users) {
        // Membership is checked before the department is asked for. Three users, two in A and one
        // in B, give A and B; a user without a department adds nothing.
        if (!isMember(user))
            continue;
        const auto department = user->getDepartment(EntityQueryMethod::Current);
        if (department && !departments.contains(department))
            departments << department;
    }
    return departments;
}

// Null for a member's row as well as for no entity, so callers use it to tell department rows from
// the others.
std::shared_ptr<db::Department> DepartmentsPane::departmentAt(const QModelIndex& index) const
{
    return std::dynamic_pointer_cast<db::Department>(departmentsModel->getEntity(index));
}

void DepartmentsPane::initView()
{
    QTreeView* tree = view;
    tree->setHeaderHidden(true);
    tree->setIconSize(QSize(26, 26));
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setFocusPolicy(Qt::NoFocus);
    tree->setAutoScroll(false);
    tree->setDragEnabled(true);
    tree->setDragDropMode(QAbstractItemView::NoDragDrop);
    tree->setAcceptDrops(true);
    tree->viewport()->setAcceptDrops(true);
    tree->setDropIndicatorShown(true);
    tree->setExpandsOnDoubleClick(false);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The selection model and the header's sections exist only once the model is set, so the
    // section sizes and the selection connection below must stay after this line.
    tree->setModel(departmentsModel);
    tree->setItemDelegateForColumn(0, new DepartmentNameDelegate(tree));
    tree->header()->setStretchLastSection(false);
    // Column 0 takes the free width with the name, column 1 stays 32 pixels wide for the button.
    // The check keeps the header from being asked for a section that a one-column model does not
    // have.
    if (departmentsModel->columnCount() > 1) {
        tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        tree->header()->setSectionResizeMode(1, QHeaderView::Fixed);
        tree->header()->resizeSection(1, 32);
    }
    // Ids and not indexes are kept, so what was expanded is still known after fill has replaced
    // the rows; expand can then bring it back from a list of ids.
    connect(tree, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        if (const auto department = departmentAt(index))
            expandedDepartments.insert(department->getId());
    });
    connect(tree, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        if (const auto department = departmentAt(index))
            expandedDepartments.remove(department->getId());
    });
    if (fullAccess) {
        tree->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(tree, &QWidget::customContextMenuRequested, this, &DepartmentsPane::showContextMenu);
    }
    connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, this, &DepartmentsPane::selectionChanged);

    auto* showUsers = new core::ButtonDelegateWidget(uihelper::UserFilter, core::ButtonDelegateWidget::Checkable, this);
    showUsers->setTooltip(tr("Show users"));
    showUsers->setCheckedTooltip(tr("Hide users"));
    showUsers->setCheckedRule([this](const QModelIndex& index) {
        const auto department = departmentAt(index);
        return department && departmentUserFilter->hasDepartment(department);
    });
    // A department without users has nothing to show, so its row gets no button. Member rows get
    // none either, since departmentAt gives null for them.
    showUsers->setVisibilityRule([this](const QModelIndex& index) {
        const auto department = departmentAt(index);
        return department && department->getUserCount() > 0;
    });
    connect(showUsers, &core::ButtonDelegateWidget::clicked, this, &DepartmentsPane::toggleUsersShown);
    tree->setItemDelegateForColumn(
        1, new core::WidgetStackerDelegate({{core::WidgetStackerDelegate::Right, {showUsers}}}, this));
    // The button lives in a persistent editor in column 1, which has to be opened for each row.
    // Doing it as rows are accessed spares opening editors for the whole tree at once. Persistent
    // editors open regardless of the edit triggers, so the button also works outside editing.
    connect(departmentsModel, &core::EntityModel::rowAccessed, this,
            [this](const QModelIndex& parent, int row) { openRowEditorLater(view, departmentsModel, parent, row, 1); });
}

void DepartmentsPane::initToolBar()
{
    // The tool bar pointer stays null here, which is why updateToolBar checks it.
    if (!fullAccess)
        return;
    using State = std::optional<QString>;
    toolBar = SmartToolBar::SmartToolBarFactory(toolBarWrapper);
    // The rules return no value when the action may run, and otherwise the text that says why not.
    const auto editorClosed = [this]() -> State { return editorOpen() ? State() : State(tr("Editor is not open")); };
    toolBar->addToolButton(
        uihelper::Add2, tr("Add department"), [this] { addDepartment(); }, editorClosed);
    toolBar->addToolButton(
        uihelper::Delete2, tr("Delete department"), [this] { deleteSelected(); },
        [this, editorClosed]() -> State {
            // The closed editor is reported first, so its reason wins over an empty selection.
            if (const State closed = editorClosed())
                return closed;
            if (selectedDepartmentIds().isEmpty())
                return tr("No department selected");
            return std::nullopt;
        });
    toolBar->addToolButton(
        uihelper::Unassign, tr("Unassign"), [this] { unassignSelected(); },
        [this, editorClosed]() -> State {
            if (const State closed = editorClosed())
                return closed;
            const QModelIndexList selected = view->selectionModel()->selectedIndexes();
            if (selected.isEmpty())
                return tr("No department or user selected");
            // Only the first selected index is looked at. In a mixed selection unassignSelected
            // passes over the entries it has nothing to do for.
            const auto entity = departmentsModel->getEntity(selected.first());
            if (!std::dynamic_pointer_cast<db::Department>(entity) && !std::dynamic_pointer_cast<db::User>(entity))
                return tr("Selected item is neither a department nor a user");
            return std::nullopt;
        });
    auto* more = AdditionalToolButton::createIcon(toolBar);
    more->addAction(
        uihelper::Edit, tr("Edit department"), [this] { emit editRequested(); },
        [this]() -> State {
            // The other way round from the buttons above: the dialogs are offered while the editor
            // is closed, changes in the tree while it is open.
            if (editorOpen())
                return tr("Editor is open");
            if (selectedDepartmentIds().size() != 1)
                return tr("Not exactly one department selected");
            return std::nullopt;
        },
        [] {});
    more->addAction(
        uihelper::Operation15, tr("Assign responsible users"), [this] { emit responsibleUsersRequested(); },
        [this]() -> State { return editorOpen() ? State(tr("Editor is open")) : State(); }, [] {});
}

void DepartmentsPane::updateToolBar()
{
    if (toolBar)
        toolBar->updateToolBar();
}

void DepartmentsPane::fill(const QList<std::shared_ptr<db::Department>>& departments)
{
    departmentsModel->clearItems();
    departmentsModel->addEntities(departments);
    // The users shown belong to the old content, so the filter is emptied before the new rows are
    // filtered. The ids of expanded departments are left alone, and the caller restores the
    // expansion with expand.
    departmentUserFilter->clearDepartments();
    departmentsModel->invalidateFilterRecursive();
}

QList<int> DepartmentsPane::selectedDepartmentIds() const
{
    QList<int> ids;
    if (!view->selectionModel())
        return ids;
    // The selection covers whole rows, so a row with two columns appears twice in the list; the
    // check for a known id keeps each department once. Selected members are passed over.
    for (const QModelIndex& index : view->selectionModel()->selectedIndexes()) {
        const auto department = departmentAt(index);
        if (department && !ids.contains(department->getId()))
            ids << department->getId();
    }
    return ids;
}

QList<std::shared_ptr<db::Department>> DepartmentsPane::departmentsShowingUsers() const
{
    return departmentUserFilter->getDepartments();
}

void DepartmentsPane::showUsersOf(const QList<std::shared_ptr<db::Department>>& departments)
{
    // The filter's call adds a department or takes out one already there, so it must start from an
    // empty filter for the listed departments to end up shown.
    departmentUserFilter->clearDepartments();
    for (const auto& department : departments)
        departmentUserFilter->addOrRemoveDepartment(department);
    departmentsModel->invalidateFilterRecursive();
}

QList<int> DepartmentsPane::expandedIds() const
{
    QList<int> ids = expandedDepartments.values();
    // A hash set has no fixed order; sorting makes two lists of the same ids compare equal.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Ids whose department no longer exists or has no row are skipped. A row under a collapsed parent
// can be expanded too, as the view remembers it until the parent opens. Newly expanded rows signal
// back and enter the set of expanded ids again.
void DepartmentsPane::expand(const QList<int>& ids)
{
    for (const int id : ids) {
        const auto department = entityManager->getById<db::Department>(id, EntityQueryMethod::Current);
        if (!department)
            continue;
        const QModelIndex index = departmentsModel->indexOfEntity(department);
        if (index.isValid())
            view->expand(index);
    }
}

void DepartmentsPane::setEditing(bool editing)
{
    // The drag and drop mode also sets whether the view starts drags and accepts drops, so this
    // one call switches both directions.
    view->setDragDropMode(editing ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
    view->setEditTriggers(editing ? QAbstractItemView::DoubleClicked : QAbstractItemView::NoEditTriggers);
}

// Looks at the length alone and shows no box, so it can be asked at any time. Repeated names on a
// level are left to checkNames.
bool DepartmentsPane::namesFit() const
{
    for (const auto& department : entityManager->getAll<db::Department>(EntityQueryMethod::Current)) {
        if (!common::RegexValidation::exactMatch(common::RegexValidation::REGEX_CUSTOM_1_100, department->getName()))
            return false;
    }
    return true;
}

// Nothing is saved while a department name is out of length or repeated on
// its level.
bool DepartmentsPane::checkNames()
{
    const auto departments = entityManager->getAll<db::Department>(EntityQueryMethod::Current);
    QStringList wrongNames;
    for (const auto& department : departments) {
        if (!common::RegexValidation::exactMatch(common::RegexValidation::REGEX_CUSTOM_1_100, department->getName()))
            wrongNames << department->getName();
        const auto parent = department->getParent();
        for (const auto& other : departments) {
            // Parents are compared as pointers, and departments at the top all have a null parent,
            // so they count as one level. "Sales" under A and "Sales" under B pass; two named
            // "Sales" under A stop the save. The comparison is case sensitive.
            if (other->getId() == department->getId() || other->getParent() != parent
                || other->getName() != department->getName())
                continue;
            ModalMessageBox::exec({QMessageBox::Warning, this, tr("Department name already exists"),
                                   tr("Department names on the same level must be unique! \nWrong department name: ")
                                       + department->getName(),
                                   QMessageBox::Ok, QMessageBox::Ok});
            // The first repeated name ends the check, so names of a wrong length are listed only
            // when no level has a repeated one.
            return false;
        }
    }
    if (wrongNames.isEmpty())
        return true;
    ModalMessageBox::exec({QMessageBox::Warning, this, tr("Wrong department name"),
                           tr("Department name length must be between 1 and 100. Wrong names are: ")
                               + wrongNames.join(QStringLiteral(", ")),
                           QMessageBox::Ok, QMessageBox::Ok});
    return false;
}

// The departments' member counts follow on the next turn, once the rows are gone.
void DepartmentsPane::updateLater(const QList<std::shared_ptr<db::Entity>>& affected)
{
    // The model is the timer's context, so the call is dropped if the model is destroyed first.
    // The list is copied and keeps the entities alive until then.
    QTimer::singleShot(0, departmentsModel, [model = departmentsModel, affected] { model->updateEntities(affected); });
}

// The departments are passed in because they cannot be worked out here once the users have left
// them: departmentsOf skips users without a current department.
void DepartmentsPane::removeUsers(const QList<std::shared_ptr<db::User>>& users,
                                  const QList<std::shared_ptr<db::Entity>>& departments)
{
    departmentsModel->removeEntities(users);
    updateLater(departments);
}

void DepartmentsPane::addDepartment()
{
    QTreeView* tree = view;
    std::shared_ptr<db::Department> parent;
    QModelIndex parentIndex;
    const QModelIndexList selected = tree->selectionModel()->selectedIndexes();
    if (!selected.isEmpty()) {
        // A selected department becomes the parent of the new one. For a selected member it is the
        // department the member's row hangs under, and without a selection the new department goes
        // to the top. Column 0 is used since the selected index may lie in the button column.
        const QModelIndex first = selected.first().sibling(selected.first().row(), 0);
        parentIndex = DepartmentsTreeModel::departmentAt(departmentsModel, first) ? first : first.parent();
        parent = DepartmentsTreeModel::departmentAt(departmentsModel, parentIndex);
        if (!parent)
            parentIndex = QModelIndex();
    }
    auto department = std::static_pointer_cast<db::Department>(entityManager->create(db::EntityType::Department));
    auto others = entityManager->getAll<db::Department>(EntityQueryMethod::Current);
    // The new department may already be among the current ones, and it must not compete with
    // itself for a name.
    others.removeAll(department);
    department->setName(freeDepartmentName(others, tr("New department")));
    if (parent) {
        // The parent and the sub-department relation are separate, and the save collects both, so
        // each side is set here.
        department->setParent(parent);
        parent->addSubDepartment(department);
    }
    const QModelIndex added = departmentsModel->addEntity(department, parentIndex);
    const QModelIndex index = departmentsModel->indexOfEntity(department);
    if (!added.isValid() || !index.isValid())
        return;
    // The parent is opened first so that the new row is visible when its name editor opens below.
    if (parentIndex.isValid())
        tree->expand(parentIndex);
    tree->expand(index);
    tree->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    tree->setCurrentIndex(index);
    tree->edit(index);
}

void DepartmentsPane::deleteSelected()
{
    QList<std::shared_ptr<db::Department>> departments;
    // The departments are collected before anything is removed, because taking rows out changes
    // the selection. Selected members are left alone.
    for (const QModelIndex& index : view->selectionModel()->selectedIndexes()) {
        const auto department = DepartmentsTreeModel::departmentAt(departmentsModel, index);
        if (department && !departments.contains(department))
            departments << department;
    }
    // One set for the whole selection: with a department and its sub-department both selected, the
    // first call already removes the two, and the second finds the sub-department in the set.
    QSet<const db::Entity*> removed;
    for (const auto& department : qAsConst(departments)) {
        removeWithSubDepartments(department, removed);
        departmentsModel->removeEntity(department);
    }
}

// Works in two steps: the loop changes the entities and fills three lists, then the model follows.
// With sub-department D of P and a member U of P selected, D and U leave their rows, D is added
// again at the top, and D and P are updated later.
void DepartmentsPane::unassignSelected()
{
    QList<std::shared_ptr<db::Entity>> removed;
    QList<std::shared_ptr<db::Entity>> toTop;
    QList<std::shared_ptr<db::Entity>> affected;
    const auto markAffected = [&affected](const std::shared_ptr<db::Entity>& entity) {
        if (entity && !affected.contains(entity))
            affected << entity;
    };
    for (const QModelIndex& index : view->selectionModel()->selectedIndexes()) {
        const auto entity = departmentsModel->getEntity(index.sibling(index.row(), 0));
        // Also skips the second column of a row already handled.
        if (!entity || removed.contains(entity))
            continue;
        if (const auto department = DepartmentsTreeModel::departmentAt(departmentsModel, index)) {
            // The parent has to be read before detaching, as the department no longer knows it
            // afterwards. A department already at the top has none and stays as it is.
            const auto parent = DepartmentsTreeModel::parentOf(department);
            if (!parent)
                continue;
            DepartmentsTreeModel::detachFromParent(department);
            removed << department;
            toTop << department;
            markAffected(department);
            markAffected(parent);
        } else if (const auto user = asUser(entity)) {
            // Read before the department is cleared, for the same reason.
            if (isMember(user))
                markAffected(user->getDepartment(EntityQueryMethod::Current));
            user->clearDepartment();
            removed << user;
        }
    }
    // The rows change only after the loop, since the indexes it walks through would not survive
    // removals. Removing comes before adding so that a moved department leaves its old place
    // first.
    departmentsModel->removeEntities(removed);
    departmentsModel->addEntities(toTop);
    updateLater(affected);
}

void DepartmentsPane::toggleUsersShown(const QModelIndex& index)
{
    const QModelIndex row = index.sibling(index.row(), 0);
    const auto department = DepartmentsTreeModel::departmentAt(departmentsModel, row);
    if (!department)
        return;
    departmentUserFilter->addOrRemoveDepartment(department);
    // Only this row's filter changed, so the rest of the tree is not filtered again.
    departmentsModel->invalidateFilter(row);
    // The row is expanded a turn later, when its user rows are in place, and whether the users
    // were just shown or hidden. The persistent index guards against the row being gone by then.
    const QPersistentModelIndex expand(row);
    QTimer::singleShot(0, view, [tree = view, expand] {
        if (expand.isValid())
            tree->expand(expand);
    });
}

void DepartmentsPane::showContextMenu(const QPoint& pos)
{
    const QModelIndex index = view->indexAt(pos);
    // The clicked row decides which entries appear; the actions themselves work on the selection.
    const auto entity = index.isValid() ? departmentsModel->getEntity(index.sibling(index.row(), 0)) : nullptr;
    const bool isDepartment = entity && entity->getType() == db::EntityType::Department;
    if (!isDepartment && !asUser(entity))
        return;
    const bool editing = editorOpen();
    QMenu menu;
    std::function<void()> chosen;
    const auto entry = [&menu, &chosen](const QString& text, std::function<void()> action) {
        QAction* added = menu.addAction(text);
        // An entry only stores its action, which runs after the menu has closed. Dialogs and row
        // removals thus do not happen inside the menu's own event loop.
        QObject::connect(added, &QAction::triggered, &menu, [&chosen, action] { chosen = action; });
        return added;
    };
    if (isDepartment && editing)
        entry(tr("Delete department"), [this] { deleteSelected(); });
    if (isDepartment && !editing) {
        entry(tr("Edit department"), [this] { emit editRequested(); })->setEnabled(selectedDepartmentIds().size() == 1);
        entry(tr("Assign responsible users"), [this] { emit responsibleUsersRequested(); });
        entry(tr("Department history"), [this] { emit historyRequested(); });
    }
    if (editing)
        entry(tr("Unassign"), [this] { unassignSelected(); });
    // Happens for a member's row while the editor is closed, as its one entry belongs to editing.
    if (menu.isEmpty())
        return;
    menu.exec(view->viewport()->mapToGlobal(pos));
    if (chosen)
        chosen();
}

void DepartmentsPane::checkUpdated(const std::shared_ptr<db::Entity>& entity)
{
    if (!entity || entity->getType() != db::EntityType::Department)
        return;
    const auto department = std::static_pointer_cast<db::Department>(entity);
    if (!common::RegexValidation::exactMatch(common::RegexValidation::REGEX_CUSTOM_1_100, department->getName())) {
        // The box runs an event loop of its own, so it waits until the update that led here has
        // returned. It only warns: the name stays in the entity, and checkNames refuses it later.
        QTimer::singleShot(0, this, [this] {
            ModalMessageBox::exec({QMessageBox::Warning, this, tr("Wrong department name"),
                                   tr("Department name length must be between 1 and 100."), QMessageBox::Ok,
                                   QMessageBox::Ok});
        });
    }
    const QModelIndex index = departmentsModel->indexOfEntity(department);
    if (index.isValid())
        view->scrollTo(index);
}

// Each pair holds a user's name and the name of the department the user is in.
void DepartmentsPane::tellAlreadyInDepartment(const QList<QPair<QString, QString>>& usersAlreadyInDepartment)
{
    if (usersAlreadyInDepartment.isEmpty())
        return;
    const auto& pairs = usersAlreadyInDepartment;
    const QString department = pairs.first().second;
    // With a single department its name goes into the heading and the lines carry the users alone;
    // otherwise each line names both.
    const bool oneDepartment = std::all_of(pairs.cbegin(), pairs.cend(),
                                           [&department](const auto& pair) { return pair.second == department; });
    QString text;
    if (pairs.size() == 1) {
        // Giving both names in one arg call fills the places in one go, so a percent sign with a
        // digit in a user's name is not taken for a place to fill.
        text = tr("User %1 is already assigned to %2 department.").arg(pairs.first().first, department);
    } else {
        QStringList lines;
        for (const auto& pair : pairs) {
            // At most five users are listed. Seven pairs give five lines and "And 2 more"; exactly
            // five end the loop without that line.
            if (lines.size() == 5) {
                lines << tr("And %1 more").arg(pairs.size() - 5);
                break;
            }
            lines << (oneDepartment ? pair.first : QStringLiteral("%1 is assigned to %2").arg(pair.first, pair.second));
        }
        text = oneDepartment
            ? tr("The following users are already assigned to %1:\n%2").arg(department, lines.join(QLatin1Char('\n')))
            : tr("The following users are already assigned to their departments:\n%1")
                  .arg(lines.join(QLatin1Char('\n')));
    }
    ModalMessageBox::exec(
        {QMessageBox::Warning, this, tr("Department assignment"), text, QMessageBox::Ok, QMessageBox::Ok});
}

} // namespace sarvik::client
