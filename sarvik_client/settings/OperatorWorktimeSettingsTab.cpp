/*
 * Loads departments, operators and groups into the tab's entity manager, which both the grid and
 * the details table read. A level picked in the grid's menu goes through the table model, and
 * persist() then gathers the changes from the entity manager. Signals about changed data lead to
 * revert(). They are followed from the constructor on, before the models and the editor bar exist,
 * so code that can run that early tests those pointers for null. initModels() has to run before
 * initUi(), which hands the table model to the view.
 */
#include "settings/OperatorWorktimeSettingsTab.h"
#include "ui/ReloadOnChange.h"

#include "ClientLogging.h"
#include "ui_OperatorWorktimeSettingsTab.h"

#include "entitymanager/EntityManager.h"
#include "helpers/uihelper.h"
#include "models/EntityModel.h"
#include "models/columns/AbstractFieldColumn.h"
#include "models/columns/EntityFieldColumn.h"
#include "models/columns/EnumDescription.h"
#include "delegates/BasicDelegate.h"
#include "session/IAuthContext.h"
#include "settings/OperatorWorktimeChanges.h"
#include "settings/OperatorWorktimeSettingsTableModel.h"
#include "ui/MenuRegistry.h"
#include "widgets/EditorComponent.h"
#include "widgets/InfoBar.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/dto/LockableResource.h"
#include "sarvik/common/ui/IBasicReportsPage.h"
#include "sarvik/common/ui/ICalendarPage.h"
#include "sarvik/common/ui/IOperatorsPage.h"
#include "sarvik/common/ui/IWorktimeProfilesPage.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/AdminPrivilege.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Department.h"
#include "setup/EntityTable.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHeaderView>
#include <QMenu>
#include <QSet>

#include <typeindex>

namespace sarvik::client {

using common::Predicate;
using Field = core::AbstractFieldColumn;

namespace {

// Ties a page to its privilege: the type finds the page's menu name, the privilege's key finds the
// record in an operator's group.
struct WorktimePage
{
    std::type_index type;
    common::Privilege privilege;
};

// Built once, on the first call. The order here is the order of the page columns in the details
// table.
const QList<WorktimePage>& worktimePages()
{
    static const QList<WorktimePage> pages{
        {typeid(common::ICalendarPage), common::Privilege::of<common::ICalendarPage>()},
        {typeid(common::IWorktimeProfilesPage), common::Privilege::of<common::IWorktimeProfilesPage>()},
        {typeid(common::IBasicReportsPage), common::Privilege::of<common::IBasicReportsPage>()}};
    return pages;
}

// The page's name as the menus show it, wherever the page is registered.
QString pageTitle(const WorktimePage& page)
{
    // The first menu holding the page wins. The registered name is a source text, translated at
    // the time of the call, so it follows the translator installed then.
    for (const std::type_index& menu : core::MenuRegistry::getPrivilegeMenus()) {
        for (const std::type_index& submenu : core::MenuRegistry::getSubMenus(menu)) {
            if (submenu == page.type)
                return QCoreApplication::translate(
                    "MenuRegistry", core::MenuRegistry::getSubMenuData(submenu).name.toUtf8().constData());
        }
    }
    // A page found under none of the privilege menus is titled with its privilege key.
    return page.privilege.getKey();
}

// Null both for an entity that is no administrator and for an administrator without a group; the
// callers can't tell the two apart.
std::shared_ptr<db::AdminGroup> groupOf(const std::shared_ptr<db::Entity>& entity)
{
    const auto administrator = std::dynamic_pointer_cast<db::Administrator>(entity);
    return administrator ? administrator->getOneAdminGroup(common::ConstantPredicate::All) : nullptr;
}

} // namespace

OperatorWorktimeSettingsTab::OperatorWorktimeSettingsTab(
    std::shared_ptr<core::SessionServiceBundle> bundle, std::shared_ptr<qorb::common::AsyncTaskService> taskService,
    std::shared_ptr<common::ISettingsAPIService> settingsService,
    std::shared_ptr<common::IEntitySignalService> entitySignalService, common::ITabPageBase* tabPage)
    : TabBase(std::move(bundle), std::move(taskService), tabPage), ui(new Ui::OperatorWorktimeSettingsTab),
      settingsService(std::move(settingsService)), entitySignalService(std::move(entitySignalService))
{
    // Written with this-> because the parameters of the same names hide the members and have
    // already been moved from; without it the assertion would test empty pointers.
    Q_ASSERT(this->settingsService && this->entitySignalService);
    // Dereferences the signal service, so it comes after the assertion.
    followChanges();
    signalObject();
}

OperatorWorktimeSettingsTab::~OperatorWorktimeSettingsTab()
{
    // The generated ui struct is no QObject and has no parent that would delete it.
    delete ui;
}

QString OperatorWorktimeSettingsTab::getName() const
{
    return tr("Worktime");
}

void OperatorWorktimeSettingsTab::fillManagers(const std::shared_ptr<common::DataSet>& data)
{
    // Emptied first, so that nothing of the former load, unsaved edits included, stays beside the
    // new data.
    entityManager->clear();
    entityManager->loadData(data);
}

TabBase::TaskPtr OperatorWorktimeSettingsTab::loadData()
{
    const auto task = settingsService->getDataForOperatorWorktimeTab(authContext->getCallerContext());
    // Only the store is filled here; refreshing the models is left to reloadData().
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { fillManagers(data); });
    return lifecycle.reloads()->listenThenRead(task);
}

