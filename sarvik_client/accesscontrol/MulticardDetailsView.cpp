/*
 * Shows and edits the multicard rules of one reader or zone. setMaster picks the location, creates
 * a configuration if it has none, and updateView rebuilds the tree and the ticks from its rules.
 * Edits go straight into the entity manager: ticking an exception or mandatory user rewrites the
 * rules of that kind, and group rules pass through a dialog. The editor component drives start,
 * finish, save and revert, while the last two reach the owner as signals. The updating flag keeps
 * ticks set by updateView from being taken for edits.
 */
#include "accesscontrol/MulticardDetailsView.h"

#include "ui_MulticardDetailsView.h"

#include "entitymanager/EntityManager.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "models/CheckableEntityModel.h"
#include "selectors/EntitySelector.h"
#include "session/IAuthContext.h"
#include "ui/UIFactory.h"
#include "widgets/EditorComponent.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IMultiCardPage.h"
#include "sarvik/common/ui/IMulticardGroupsDialog.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/MulticardConfig.h"
#include "sarvik/db/MulticardRuleAbstract.h"
#include "sarvik/db/MulticardRuleExceptionGroup.h"
#include "sarvik/db/MulticardRuleExceptionUser.h"
#include "sarvik/db/MulticardRuleGroupMinimum.h"
#include "sarvik/db/MulticardRuleMandatoryUser.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/User.h"

#include <QHeaderView>
#include <QPixmap>
#include <QTimer>
#include <QTreeView>

#include <tuple>

