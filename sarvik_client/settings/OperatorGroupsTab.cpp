/*
 * Shows the operator groups beside a matrix of page privileges and a column of extra permissions,
 * and edits them through AdminPrivilege records in the entity manager. Loading fills the manager,
 * initUi builds the widgets from it, and a selection change sets currentGroup and rebinds the
 * matrix to that group's records. Edits go into those records, and persist collects the changes
 * and asks for a reload. The operator's own group, found by login name, decides what is locked, so
 * it must be known before a group is shown. Rows and categories are found again by their
 * translated names.
 */
#include "settings/OperatorGroupsTab.h"
#include "ui/ReloadOnChange.h"

#include "ClientLogging.h"
#include "ui_OperatorGroupsTab.h"

#include "settings/PrivilegeCategoryWidget.h"
#include "settings/PrivilegeWidget.h"
#include "settings/private/PrivilegeMatrixAccessible.h"

#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "models/EntityFieldAccessor.h"
#include "models/EntityModel.h"
#include "models/columns/EntityFieldColumn.h"
#include "delegates/LocalizedLineEditDelegate.h"
#include "session/IAuthContext.h"
#include "ui/MenuRegistry.h"
#include "validation/CustomValidationRule.h"
#include "validation/Validator.h"
#include "widgets/EditorComponent.h"
#include "widgets/InfoButton.h"
#include "widgets/SmartToolBar.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/IAboutPage.h"
#include "sarvik/common/ui/IDashboardPage.h"
#include "sarvik/common/ui/IHelpPage.h"
#include "sarvik/common/ui/IOperatorsPage.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/AdminGroupRelation.h"
#include "sarvik/db/AdminGroupsPrivilegesRelation.h"
#include "sarvik/db/AdminPrivilege.h"
#include "sarvik/db/Administrator.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QHeaderView>
#include <QListView>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace sarvik::client {

namespace {

using Level = db::AdminPrivilegeAccessLevel;
constexpr int RowHeight = 40;
const QString NewGroupName = QStringLiteral("New group");

// Always fully available to every group, so never offered in the matrix.
QStringList alwaysFullKeys()
{
    return {common::Privilege::of<common::IDashboardPage>().getKey(),
            common::Privilege::of<common::IHelpPage>().getKey(), common::Privilege::of<common::IAboutPage>().getKey(),
            QStringLiteral("IEducationalVideosPage")};
}

// Looks the text up in the MenuRegistry translation context and returns it unchanged when there is
// no translation. The result also serves as key of categoryWidgets and rowWidgets, so storing and
// looking up must both go through here.
QString menuText(const QString& text)
{
    return QCoreApplication::translate("MenuRegistry", text.toUtf8().constData());
}

common::Predicate nameIs(const QString& name)
{
    return common::Predicate(common::Predicate::Equal, db::AdminGroup::Name, name);
}

// The menu registry keeps its level names under plain integers; each is cast to the access level
// of the same value, and the name is translated on the way.
PrivilegeWidget::Descriptions descriptionsOf(const QHash<int, QString>& names)
{
    PrivilegeWidget::Descriptions descriptions;
    for (auto it = names.begin(); it != names.end(); ++it)
        descriptions.insert(Level(it.key()), menuText(it.value()));
    return descriptions;
}

} // namespace

OperatorGroupsTab::OperatorGroupsTab(std::shared_ptr<core::SessionServiceBundle> bundle,
                                     std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                     std::shared_ptr<common::ISettingsAPIService> settingsApi,
                                     std::shared_ptr<common::IEntitySignalService> entitySignals,
                                     common::ITabPageBase* tabPage)
    : TabBase(std::move(bundle), std::move(taskService), tabPage), ui(new Ui::OperatorGroupsTab),
      settingsApi(std::move(settingsApi)), entitySignals(std::move(entitySignals)), categories(matrixCategories())
{
    // The parameters share their names with the members and have already been moved from, so the
    // check has to go through this-> to see the stored pointers.
    Q_ASSERT(this->settingsApi && this->entitySignals);
    // Memberships, groups and their records: any of them changes what the tab may show and offer. While the
    // editor bar is open the reload waits for its end.
    lifecycle.reloadOnChange(*this->entitySignals, [this] { revert(); })
        .setDelay(0)
        .follow({db::EntityType::AdminGroup, db::EntityType::AdminPrivilege})
        .followRelation({db::RelationType::AdminGroupRelation, db::RelationType::AdminGroupsPrivilegesRelation});
}