TabBase::TaskPtr OperatorWorktimeSettingsTab::reloadData()
{
    const auto task = settingsService->getDataForOperatorWorktimeTab(authContext->getCallerContext());
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        fillManagers(data);
        // A reload may finish before initModels() has run; then filling the store is enough.
        if (tableModel) {
            tableModel->reloadModel();
            // The new data can bring more columns than before. Only columns still lacking a
            // delegate get one, so repeated reloads don't pile up delegates on the view.
            for (int column = 0; column < tableModel->columnCount(); ++column) {
                if (!ui->tableView->itemDelegateForColumn(column))
                    ui->tableView->setItemDelegateForColumn(column, new core::BasicDelegate(ui->tableView));
            }
        }
        // Exists only once initUi() has set up the details.
        if (detailsModel)
            fillDetails();
    });
    // Also when the tabbed page reloads its tabs.
    lifecycle.reloads()->running(task);
    return task;
}

TabBase::TaskPtr OperatorWorktimeSettingsTab::persist()
{
    const auto changes = OperatorWorktimeChanges::gather(*entityManager);
    qCDebug(lcSarvikClient) << "\n\n" << *changes << "\n\n";
    // The lifecycle renews the snapshot once the save went through.
    return settingsService->saveDataForOperatorWorktimeTab(changes, authContext->getCallerContext());
}

void OperatorWorktimeSettingsTab::initModels()
{
    tableModel = new OperatorWorktimeSettingsTableModel(entityManager, this);
}