namespace sarvik::client {

namespace {

constexpr int AddId = 1;
constexpr int EditId = 4;
constexpr int DeleteId = 7;

// Filter used for both user lists, so guests are offered neither as exceptions nor as mandatory
// users.
common::Predicate notGuest()
{
    return common::Predicate(common::Predicate::Equal, db::User::IsGuest, false);
}

bool isRuleOf(const std::shared_ptr<db::MulticardRuleAbstract>& rule, db::EntityType type)
{
    return rule && rule->getType() == type;
}

} // namespace

MulticardDetailsView::MulticardDetailsView(std::shared_ptr<core::IAuthContext> authContext,
                                           std::shared_ptr<EntityManager> entityManager,
                                           std::shared_ptr<EntityManager> referenceEntityManager, bool editable,
                                           QWidget* parent)
    : DetailViewBase(Global, editable, parent), ui(new Ui::MulticardDetailsView()), authContext(std::move(authContext)),
      entityManager(std::move(entityManager)), referenceEntityManager(std::move(referenceEntityManager))
{
    // The parameters of the same names were moved from in the initialiser list, so this-> is
    // needed to test the members. The reference manager is not required here.
    Q_ASSERT(this->authContext && this->entityManager);
    setScope(Global);
    initTreeModel();
    // Both models have to exist before populateModels fills them and before initDetailUi hands
    // them to the selectors.
    exceptionsModel = new core::CheckableEntityModel(this->entityManager, this);
    mandatoryModel = new core::CheckableEntityModel(this->entityManager, this);
    populateModels();
    initDetailUi();
}

MulticardDetailsView::~MulticardDetailsView()
{
    delete ui;
}

EditorComponent* MulticardDetailsView::getEditorComponent()
{
    return editorComponent;
}

QWidget* MulticardDetailsView::getToolbarWrapper()
{
    return ui->toolbarWrapper;
}

void MulticardDetailsView::initTreeModel()
{
    // updateView calls this again for each rebuild. The guard keeps the first model, because the
    // tree view and its selection connections are tied to it.
    if (!treeModel)
        treeModel = new core::EntityModel(entityManager, this);
    treeModel->setLargeRows(true);
}

// Fills the two choice lists from the manager's current entities. Exceptions get the access groups
// plus the users who belong to no group; mandatory gets every user who is not a guest. A user in
// one group is therefore offered as mandatory but not as an exception, since the group can be
// ticked instead.
void MulticardDetailsView::populateModels()
{
    exceptionsModel->clearChecked();
    exceptionsModel->clearItems();
    QList<std::shared_ptr<db::Entity>> offered;
    for (const auto& group : entityManager->getAll<db::AccessGroup>(Current))
        offered << group;
    for (const auto& user : entityManager->getMany<db::User>(notGuest(), Current)) {
        if (user->getAccessGroupCount() == 0)
            offered << user;
    }
    exceptionsModel->addEntities(offered);
    mandatoryModel->clearChecked();
    mandatoryModel->clearItems();
    mandatoryModel->addEntities(entityManager->getMany<db::User>(notGuest(), Current));
}

void MulticardDetailsView::initDetailUi()
{
    // Creates the widgets that the rest of this method reaches through ui, so it has to come
    // first.
    ui->setupUi(this);
    // Built here: the bar takes its flags in its constructor.
    editorComponent = new EditorComponent(this, true, false);
    editorComponent->setObjectName(QStringLiteral("editorComponent"));
    ui->editorLayout->addWidget(editorComponent);
    // Without edit rights the component is hidden but still exists, so the other methods can use
    // it without a null check.
    if (!editable)
        editorComponent->hide();
    ui->infoHeader->hide();
    ui->infoLabel->hide();
    uihelper::setStyleProperty({ui->groupsHeader, ui->settingsHeader, ui->infoHeader}, "dialog-header",
                               QStringLiteral("h2"));
    uihelper::setStyleProperty(ui->disableButton, "iconButton", QStringLiteral("disable"), true);
    uihelper::setStyleProperty(ui->disabledLabel, "editorLabel", QStringLiteral("disabled"), true);
    uihelper::setStyleProperty(ui->multicardSettingsLabel, "dialog-header", QStringLiteral("h1"), true);
    initEditorComponent();
    // A double click on a tree row also folds or unfolds it, so the tree is expanded again to keep
    // the groups of each rule in sight.
    connect(ui->groupsTreeView, &QTreeView::doubleClicked, this, [this] {
        ui->groupsTreeView->expandAll();
        if (isEditing())
            QTimer::singleShot(0, this, [this] { onEditClicked(); });
    });
    exceptionsSelector =
        new core::EntitySelector(exceptionsModel, tr("Exceptions"), core::EntitySelector::WithSelectionList, this);
    ui->verticalLayout_4->addWidget(exceptionsSelector);
    connect(exceptionsModel, &core::CheckableEntityModel::checkedChanged, this,
            &MulticardDetailsView::onExceptionsChanged);
    mandatorySelector =
        new core::EntitySelector(mandatoryModel, tr("Mandatory"), core::EntitySelector::WithSelectionList, this);
    ui->verticalLayout_2->addWidget(mandatorySelector);
    connect(mandatoryModel, &core::CheckableEntityModel::checkedChanged, this,
            &MulticardDetailsView::onMandatoryChanged);
    // Setting a model gives the tree view a new selection model, so this has to precede
    // initConnections and initToolbar, which connect to that object. Connecting earlier would
    // attach to one that is no longer used.
    ui->groupsTreeView->setModel(treeModel);
    ui->groupsTreeView->setIconSize(QSize(26, 26));
    initConnections();
    initToolbar();
    // updatePlaceholder returns at once until this is set, so calls made during construction do
    // not touch half-built widgets.
    initialized = true;
    updatePlaceholder();
}

// Locks the user and access group sets for reading, the two sets from which the selectors draw
// their choices.
void MulticardDetailsView::addReadLocks()
{
    const auto read = common::ResourceLockType::Read;
    editorComponent->addLocks({{{common::LockableResource::EntitySetKind, db::EntityType::User, -1}, read},
                               {{common::LockableResource::EntitySetKind, db::EntityType::AccessGroup, -1}, read}});
}

void MulticardDetailsView::initEditorComponent()
{
    // Without full access to the page, the disable button and its label are hidden; the rest of
    // the view is still set up.
    if (!authContext->requirePrivilege(common::Privilege::of<common::IMultiCardPage>(),
                                       db::AdminPrivilegeAccessLevel::FullAccess)) {
        ui->disableButton->hide();
        ui->disabledLabel->hide();
    }
    // The view starts closed for editing: the widgets open in onEditingStarted, and the edit
    // button only once setMaster has a location.
    setEditorWidgetsEnabled(false);
    editorComponent->enableEdit(false);
    connect(editorComponent, &EditorComponent::editingStarted, this, &MulticardDetailsView::onEditingStarted);
    connect(editorComponent, &EditorComponent::editingFinished, this, &MulticardDetailsView::onEditingFinished);
    connect(editorComponent, &EditorComponent::saveRequested, this, &MulticardDetailsView::onSaveRequested);
    connect(editorComponent, &EditorComponent::revertRequested, this, &MulticardDetailsView::onRevertRequested);
    if (editable)
        connect(ui->disableButton, &QPushButton::clicked, this, &MulticardDetailsView::onDisableClicked);
}

void MulticardDetailsView::initConnections()
{
    connect(ui->groupsTreeView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MulticardDetailsView::onTreeSelectionChanged);
}

void MulticardDetailsView::initToolbar()
{
    if (!editable)
        return;
    smartToolBar = SmartToolBar::SmartToolBarFactory(getToolbarWrapper());
    // Each condition returns the reason why a button is blocked, or nullopt when nothing stands in
    // the way.
    const auto editing = [this]() -> std::optional<QString> {
        if (!isEditing())
            return tr("Not editing");
        return std::nullopt;
    };
    // Asks the editing condition first, so outside editing the reason given is that one, even when
    // no row is selected.
    const auto selected = [this, editing]() -> std::optional<QString> {
        if (auto reason = editing())
            return reason;
        if (!ui->groupsTreeView->selectionModel()->hasSelection())
            return tr("No item selected");
        return std::nullopt;
    };
    smartToolBar->addToolButton(
        AddId, tr("New"), [this] { onAddClicked(); }, editing);
    smartToolBar->addToolButton(
        EditId, tr("Edit"), [this] { onEditClicked(); }, selected);
    smartToolBar->addToolButton(
        DeleteId, tr("Delete"), [this] { onRemoveClicked(); }, selected);
    // The conditions depend on the selection and on the editing state, so the bar is refreshed on
    // changes of either, and once below for the initial state.
    connect(ui->groupsTreeView->selectionModel(), &QItemSelectionModel::selectionChanged, smartToolBar,
            &SmartToolBar::updateToolBar);
    connect(editorComponent, &EditorComponent::editingStarted, smartToolBar, &SmartToolBar::updateToolBar);
    connect(editorComponent, &EditorComponent::editingFinished, smartToolBar, &SmartToolBar::updateToolBar);
    smartToolBar->updateToolBar();
}

std::shared_ptr<db::Entity> MulticardDetailsView::location() const
{
    if (reader)
        return reader;
    return zone;
}

// Reads the relation afresh on each call, so it sees a configuration created or removed since the
// config field was last set. Gives null without a location or when the location has no
// configuration.
std::shared_ptr<db::MulticardConfig> MulticardDetailsView::getSelectedConfig() const
{
    if (reader)
        return reader->getMulticardConfig(Current);
    if (zone)
        return zone->getMulticardConfig(Current);
    return nullptr;
}

// A reader is locked through its controller, a zone itself.
void MulticardDetailsView::setLocationLock(bool add)
{
    // Without a lock manager there is nothing to register with, so the call does nothing.
    if (!editorComponent->getLockManager())
        return;
    std::optional<common::LockableResource> resource;
    if (reader) {
        // A reader without a controller leaves the resource empty, and no lock is added or removed
        // for it.
        if (const auto acu = reader->getAcu(Current))
            resource =
                common::LockableResource{common::LockableResource::EntityKind, db::EntityType::ACU, acu->getId()};
    } else if (zone) {
        resource =
            common::LockableResource{common::LockableResource::EntityKind, db::EntityType::AccessZone, zone->getId()};
    }
    if (!resource)
        return;
    if (add)
        editorComponent->addLock(*resource, common::ResourceLockType::Write);
    else
        editorComponent->removeLock(*resource);
}

// Switches the view to another location. Null, or an entity that is neither reader nor zone,
// clears the view and blocks editing.
void MulticardDetailsView::setMaster(std::shared_ptr<db::Entity> master)
{
    // The state is read once so that removing and adding stay paired. While the editor holds its
    // locks, neither step runs.
    const bool locked = editorComponent->isLocked();
    // Has to run before reader and zone are replaced, because setLocationLock works out the
    // resource from them.
    if (!locked)
        setLocationLock(false);
    // A failed cast gives null, so choosing a zone also clears the reader shown before, and the
    // other way round.
    reader = std::dynamic_pointer_cast<db::Reader>(master);
    zone = std::dynamic_pointer_cast<db::AccessZone>(master);
    if (!locked)
        setLocationLock(true);
    if (!reader && !zone) {
        config.reset();
        editorComponent->enableEdit(false);
        editorComponent->setStatus(tr("Select a location"));
        updatePlaceholder();
        return;
    }
    // Even a location that is only looked at gets a configuration in the manager, so the code
    // below can rely on one. The zone is not null when reader is, as the case without either has
    // already returned.
    if (!getSelectedConfig()) {
        const QString name = reader ? reader->getDerivedName() : zone->getName();
        createConfig()->setName(name + tr(" multicard config"));
    }
    // Read back through the relation rather than taken from createConfig, so the assertion also
    // checks that the new configuration is linked to its location.
    config = getSelectedConfig();
    Q_ASSERT(config);
    showDisabledState();
    editorComponent->enableEdit(true);
    editorComponent->setStatus(QString());
    updateView();
    updatePlaceholder();
}

// Needs a location: without a reader it links to the zone, and the callers make sure that one of
// the two is set.
std::shared_ptr<db::MulticardConfig> MulticardDetailsView::createConfig()
{
    auto created =
        std::static_pointer_cast<db::MulticardConfig>(entityManager->create(db::EntityType::MulticardConfig));
    if (reader)
        created->setReader(reader);
    else
        created->setZone(zone);
    return created;
}

void MulticardDetailsView::showDisabledState()
{
    // A missing configuration counts as enabled. The button offers the opposite of the current
    // state, while the label names the state itself and shows only in an editable view.
    const bool disabled = config && config->getIsDisabled();
    ui->disableButton->setToolTip(disabled ? tr("Enable") : tr("Disable"));
    uihelper::setStyleProperty(ui->disableButton, "iconButton",
                               disabled ? QStringLiteral("enable") : QStringLiteral("disable"), true);
    ui->disabledLabel->setVisible(editable && disabled);
}

void MulticardDetailsView::setEditorWidgetsEnabled(bool enabled)
{
    // The casts give the list a single element type, which a braced list in a range loop needs.
    // The editor component is left out, so its own buttons do not go dead along with the fields.
    for (QWidget* widget :
         {static_cast<QWidget*>(ui->toolbarWrapper), static_cast<QWidget*>(ui->mandatorySelectorWrapper),
          static_cast<QWidget*>(ui->exceptionsSelectorWrapper), static_cast<QWidget*>(ui->disableButton)})
        widget->setEnabled(enabled);
}

// Rebuilds the whole display from the configuration's rules; nothing of the earlier ticks or tree
// rows is kept.
void MulticardDetailsView::updateView()
{
    if (!location() || !getSelectedConfig()) {
        updatePlaceholder();
        return;
    }
    // Clearing and setting ticks can raise checkedChanged. Without the flag, onExceptionsChanged
    // and onMandatoryChanged would answer during editing by deleting and recreating the rules this
    // loop is reading.
    updating = true;
    const QString name =
        reader ? common::Localizer::localize(reader->getDerivedName(), QStringLiteral("Door name")) : zone->getName();
    ui->groupsHeader->setText(tr("Multicard groups - %1").arg(name));
    ui->settingsHeader->setText(tr("Additional settings - %1").arg(name));
    initTreeModel();
    treeModel->clearItems();
    exceptionsModel->clearChecked();
    mandatoryModel->clearChecked();
    // Settles which groups are on offer before any is ticked.
    refreshExceptionGroups();
    for (const auto& rule : getSelectedConfig()->getRules(Current)) {
        if (const auto group = std::dynamic_pointer_cast<db::MulticardRuleExceptionGroup>(rule)) {
            exceptionsModel->setEntityChecked(group->getGroup(Current), true);
        } else if (const auto user = std::dynamic_pointer_cast<db::MulticardRuleExceptionUser>(rule)) {
            const auto member = user->getUser(Current);
            // populateModels leaves out users who belong to a group, so someone excepted earlier
            // may be missing from the list. The user is added here, as otherwise there would be no
            // row to tick.
            if (member && !exceptionsModel->indexOfEntity(member).isValid())
                exceptionsModel->addEntity(member);
            exceptionsModel->setEntityChecked(member, true);
        } else if (const auto groups = std::dynamic_pointer_cast<db::MulticardRuleGroupMinimum>(rule)) {
            // The rule becomes a top row and its groups the rows below it. onTreeSelectionChanged
            // and getSelectedRule depend on these two levels.
            const QModelIndex row = treeModel->addEntity(groups);
            treeModel->addEntities(groups->getGroups(Current), row);
        } else if (const auto mandatory = std::dynamic_pointer_cast<db::MulticardRuleMandatoryUser>(rule)) {
            mandatoryModel->setEntityChecked(mandatory->getUser(Current), true);
        }
    }
    ui->groupsTreeView->expandAll();
    ui->groupsTreeView->header()->hide();
    updating = false;
    updatePlaceholder();
}

// Groups of this configuration's group rules are never offered as exceptions;
// those dropped for another location come back.
void MulticardDetailsView::refreshExceptionGroups()
{
    // With groups A, B and C, where B is used by a group rule and C was dropped for the previous
    // location, B is removed, A stays as it is and C is added again.
    const auto used = getUsedGroups();
    QList<std::shared_ptr<db::AccessGroup>> missing;
    for (const auto& group : entityManager->getAll<db::AccessGroup>(Current)) {
        if (used.contains(group))
            exceptionsModel->removeEntity(group);
        else if (!exceptionsModel->indexOfEntity(group).isValid())
            missing << group;
    }
    exceptionsModel->addEntities(missing);
}

// Only a group rule or a mandatory user makes a location count as configured; exceptions alone do
// not.
bool MulticardDetailsView::isConfigured() const
{
    if (!config)
        return false;
    for (const auto& rule : config->getRules(Current)) {
        if (isRuleOf(rule, db::EntityType::MulticardRuleGroupMinimum)
            || isRuleOf(rule, db::EntityType::MulticardRuleMandatoryUser))
            return true;
    }
    return false;
}

// Shows either the placeholder or the editor, never both, depending on whether there is a text to
// show.
void MulticardDetailsView::updatePlaceholder()
{
    if (!initialized)
        return;
    QString text;
    // While editing, the text stays empty, so the editor remains visible even for a location
    // without rules.
    if (!isEditing()) {
        if (!location()) {
            text = QCoreApplication::translate("MulticardDetailsView", "Please select a location from the list");
        } else if (!isConfigured()) {
            text = QCoreApplication::translate("MulticardDetailsView",
                                               "No multicard is configured on the selected location.");
            if (editable)
                text += QStringLiteral("\n")
                    + QCoreApplication::translate("MulticardDetailsView", "Click the button above to set it up.");
        }
    }
    // The image follows the edit right and the location, not the text, and is set even when the
    // wrapper ends up hidden.
    const bool readOnlyImage = !editable || !location();
    ui->placeholderImage->setPixmap(QPixmap(readOnlyImage ? QStringLiteral(":/images/placeholders/bagcheck_read.png")
                                                          : QStringLiteral(":/images/placeholders/bagcheck.png")));
    ui->placeholderText->setText(text);
    uihelper::setStyleProperty(ui->placeholderText, "type", QStringLiteral("placeholder-text"), true);
    const bool shown = !text.isEmpty();
    ui->placeholderWrapper->setVisible(shown);
    ui->editorWrapper->setVisible(!shown);
    ui->topLayout_2->setVisible(!shown);
    ui->multicardSettingsLabel->setVisible(!shown);
}

// Opens the fields once the editor component has started. Without a location it warns and returns
// before the widgets are enabled and before editingStarted is emitted.
void MulticardDetailsView::onEditingStarted()
{
    if (!location()) {
        ModalMessageBox::exec({QMessageBox::Warning, this, tr("No location selected"), tr("Select a location first"),
                               QMessageBox::Ok, QMessageBox::Ok});
        updatePlaceholder();
        return;
    }
    if (!getSelectedConfig())
        config = createConfig();
    config = getSelectedConfig();
    setEditorWidgetsEnabled(true);
    // A disabled configuration without any rules is enabled when editing starts, so rules added
    // now do not begin switched off. One that has rules keeps its flag.
    if (config->getIsDisabled() && config->getRuleCount() == 0) {
        config->setIsDisabled(false);
        showDisabledState();
    }
    emit editingStarted();
    updatePlaceholder();
}

void MulticardDetailsView::onEditingFinished()
{
    setEditorWidgetsEnabled(false);
    emit editingFinished();
    updatePlaceholder();
}

// The editor bar stays open until the page's save has gone through: a
// failed save keeps the edits.
void MulticardDetailsView::onSaveRequested()
{
    // Tidies the configuration before the owner saves. With no rules at all it is removed; with,
    // say, two mandatory users but no group rule it is kept and marked disabled. With at least one
    // group rule the flag stays as the operator set it.
    if (const auto current = getSelectedConfig()) {
        if (current->getRuleCount() == 0)
            entityManager->remove(db::EntityType::MulticardConfig, current);
        else if (getGroupRuleCount() == 0)
            current->setIsDisabled(true);
    }
    emit saveChanges();
}

void MulticardDetailsView::onRevertRequested()
{
    setMaster(location());
    emit revertChanges();
    editorComponent->revert();
}

// Clearing and selecting raise this signal again from inside the slot. The nested calls find
// either an empty selection or a top row without a parent, and both return at once, so the
// recursion ends.
void MulticardDetailsView::onTreeSelectionChanged()
{
    const QModelIndexList selected = ui->groupsTreeView->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    const QModelIndex parent = selected.first().parent();
    if (!parent.isValid())
        return;
    // A member row stands for its rule.
    ui->groupsTreeView->selectionModel()->clearSelection();
    ui->groupsTreeView->selectionModel()->select(parent, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Gives null when nothing is selected, or when the selected row is a group rather than a rule.
std::shared_ptr<db::MulticardRuleGroupMinimum> MulticardDetailsView::getSelectedRule() const
{
    const QModelIndexList selected = ui->groupsTreeView->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return nullptr;
    return std::dynamic_pointer_cast<db::MulticardRuleGroupMinimum>(treeModel->getEntity(selected.first()));
}

// Collects the groups of all group rules of the location. A group used by two rules appears twice,
// which does not matter to the contains test in refreshExceptionGroups.
QList<std::shared_ptr<db::AccessGroup>> MulticardDetailsView::getUsedGroups() const
{
    QList<std::shared_ptr<db::AccessGroup>> groups;
    const auto current = getSelectedConfig();
    if (!current)
        return groups;
    for (const auto& rule : current->getRules(Current)) {
        if (const auto groupRule = std::dynamic_pointer_cast<db::MulticardRuleGroupMinimum>(rule))
            groups << groupRule->getGroups(Current);
    }
    return groups;
}

int MulticardDetailsView::getGroupRuleCount() const
{
    const auto current = getSelectedConfig();
    if (!current)
        return 0;
    int count = 0;
    for (const auto& rule : current->getRules(Current))
        count += isRuleOf(rule, db::EntityType::MulticardRuleGroupMinimum) ? 1 : 0;
    return count;
}

void MulticardDetailsView::onAddClicked()
{
    openRuleDialog(nullptr);
}

void MulticardDetailsView::onEditClicked()
{
    if (const auto rule = getSelectedRule())
        openRuleDialog(rule);
}

// A null rule means adding, any other means editing that rule. The same dialog serves both and
// receives the configuration along with the rule.
void MulticardDetailsView::openRuleDialog(std::shared_ptr<db::MulticardRuleGroupMinimum> rule)
{
    const auto current = getSelectedConfig();
    if (!current)
        return;
    const bool adding = !rule;
    const QString title = adding ? tr("Add multicard group") : tr("Edit multicard group");
    // The callback holds the view through a QPointer, which turns null if the view is destroyed
    // before the dialog is ready.
    UIFactory::openDialog<common::IMulticardGroupsDialog>(
        this, {entityManager, current, rule, static_cast<QWidget*>(this)},
        [self = QPointer<MulticardDetailsView>(this), title, adding](common::IMulticardGroupsDialog* dialog) {
            if (!self || !self->takesChanges())
                return;
            QDialog* window = dialog->dialog();
            window->setWindowTitle(title);
            window->setModal(true);
            // exec runs its own event loop, in which the view can be destroyed, so self is tested
            // again before it is used.
            const bool accepted = window->exec() == QDialog::Accepted;
            if (!accepted || !self)
                return;
            // The tree has to be rebuilt first: the new rule has no row until then, and selectRule
            // would find nothing to select.
            self->updateView();
            if (adding)
                self->selectRule(dialog->getRuleId());
        });
}

void MulticardDetailsView::selectRule(int ruleId)
{
    const auto rule = entityManager->getById<db::MulticardRuleGroupMinimum>(ruleId, Current);
    const QModelIndex row = treeModel->indexOfEntity(rule);
    // The old selection goes in either case, so a rule without a row leaves nothing selected.
    ui->groupsTreeView->selectionModel()->clearSelection();
    if (row.isValid())
        ui->groupsTreeView->selectionModel()->select(row, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void MulticardDetailsView::onRemoveClicked()
{
    const auto rule = getSelectedRule();
    if (!rule)
        return;
    // Once the rule is gone, the rebuild offers its groups as exceptions again, unless another
    // group rule still uses them.
    entityManager->remove(db::EntityType::MulticardRuleGroupMinimum, rule);
    updateView();
}

void MulticardDetailsView::onDisableClicked()
{
    if (!config)
        return;
    if (!editorComponent->isEditorOpen())
        editorComponent->invokeEditing();
    config->setIsDisabled(!config->getIsDisabled());
    showDisabledState();
    updateView();
}

// Takes the link off the configuration, then the rule out of the manager. It works on the config
// field, which both callers refresh from the relation beforehand.
void MulticardDetailsView::removeRulesOfType(int entityType)
{
    for (const auto& [rule, link] : config->getRules<1>(Current)) {
        if (rule->getType() != db::EntityType(entityType))
            continue;
        config->removeRule(rule, link);
        entityManager->remove(rule->getType(), rule);
    }
}

// Replaces all exception rules with new ones made from the ticks instead of working out the
// difference. Ticking a third entry removes the two existing rules and creates three.
void MulticardDetailsView::onExceptionsChanged()
{
    // Ticks set by updateView or outside editing must not change any rules.
    if (updating || !isEditing() || !getSelectedConfig())
        return;
    config = getSelectedConfig();
    removeRulesOfType(int(db::EntityType::MulticardRuleExceptionGroup));
    removeRulesOfType(int(db::EntityType::MulticardRuleExceptionUser));
    // The list mixes groups and users, so the type of each entry decides which kind of rule is
    // made.
    for (const auto& entity : exceptionsModel->getCheckedEntities()) {
        if (const auto group = std::dynamic_pointer_cast<db::AccessGroup>(entity)) {
            auto rule = std::static_pointer_cast<db::MulticardRuleExceptionGroup>(
                entityManager->create(db::EntityType::MulticardRuleExceptionGroup));
            rule->setGroup(group);
            rule->setConfig(config);
        } else if (const auto user = std::dynamic_pointer_cast<db::User>(entity)) {
            auto rule = std::static_pointer_cast<db::MulticardRuleExceptionUser>(
                entityManager->create(db::EntityType::MulticardRuleExceptionUser));
            rule->setUser(user);
            rule->setConfig(config);
        }
    }
}

// Works like onExceptionsChanged but touches only the mandatory user rules, so exceptions and
// group rules of the same configuration survive. With no ticks left, the old rules are removed and
// none are created.
void MulticardDetailsView::onMandatoryChanged()
{
    if (updating || !isEditing() || !getSelectedConfig())
        return;
    config = getSelectedConfig();
    removeRulesOfType(int(db::EntityType::MulticardRuleMandatoryUser));
    for (const auto& entity : mandatoryModel->getCheckedEntities()) {
        if (const auto user = std::dynamic_pointer_cast<db::User>(entity)) {
            auto rule = std::static_pointer_cast<db::MulticardRuleMandatoryUser>(
                entityManager->create(db::EntityType::MulticardRuleMandatoryUser));
            rule->setUser(user);
            rule->setConfig(config);
        }
    }
}

} // namespace sarvik::client