OperatorGroupsTab::~OperatorGroupsTab()
{
    delete ui;
}

// Turns the registered menus into the matrix layout once, at construction. The order of the
// registry becomes the order of the rows, and buildMatrix, newGroup, holdsMore and showGroup all
// walk this same list.
QList<OperatorGroupsTab::MatrixCategory> OperatorGroupsTab::matrixCategories()
{
    const QStringList hidden = alwaysFullKeys();
    QList<MatrixCategory> found;
    for (const std::type_index& menu : core::MenuRegistry::getPrivilegeMenus()) {
        MatrixCategory category{core::MenuRegistry::getMainMenuData(menu).name, {}};
        for (const std::type_index& page : core::MenuRegistry::getSubMenus(menu)) {
            const core::SubmenuData data = core::MenuRegistry::getSubMenuData(page);
            if (!hidden.contains(data.privilege.getKey()))
                category.pages << MatrixPage{data.name, data.privilege.getKey(), data.accessLevelNames};
        }
        // A menu whose pages are all hidden would leave a heading with nothing to unfold, so it
        // gets no category.
        if (!category.pages.isEmpty())
            found << category;
    }
    return found;
}

QString OperatorGroupsTab::getName() const
{
    return tr("Operator groups");
}

QLabel* OperatorGroupsTab::getValidationLabel()
{
    return ui->validationErrors;
}

void OperatorGroupsTab::enableEdit(bool enabled)
{
    // Remembered because the call may come before initUi has made the editor bar; initUi then
    // applies the stored value itself.
    editAllowed = enabled;
    if (!editorComponent)
        return;
    editorComponent->enableEdit(enabled);
    editorComponent->setMessage(enabled ? QString() : tr("Only one tab can be edited at a time."));
}

bool OperatorGroupsTab::hasFullAccess() const
{
    return authContext->requirePrivilege(common::Privilege::of<common::IOperatorsPage>(), Level::FullAccess);
}

// Only fills the entity manager and touches no widget. The group list and the own group are taken
// from the manager later, in initUi.
TabBase::TaskPtr OperatorGroupsTab::loadData()
{
    const auto task = settingsApi->getDataForManageOperatorGroupsDialog(authContext->getCallerContext());
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { entityManager->loadData(data); });
    return lifecycle.reloads()->listenThenRead(task);
}

TabBase::TaskPtr OperatorGroupsTab::reloadData()
{
    // The id is kept rather than the pointer, because the manager is cleared and the group has to
    // be fetched again from the new data. 0 stands for no group.
    const int keep = currentGroup ? currentGroup->getId() : 0;
    const auto task = settingsApi->getDataForManageOperatorGroupsDialog(authContext->getCallerContext());
    task->onFinished(this, [this, keep](std::shared_ptr<common::DataSet> data) {
        entityManager->clear();
        entityManager->loadData(data);
        // Without a model the widgets are not built yet and the loaded data is enough. Otherwise
        // the order matters: the list is refilled first so the group's row can be found, and the
        // own group is looked up before selecting, because showing a group compares it with the
        // own one.
        if (groupModel) {
            refillGroups();
            findOwnGroup();
            currentGroup = keep ? entityManager->getById<db::AdminGroup>(keep, Current) : nullptr;
            selectGroup(currentGroup);
        }
    });
    // Also when the tabbed page reloads its tabs.
    lifecycle.reloads()->running(task);
    return task;
}

// Adds the changed groups, their privilege records and the relations that tie the two together. A
// record made by recordOf needs all three: without its relation the saved privilege would belong
// to no group.
TabBase::TaskPtr OperatorGroupsTab::persist()
{
    auto changes = entityManager->getDataSetForPersist();
    entityManager->addEntityChangesToDataSet<db::AdminGroup>(changes);
    entityManager->addEntityChangesToDataSet<db::AdminPrivilege>(changes);
    entityManager->addRelationChangesToDataSet<db::AdminGroupsPrivilegesRelation>(changes);
    qCDebug(lcSarvikClient).noquote() << "\n\n" << *changes << "\n\n";
    const auto task = settingsApi->saveDataForManageOperatorGroupsDialog(changes, authContext->getCallerContext());
    // One reload at a time, also with the notice of this save.
    task->onFinished(this, [this](TaskPtr) { lifecycle.reloads()->request(); });
    return task;
}