void OperatorWorktimeSettingsTab::initUi()
{
    ui->setupUi(this);
    // Created before setUpEditorComponent(), which registers it and connects its signals, and
    // placed at the top of the layout.
    editorComponent = new EditorComponent(this, true, false);
    editorComponent->setObjectName(QStringLiteral("editorComponent"));
    ui->verticalLayout->insertWidget(0, editorComponent);
    InfoBar::createFor<common::IOperatorsPage>(adminPreferenceCache, mainWindow, layout(), this,
                                               QStringLiteral("WorktimeSettings"), 0, 0);
    uihelper::setStyleProperty({ui->mainHeader, ui->detailsHeader}, "dialog-header", QStringLiteral("h1"));
    uihelper::setStyleProperty(ui->tableView, "IndicateSelection", QStringLiteral("On"), true);

    setUpGrid();
    setUpEditorComponent();

    // Under this policy the view doesn't emit customContextMenuRequested, so the connection below
    // stays silent until editing starts.
    ui->tableView->setContextMenuPolicy(Qt::NoContextMenu);
    // The actions are made once and shared by each menu that showContextMenu() opens. They belong
    // to the tab, not to the menu, and so outlive it. Each carries its level as an integer, which
    // applyLevel() turns back into the enum.
    for (const auto level : db::getAllDepartmentAdministratorsRelationAccessLevelValues()) {
        auto* action = new QAction(core::translatedDescription(level), this);
        action->setData(db::toInt(level));
        accessLevelActions << action;
    }
    connect(ui->tableView, &QWidget::customContextMenuRequested, this, &OperatorWorktimeSettingsTab::showContextMenu);

    setUpDetails();
    uihelper::setStyleProperty(ui->hideButton, "collapse-button", QStringLiteral("horizontal"), false);
    uihelper::setStyleProperty(ui->hideButton, "filterbutton", QStringLiteral("true"), false);
    // This property is also the memory of toggleDetails(), which acts on "collapsed" and
    // "expanded" only. Without a starting value here, clicks on the button would do nothing.
    uihelper::setStyleProperty({ui->hideButton, ui->hideButtonFrame}, "state", QStringLiteral("collapsed"));
    ui->detailsFrame->hide();
    ui->hideButton->setText(tr("Show details"));
    connect(ui->hideButton, &QPushButton::clicked, this, &OperatorWorktimeSettingsTab::toggleDetails);
}

void OperatorWorktimeSettingsTab::setUpGrid()
{
    QTableView* view = ui->tableView;
    // Comes before the settings below, so that they have the last word over what the helper sets.
    uihelper::initEntityTable(tableModel, view, {}, true);
    view->verticalHeader()->show();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Stretching shares out the width, but not below this minimum. Ten columns in a view 1000
    // pixels wide would get 100 each; they keep 200 instead and the grid scrolls sideways.
    view->horizontalHeader()->setMinimumSectionSize(200);
    // Levels belong to single cells, so cells are selected rather than rows, and the extended mode
    // lets one menu choice cover many of them.
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setShowGrid(true);
    connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this, &OperatorWorktimeSettingsTab::selectColumn);
    connect(view->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &OperatorWorktimeSettingsTab::selectDepartmentSubtree);
}

void OperatorWorktimeSettingsTab::setUpEditorComponent()
{
    registerEditorComponent(editorComponent);
    // Without full access to the operators page the bar is hidden but still exists, because other
    // methods keep calling it.
    if (!authContext->requirePrivilege(common::Privilege::of<common::IOperatorsPage>(),
                                       db::AdminPrivilegeAccessLevel::FullAccess))
        editorComponent->hide();
    // The right-click menu is available only between these two signals, which are also passed on
    // through the signal object.
    connect(editorComponent, &EditorComponent::editingStarted, this, [this] {
        editorComponent->setMessage(tr("Right click on a cell to edit the access levels"));
        ui->tableView->setContextMenuPolicy(Qt::CustomContextMenu);
        emit signalObject()->editingStarted();
    });
    connect(editorComponent, &EditorComponent::editingFinished, this, [this] {
        editorComponent->setMessage(QString());
        ui->tableView->setContextMenuPolicy(Qt::NoContextMenu);
        emit signalObject()->editingFinished();
    });
    // Describes a lock on the whole set of one entity type rather than on a single record.
    const auto whole = [](db::EntityType type) {
        return common::LockableResource{common::LockableResource::EntitySetKind, type, -1};
    };
    // Groups and their privileges are locked along with departments and operators: whether a cell
    // can be edited depends on the group's access, as the refusal in showContextMenu() tells.
    editorComponent->addLocks({{whole(db::EntityType::Department), common::ResourceLockType::Write},
                               {whole(db::EntityType::Administrator), common::ResourceLockType::Write},
                               {whole(db::EntityType::AdminGroup), common::ResourceLockType::Write},
                               {whole(db::EntityType::AdminPrivilege), common::ResourceLockType::Write}});
}

// Another operator's save of the grid itself (the administration) reloads too, so that an edit never starts from a
// stale grid. A reload while editing would throw the operator's edits away: it waits for the end of editing.
void OperatorWorktimeSettingsTab::followChanges()
{
    // The editing test is null-safe because the bar is made only in initUi(); until then the tab
    // counts as not being edited.
    lifecycle.reloadOnChange(*entitySignalService, [this] { revert(); })
        .setDelay(0)
        .setEditing([this] { return editorComponent && editorComponent->isEditRequested(); })
        .follow({db::EntityType::Administrator, db::EntityType::Department, db::EntityType::AdminPrivilege})
        .followRelation({db::RelationType::AdminGroupRelation, db::RelationType::DepartmentAdministratorsRelation})
        .followRelationReplaced(db::RelationType::AdminGroupRelation);
}

void OperatorWorktimeSettingsTab::enableEdit(bool enabled)
{
    // A call that arrives before the UI exists is dropped, not remembered for later.
    if (!isInitialized() || !editorComponent)
        return;
    editorComponent->enableEdit(enabled);
    editorComponent->setMessage(enabled ? QString() : tr("Only one tab can be edited at a time."));
}

void OperatorWorktimeSettingsTab::selectColumn(int column)
{
    auto* selection = ui->tableView->selectionModel();
    // Cleared first, so that the clicked column replaces the selection instead of adding to it.
    selection->clearSelection();
    for (int row = 0; row < tableModel->rowCount(); ++row)
        selection->select(tableModel->index(row, column), QItemSelectionModel::Select);
}

void OperatorWorktimeSettingsTab::selectDepartmentSubtree(int row)
{
    auto* selection = ui->tableView->selectionModel();
    // Happens before the lookup: when the row's department isn't found, the grid is left with
    // nothing selected.
    selection->clearSelection();
    const int id = tableModel->headerData(row, Qt::Vertical, OperatorWorktimeSettingsTableModel::IdRole).toInt();
    const auto top = entityManager->getById<db::Department>(id, common::EntityQueryMethod::Current);
    if (!top)
        return;
    // Walks the tree with a stack instead of recursion. With 2 and 3 under 1, and 4 under 3,
    // pending goes from [1] to [2, 3], then [2, 4], then [2], and the subtree ends as 1, 2, 3 and
    // 4. The set of visited departments also ends the walk if departments refer to each other in a
    // circle.
    QSet<std::shared_ptr<db::Department>> subtree;
    QList<std::shared_ptr<db::Department>> pending{top};
    while (!pending.isEmpty()) {
        const auto department = pending.takeLast();
        if (!department || subtree.contains(department))
            continue;
        subtree.insert(department);
        pending << department->getSubDepartments();
    }
    for (const auto& department : qAsConst(subtree)) {
        // A department without a row in the grid is skipped. Its sub-departments are still
        // selected, since the walk above followed the departments and not the rows.
        const int at = tableModel->rowOfDepartment(department);
        if (at < 0)
            continue;
        for (int column = 0; column < tableModel->columnCount(); ++column)
            selection->select(tableModel->index(at, column), QItemSelectionModel::Select);
    }
}

void OperatorWorktimeSettingsTab::showContextMenu(const QPoint& position)
{
    // The menu may live on the stack because exec() blocks: applyLevel() has run by the time the
    // menu is destroyed.
    QMenu menu(ui->tableView);
    connect(&menu, &QMenu::triggered, this, &OperatorWorktimeSettingsTab::applyLevel);
    const QModelIndexList selected = ui->tableView->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    // All or nothing: with five cells selected and one of them not editable, no level is offered
    // for the other four either.
    if (tableModel->canEditIndexes(selected)) {
        menu.addActions(accessLevelActions);
    } else {
        QAction* refusal = menu.addAction(
            tr("One or more selected cells can not be edited, because the access group of the opertor has either "
               "full or no access to the worktime reports menu, which can not be overwritten."));
        // A negative value is no level; applyLevel() returns on it before converting to the enum.
        refusal->setData(-1);
        refusal->setEnabled(false);
    }
    // The position is relative to the viewport, not to the view with its headers, so it is mapped
    // from there.
    if (editorComponent->isEditEnabled())
        menu.exec(ui->tableView->viewport()->mapToGlobal(position));
}