void OperatorGroupsTab::initUi()
{
    auto* nameColumn =
        new core::EntityFieldColumn(tr("Name"), db::AdminGroup::Name, core::AbstractFieldColumn::StringDisplay(), this);
    groupModel = new core::EntityModel(entityManager, QList<core::EntityModelColumn*>{nameColumn}, this);
    // Works before setupUi because it touches the model alone and none of the form's widgets.
    refillGroups();
    ui->setupUi(this);
    uihelper::setStyleProperty(ui->levelLabel, "dialog-header", QStringLiteral("h1"), false);
    findOwnGroup();

    ui->levelLabel->setProperty("type", QStringLiteral("dialogtitle"));
    uihelper::setStyleProperty(ui->privilegesLabel, "dialog-header", QStringLiteral("h1"), false);
    ui->extraPermissionsLabel->setProperty("type", QStringLiteral("dialogtitle"));
    ui->extraPermissionsLabel->setProperty("dialog-header", QStringLiteral("h1"));
    for (QLabel* head : {ui->noAccessLabel, ui->readAccessLabel, ui->fullAccessLabel})
        head->setProperty("type", QStringLiteral("h3"));
    ui->groupsMenu->setProperty("toolbar", QStringLiteral("grey"));
    ui->tableWidget->setStyleSheet(QStringLiteral(
        "QTableView{   selection-background-color: white;   border: 1px solid #EDEDED;   gridline-color: #EDEDED;}"));
    for (QWidget* widget :
         {static_cast<QWidget*>(ui->tableWidget), static_cast<QWidget*>(ui->privilegesContainer),
          static_cast<QWidget*>(ui->validationErrors), static_cast<QWidget*>(ui->extraPrivilegesFrame),
          static_cast<QWidget*>(ui->extraPermissionsLabel)})
        widget->hide();
    ui->warningBox->show();
    ui->tableWidget->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    buildMatrix();

    // The model lets each name be edited; whether a double click opens the editor is decided by
    // the view's edit triggers, which onEditingStarted and onEditingFinished switch.
    groupModel->setEntityTypeEditable<db::AdminGroup>(db::AdminGroup::Name, true,
                                                      [](const QModelIndex&, const QVariant&) { return true; });
    ui->groups->setModel(groupModel);
    ui->groups->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->groups->setItemDelegate(new core::LocalizedLineEditDelegate(QStringLiteral("OperatorGroups"), this));
    initToolBar();
    addValidationRules();
    // Connected after setModel, since that call gives the view a new selection model, and before
    // selectGroup below, so that the first selection already fills the matrix. The toolbar is
    // updated last because its conditions read the currentGroup that onSelectionChanged has just
    // set.
    connect(ui->groups->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected) {
                onSelectionChanged(selected);
                toolBar->updateToolBar();
            });
    connect(ui->tableWidget, &QTableWidget::cellClicked, this, &OperatorGroupsTab::onCellClicked);
    selectGroup(nullptr);

    // Made after the toolbar and the first selection, both of which already ask whether the editor
    // is open. That is why editReason, the toolbar condition and showGroup test the pointer for
    // null first.
    editorComponent = new EditorComponent(this, true, false);
    editorComponent->setObjectName(QStringLiteral("editorComponent"));
    ui->verticalLayout_5->insertWidget(0, editorComponent);
    registerEditorComponent(editorComponent);
    // Editing takes write locks on both entity sets, groups and privilege records, since a single
    // save can change either of them.
    editorComponent->addLocks(
        {{{common::LockableResource::EntitySetKind, db::EntityType::AdminGroup, -1}, common::ResourceLockType::Write},
         {{common::LockableResource::EntitySetKind, db::EntityType::AdminPrivilege, -1},
          common::ResourceLockType::Write}});
    // Without full access to the operators page the editor bar stays hidden, so the groups can be
    // looked at but no editing is started from it.
    if (!hasFullAccess())
        editorComponent->hide();
    enableEdit(editAllowed);
    connect(editorComponent, &EditorComponent::editingStarted, this, &OperatorGroupsTab::onEditingStarted);
    connect(editorComponent, &EditorComponent::editingFinished, this, &OperatorGroupsTab::onEditingFinished);

    ui->horizontalLayout_3->addWidget(new InfoButton(
        tr("If an operator has restricted access, the operator can still see the data on the pages, but cannot edit "
           "them."),
        ui->restrictedInfoFrame));
}

// Lists the groups that do not have the all-privileges flag. Flagged groups stay in the entity
// manager, where the own group can be one of them and where their names still count in the
// uniqueness rule.
void OperatorGroupsTab::refillGroups()
{
    groupModel->clearItems(QModelIndex());
    groupModel->addEntities(entityManager->getMany<db::AdminGroup>(
        common::Predicate(common::Predicate::Equal, db::AdminGroup::HasAllPrivileges, false), Current));
}

// Finds the logged-in operator by user name and keeps the group of that record. With no such
// record or no group, ownGroup is null and ownLevel answers NoAccess for every key.
void OperatorGroupsTab::findOwnGroup()
{
    const auto own = std::static_pointer_cast<db::Administrator>(entityManager->getOne(
        db::EntityType::Administrator,
        common::Predicate(common::Predicate::Equal, db::Administrator::Username, authContext->getLoggedInAdminName()),
        Current));
    ownGroup = own ? own->getOneAdminGroup(common::ConstantPredicate::All) : nullptr;
}

// Builds the rows once; showing another group later only rebinds the existing widgets. Each
// category takes one heading row followed directly by its page rows, and onCellClicked relies on
// that order to find the pages of a heading.
void OperatorGroupsTab::buildMatrix()
{
    QTableWidget* table = ui->tableWidget;
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setFocusPolicy(Qt::NoFocus);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    table->setColumnCount(1);
    int rows = 0;
    // One row per page plus one per heading: two categories with 3 and 2 pages give 4 + 3 = 7
    // rows.
    for (const MatrixCategory& category : categories)
        rows += category.pages.size() + 1;
    table->setRowCount(rows);
    int row = 0;
    for (const MatrixCategory& category : categories) {
        auto* head = new PrivilegeCategoryWidget(this);
        head->setName(menuText(category.name));
        // The heading starts collapsed and its page rows start hidden. The two must agree, because
        // a click derives the new visibility from the heading's state.
        head->setCollapsed(true);
        categoryWidgets.insert(menuText(category.name), head);
        table->setRowHeight(row, RowHeight);
        table->setCellWidget(row++, 0, head);
        for (const MatrixPage& page : category.pages) {
            auto* line = new PrivilegeWidget(this);
            rowWidgets.insert(menuText(page.name), line);
            table->setRowHeight(row, RowHeight);
            table->setCellWidget(row, 0, line);
            table->setRowHidden(row++, true);
            head->addPrivilegeWidget(line);
        }
    }
}

void OperatorGroupsTab::initToolBar()
{
    toolBar = SmartToolBar::SmartToolBarFactory(ui->groupsMenu);
    // A returned text is the reason against the action, and nullopt means there is none. Creating
    // a group needs just an open editor, while renaming and deleting also depend on the selected
    // group and use editReason.
    const auto notEditing = [this]() -> std::optional<QString> {
        if (!editorComponent || !editorComponent->isEditorOpen())
            return tr("Not editing");
        return std::nullopt;
    };
    toolBar->addToolButton(
        uihelper::Add2, tr("new"), [this] { newGroup(); }, notEditing);
    toolBar->addToolButton(
        uihelper::Rename, tr("rename"), [this] { renameGroup(); }, [this] { return editReason(); });
    toolBar->addToolButton(
        uihelper::Delete, tr("delete"), [this] { deleteGroup(); }, [this] { return editReason(); });
    toolBar->updateToolBar();
}