void OperatorWorktimeSettingsTab::applyLevel(QAction* action)
{
    // Checked again because events are still handled while the menu is open, so editing may have
    // ended since it was shown.
    if (!action || !editorComponent->isEditEnabled() || !editorComponent->isEditorOpen())
        return;
    const int value = action->data().toInt();
    if (value < 0)
        return;
    const auto level = db::intToDepartmentAdministratorsRelationAccessLevel(value);
    // selectedIndexes() returns a list of its own, so changes to the model during the loop don't
    // disturb the iteration.
    for (const QModelIndex& index : ui->tableView->selectionModel()->selectedIndexes())
        tableModel->setAccessLevel(index, level);
    // Reported once for the whole selection, not per cell.
    notifyChanged();
}

void OperatorWorktimeSettingsTab::toggleDetails()
{
    const QString state = ui->hideButton->property("state").toString();
    if (state == QLatin1String("collapsed")) {
        uihelper::setStyleProperty({ui->hideButton, ui->hideButtonFrame}, "state", QStringLiteral("expanded"));
        ui->hideButton->setText(tr("Hide details"));
        ui->detailsFrame->show();
    } else if (state == QLatin1String("expanded")) {
        uihelper::setStyleProperty({ui->hideButton, ui->hideButtonFrame}, "state", QStringLiteral("collapsed"));
        ui->hideButton->setText(tr("Show details"));
        ui->detailsFrame->hide();
    }
}

void OperatorWorktimeSettingsTab::setUpDetails()
{
    // Two fixed columns, then one for each worktime page: with three pages the table has five.
    QList<core::EntityModelColumn*> columns{
        new core::EntityFieldColumn(tr("Operator"), db::Administrator::FullName, Field::StringDisplay(), this),
        new core::EntityFieldColumn(tr("Group"), db::AdminGroup::Name,
                                    Field::CustomDisplay([](std::shared_ptr<db::Entity> entity, int role) -> QVariant {
                                        // An empty variant for the other roles leaves font, colour
                                        // and alignment to the view's defaults.
                                        if (role != Qt::DisplayRole)
                                            return {};
                                        const auto group = groupOf(entity);
                                        return group ? common::Localizer::localize(group->getName(),
                                                                                   QStringLiteral("OperatorGroups"))
                                                     : tr("None");
                                    }),
                                    this)};
    for (const WorktimePage& page : worktimePages()) {
        // The column keeps the display function after the loop has ended, so the function captures
        // its own copy of the privilege.
        const common::Privilege privilege = page.privilege;
        columns << new core::EntityFieldColumn(
            pageTitle(page), db::Administrator::Username,
            Field::CustomDisplay([privilege](std::shared_ptr<db::Entity> entity, int role) -> QVariant {
                if (role != Qt::DisplayRole)
                    return {};
                const auto group = groupOf(entity);
                // An operator without a group is shown with full access, just like one whose group
                // has all privileges.
                if (!group || group->getHasAllPrivileges())
                    return core::translatedDescription(db::AdminPrivilegeAccessLevel::FullAccess);
                const auto record = group->getOnePrivilege(
                    Predicate(Predicate::Equal, db::AdminPrivilege::Privilege, privilege.getKey()));
                // A group without a record for the page has no access to it. Read access is the
                // level at which the grid decides per department, so the cell points there; a
                // missing record thus shows the text for no access, a read record "According to
                // the table".
                const auto level = record ? record->getAccessLevel() : db::AdminPrivilegeAccessLevel::NoAccess;
                if (level == db::AdminPrivilegeAccessLevel::ReadAccess)
                    return tr("According to the table");
                return core::translatedDescription(level);
            }),
            this);
    }
    detailsModel = new core::EntityModel(entityManager, columns, this);
    fillDetails();
    uihelper::initEntityTable(detailsModel, ui->detailsTableView, {}, true);
}

void OperatorWorktimeSettingsTab::fillDetails()
{
    // Cleared first, since this runs again after each reload and would otherwise add the operators
    // a second time.
    detailsModel->clearItems();
    detailsModel->addEntities(entityManager->getAll<db::Administrator>(common::EntityQueryMethod::Current));
}

} // namespace sarvik::client