// Checks from the general to the particular and returns the first reason that applies, or nullopt
// when the group may be renamed or deleted. The selection is tested before currentGroup is judged,
// because currentGroup keeps its last value when the selection is cleared.
std::optional<QString> OperatorGroupsTab::editReason()
{
    if (!editorComponent || !editorComponent->isEditorOpen())
        return tr("Not editing");
    if (!ui->groups->selectionModel() || !ui->groups->selectionModel()->hasSelection())
        return tr("No group selected");
    if (isOwnGroup(currentGroup))
        return tr("Own group cannot be edited");
    if (holdsMore(currentGroup))
        return tr("Selected group has higher privileges");
    return std::nullopt;
}

void OperatorGroupsTab::addValidationRules()
{
    // Each group counts itself once, so a count above 1 means that another group has the same
    // name. All groups in the manager are compared, including those with all privileges that the
    // list does not show.
    const auto unique = [this] {
        const auto groups = entityManager->getAll<db::AdminGroup>(Current);
        return std::none_of(groups.begin(), groups.end(), [this](const auto& group) {
            return entityManager->getCount(db::EntityType::AdminGroup, nameIs(group->getName()), Current) > 1;
        });
    };
    getValidator()->addValidationRule(std::make_shared<CustomValidationRule>(
        ui->groups, CustomValidationRule::Check(unique), tr("Operator group names must be unique"), false, 0));
    getValidator()->addValidationRule(std::make_shared<CustomValidationRule>(
        ui->groups, CustomValidationRule::Check([this] { return groupNamesLongEnough(); }),
        tr("Operator group names must be at least 3 character long"), false, 0));
}

// A two-character name such as "ab" fails and "abc" passes. As with the uniqueness rule, one short
// name anywhere among the groups makes the whole check fail, not just one in the selected row.
bool OperatorGroupsTab::groupNamesLongEnough() const
{
    const auto groups = entityManager->getAll<db::AdminGroup>(Current);
    return std::all_of(groups.begin(), groups.end(), [](const auto& group) { return group->getName().size() >= 3; });
}

bool OperatorGroupsTab::isOwnGroup(const std::shared_ptr<db::AdminGroup>& group) const
{
    return group && ownGroup && group->getId() == ownGroup->getId();
}

// The level the operator's own group holds for a key. The all-privileges flag wins without a look
// at the records, and a key without a record counts as NoAccess.
Level OperatorGroupsTab::ownLevel(const QString& key) const
{
    if (!ownGroup)
        return Level::NoAccess;
    if (ownGroup->getHasAllPrivileges())
        return Level::FullAccess;
    for (const auto& record : ownGroup->getPrivileges(Current)) {
        if (record->getPrivilege() == key)
            return record->getAccessLevel();
    }
    return Level::NoAccess;
}

// True when the group has a right the operator lacks, which locks it against editing. The first
// pass asks the session about each record of the group, including keys that are not in the matrix;
// the second compares the matrix pages with the own group's records. Equal levels do not count as
// more: FullAccess against an own NoAccess gives true, FullAccess against FullAccess does not.
bool OperatorGroupsTab::holdsMore(const std::shared_ptr<db::AdminGroup>& group)
{
    if (!group)
        return false;
    for (const auto& record : group->getPrivileges(Current)) {
        if (!authContext->requirePrivilege(common::Privilege::fromKey(record->getPrivilege()),
                                           record->getAccessLevel()))
            return true;
    }
    for (const MatrixCategory& category : categories) {
        for (const MatrixPage& page : category.pages) {
            const auto record = findRecord(group, page.key);
            if (record && int(ownLevel(page.key)) < int(record->getAccessLevel()))
                return true;
        }
    }
    return false;
}

std::shared_ptr<db::AdminPrivilege> OperatorGroupsTab::findRecord(const std::shared_ptr<db::AdminGroup>& group,
                                                                  const QString& key) const
{
    for (const auto& record : group->getPrivileges(Current)) {
        if (record->getPrivilege() == key)
            return record;
    }
    return nullptr;
}

// Returns the group's record for the key and creates it at NoAccess when there is none, so a
// caller can set a level at once. Creating it adds an entity and a relation to the manager, which
// a later persist picks up; use findRecord where merely looking must change nothing.
std::shared_ptr<db::AdminPrivilege> OperatorGroupsTab::recordOf(const std::shared_ptr<db::AdminGroup>& group,
                                                                const QString& key)
{
    if (auto found = findRecord(group, key))
        return found;
    auto record = std::static_pointer_cast<db::AdminPrivilege>(entityManager->create(db::EntityType::AdminPrivilege));
    record->setPrivilege(key);
    record->setAccessLevel(Level::NoAccess);
    record->setAdminGroup(group, std::make_shared<db::AdminGroupsPrivilegesRelation>());
    return record;
}

// A group the operator may not edit is only shown: a record it lacks is shown at no access without being made, so
// that a save never carries changes to it.
std::shared_ptr<db::AdminPrivilege> OperatorGroupsTab::shownRecord(const std::shared_ptr<db::AdminGroup>& group,
                                                                   const QString& key, bool locked)
{
    if (!locked)
        return recordOf(group, key);
    if (auto found = findRecord(group, key))
        return found;
    // Made directly and not through the entity manager, and tied to no group, so it lives only as
    // long as the widgets showing it hold on to it.
    auto shown = std::make_shared<db::AdminPrivilege>();
    shown->setPrivilege(key);
    shown->setAccessLevel(Level::NoAccess);
    return shown;
}

std::shared_ptr<db::AdminGroup> OperatorGroupsTab::selectedGroup() const
{
    const auto rows =
        ui->groups->selectionModel() ? ui->groups->selectionModel()->selectedIndexes() : QModelIndexList();
    return rows.isEmpty() ? nullptr : std::static_pointer_cast<db::AdminGroup>(groupModel->getEntity(rows.first()));
}

// The group's row, or the first row when the group is not listed.
void OperatorGroupsTab::selectGroup(const std::shared_ptr<db::AdminGroup>& group)
{
    // An unknown or null group gives an invalid index and falls back to row 0. If that is invalid
    // too, the list is empty and the hint box replaces the matrix.
    QModelIndex index = group ? groupModel->indexOfEntity(group, QModelIndex()) : QModelIndex();
    if (!index.isValid())
        index = groupModel->index(0, 0);
    if (!index.isValid()) {
        ui->groups->clearSelection();
        showNoGroup();
        return;
    }
    // Selecting is what shows the group: the signal leads to onSelectionChanged, which sets
    // currentGroup and calls showGroup.
    ui->groups->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    ui->groups->setCurrentIndex(index);
}

void OperatorGroupsTab::onSelectionChanged(const QItemSelection& selected)
{
    // Qt passes only the newly selected items here, so an empty list means that a selection was
    // taken away without a new one.
    if (selected.indexes().isEmpty()) {
        showNoGroup();
        ui->extraPrivilegesFrame->hide();
        ui->extraPermissionsLabel->hide();
        return;
    }
    currentGroup = std::static_pointer_cast<db::AdminGroup>(groupModel->getEntity(selected.indexes().first()));
    if (!currentGroup) {
        showNoGroup();
        return;
    }
    qCDebug(lcSarvikClient) << "SELECTED group:" << currentGroup->getName();
    showGroup();
}

void OperatorGroupsTab::showNoGroup()
{
    ui->warningBox->show();
    ui->tableWidget->hide();
    ui->privilegesContainer->hide();
}

void OperatorGroupsTab::showGroup()
{
    uihelper::clearLayout(ui->extraPrivilegesFrame->layout());
    // Emptied together with the layout, so that the linked remote opening boxes are never looked
    // up among those of the group shown before.
    extraChecks.clear();
    for (QWidget* widget :
         {static_cast<QWidget*>(ui->tableWidget), static_cast<QWidget*>(ui->privilegesContainer),
          static_cast<QWidget*>(ui->extraPrivilegesFrame), static_cast<QWidget*>(ui->extraPermissionsLabel)})
        widget->show();
    ui->warningBox->hide();
    const bool own = isOwnGroup(currentGroup);
    const bool higher = holdsMore(currentGroup);
    const bool locked = own || higher;
    // The keys left out of the matrix are raised to full access here, since no row exists to set
    // them. A locked group is skipped because recordOf and setAccessLevel would change its data.
    if (!locked) {
        for (const QString& key : alwaysFullKeys())
            recordOf(currentGroup, key)->setAccessLevel(Level::FullAccess);
    }
    addExtraPermissions(locked);
    for (const MatrixCategory& category : categories) {
        PrivilegeCategoryWidget* head = categoryWidgets.value(menuText(category.name));
        if (!head)
            continue;
        // Resets the heading before its pages are read, as the loop below can only raise the
        // level. Without this the maximum of the group shown before would remain.
        head->setMaxAccessLevel(Level::NoAccess, !own);
        for (const MatrixPage& page : category.pages) {
            const auto record = shownRecord(currentGroup, page.key, locked);
            // The highest level on offer is the one the operator holds. If the record is already
            // above it, the limit is lifted to the record's level so that the true value can be
            // shown, and the row becomes read-only. With own NoAccess and a record at FullAccess,
            // highest becomes FullAccess and editable is false.
            Level highest = ownLevel(page.key);
            const bool above = int(highest) < int(record->getAccessLevel());
            if (above)
                highest = record->getAccessLevel();
            const bool editable = !(own || above || higher);
            if (PrivilegeWidget* line = rowWidgets.value(menuText(page.name)))
                line->setPrivilege(menuText(page.name), record, highest, editable, descriptionsOf(page.levelNames));
            // The heading ends up with the highest limit among its pages: limits of NoAccess and
            // FullAccess give FullAccess. The editable flag is taken from the page that raised it.
            if (int(head->maxAccessLevel()) < int(highest))
                head->setMaxAccessLevel(highest, editable);
            head->updateRadioButton();
        }
    }
    // Applied on each showing, so that a group selected outside editing stays disabled whatever
    // its rows allow.
    setMatrixEnabled(editorComponent && editorComponent->isEditorOpen());
}

void OperatorGroupsTab::addExtraPermissions(bool locked)
{
    for (const common::SpecialPrivilege& permission : common::SpecialPrivilege::getAllSpecialPrivileges()) {
        const QString key = common::toString(permission);
        const auto record = shownRecord(currentGroup, key, locked);
        // An extra permission is either granted or not, so any level below FullAccess shows as an
        // empty box.
        const bool granted = record->getAccessLevel() == Level::FullAccess;
        auto* box = new QCheckBox(common::getDescription(permission), this);
        box->setObjectName(permission.toString());
        // Set before toggled is connected; otherwise merely showing a granted permission would run
        // the handler and write to the record.
        box->setChecked(granted);
        // In an unlocked group a box can be used if the own group holds the permission in full or
        // the box is already ticked. Nobody can therefore grant here what their own group lacks.
        box->setEnabled(!((ownLevel(key) != Level::FullAccess && !granted) || locked));
        ui->extraPrivilegesFrame->layout()->addWidget(box);
        extraChecks.insert(permission.toString(), box);
        connect(box, &QCheckBox::toggled, this,
                [this, key = permission.toString()](bool checked) { onExtraPermissionToggled(key, checked); });
    }
}

// The protected remote opening never stands without the plain one.
void OperatorGroupsTab::onExtraPermissionToggled(const QString& key, bool checked)
{
    if (!currentGroup)
        return;
    // The boxes are keyed by permission.toString() and the records by common::toString(), so the
    // key is turned back into a permission to get from one to the other.
    const common::SpecialPrivilege permission(key);
    recordOf(currentGroup, common::toString(permission))->setAccessLevel(checked ? Level::FullAccess : Level::NoAccess);
    const QString plain = common::SpecialPrivilege::RemoteOpen.toString();
    const QString protectedKey = common::SpecialPrivilege::RemoteOpenProtected.toString();
    // Setting the other box emits toggled and enters this handler again, which writes that box's
    // record too. It ends there: ticking the protected one ticks the plain one, and a ticked plain
    // box matches neither condition. Clearing the plain one clears the protected one in the same
    // way.
    if (key == protectedKey && checked && extraChecks.value(plain))
        extraChecks.value(plain)->setChecked(true);
    if (key == plain && !checked && extraChecks.value(protectedKey))
        extraChecks.value(protectedKey)->setChecked(false);
}

void OperatorGroupsTab::onCellClicked(int row, int column)
{
    QTableWidget* table = ui->tableWidget;
    qCDebug(lcSarvikClient) << "Rows: " << table->rowCount() << " Columns: " << table->columnCount();
    if (row < 0 || row >= table->rowCount() || column < 0 || column >= table->columnCount())
        return;
    auto* head = qobject_cast<PrivilegeCategoryWidget*>(table->cellWidget(row, column));
    if (!head)
        return;
    // Walks down from the heading until a row without a PrivilegeWidget, which is the next heading
    // or the end of the table. The state is read before it is flipped: a collapsed heading passes
    // false to setRowHidden, so its pages appear, and is then marked as open.
    for (int next = row + 1; next < table->rowCount() && qobject_cast<PrivilegeWidget*>(table->cellWidget(next, 0));
         ++next)
        table->setRowHidden(next, !head->isCollapsed());
    head->setCollapsed(!head->isCollapsed());
}

void OperatorGroupsTab::setMatrixEnabled(bool enabled)
{
    for (PrivilegeCategoryWidget* head : categoryWidgets)
        head->setEnabled(enabled);
    for (PrivilegeWidget* line : rowWidgets)
        line->setEnabled(enabled);
    ui->extraPrivilegesFrame->setEnabled(enabled);
}

void OperatorGroupsTab::onEditingStarted()
{
    setMatrixEnabled(true);
    toolBar->updateToolBar();
    // Double-click renaming is switched on for the time of editing only, and onEditingFinished
    // takes it away again.
    if (hasFullAccess())
        ui->groups->setEditTriggers(QAbstractItemView::DoubleClicked);
    emit signalObject()->editingStarted();
}

void OperatorGroupsTab::onEditingFinished()
{
    setMatrixEnabled(false);
    toolBar->updateToolBar();
    ui->groups->setEditTriggers(QAbstractItemView::NoEditTriggers);
    emit signalObject()->editingFinished();
}

void OperatorGroupsTab::newGroup()
{
    QString name = NewGroupName;
    // Tries the plain name first and then counts up. With "New group" and "New group 1" present, n
    // = 1 and n = 2 are used and the result is "New group 2".
    for (int n = 1; entityManager->getCount(db::EntityType::AdminGroup, nameIs(name), Current) > 0; ++n)
        name = NewGroupName + QLatin1Char(' ') + QString::number(n);
    auto group = std::static_pointer_cast<db::AdminGroup>(entityManager->create(db::EntityType::AdminGroup));
    group->setName(name);
    group->setIsBuiltIn(false);
    qCDebug(lcSarvikClient) << "create privilege list";
    // Gives the new group a NoAccess record for each page before it enters the list, so the matrix
    // finds a complete set when the selection below shows it.
    for (const MatrixCategory& category : categories) {
        for (const MatrixPage& page : category.pages)
            recordOf(group, page.key);
    }
    const QModelIndex index = groupModel->addEntity(group, QModelIndex());
    ui->groups->clearSelection();
    ui->groups->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    ui->groups->setCurrentIndex(index);
    // The name editor opens once control is back in the event loop, after the selection has been
    // handled. The persistent index follows the row if the model changes in between and turns
    // invalid if the row is removed, in which case nothing is opened.
    QTimer::singleShot(0, this, [this, index = QPersistentModelIndex(index)] {
        if (index.isValid())
            ui->groups->edit(index);
    });
}

void OperatorGroupsTab::renameGroup()
{
    const auto rows = ui->groups->selectionModel()->selectedIndexes();
    if (!rows.isEmpty())
        ui->groups->edit(rows.first());
}

void OperatorGroupsTab::deleteGroup()
{
    const auto group = selectedGroup();
    if (!group)
        return;
    // A group that still has operators is refused before any question is asked, since deleting it
    // would leave them without their group.
    if (!group->getAdministrators(Current).isEmpty()) {
        ModalMessageBox::exec({QMessageBox::Information, this, tr("Group deletion failed"),
                               tr("Group could not be removed because it have associated to at least one operator."),
                               QMessageBox::Ok, QMessageBox::Ok});
        return;
    }
    if (ModalMessageBox::exec({QMessageBox::Warning, this, tr("Delete group?"),
                               tr("Are you sure you want to delete this group?"), QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No})
        == QMessageBox::No)
        return;
    // The row goes first, while the group is still a live entity the model can look up. The
    // removal from the entity manager is a pending change until persist sends it.
    groupModel->removeEntity(group, QModelIndex());
    group->remove();
}

} // namespace sarvik::client
