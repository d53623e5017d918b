/*
 * Edits the random checking of one location, a reader or an access zone. setMaster() moves the
 * lock from the old location to the new one, loads its configuration into config and refreshes the
 * view. From there the toolbar actions change check group rules through a dialog, ticks in the
 * exceptions model rebuild the exception rules, and isValidConfig() looks for conflicts between
 * the two. updateInfoButtons() warns about other readers on the same controller.
 * initEntitySelectors() and initInfoButtons() create the objects these steps use, so they have to
 * run before setMaster() and updateInfoButtons().
 */
#include "bagcheck/AbstractBagcheckDetailsView.h"

#include "entitymanager/EntityManager.h"
#include "models/CheckableEntityModel.h"
#include "models/EntityModel.h"
#include "selectors/EntitySelector.h"
#include "text/ModalMessageBox.h"
#include "ui/UIFactory.h"
#include "widgets/EditorComponent.h"
#include "widgets/InfoButton.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/common/ui/IBagcheckRulesDialog.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/BagcheckConfig.h"
#include "sarvik/db/BagcheckRuleAbstract.h"
#include "sarvik/db/BagcheckRuleCheckGroup.h"
#include "sarvik/db/BagcheckRuleExceptionGroup.h"
#include "sarvik/db/BagcheckRuleExceptionUser.h"
#include "sarvik/db/EnumSupport.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/User.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QItemSelectionModel>
#include <QPointer>
#include <QSet>

namespace sarvik::client {

namespace {

constexpr auto Current = common::EntityQueryMethod::Current;
constexpr int AddId = 1;
constexpr int EditId = 4;
constexpr int DeleteId = 7;

// Gives the list items alone, and an empty string for no readers; the caller's text supplies the
// list around them.
QString readerItems(const QList<std::shared_ptr<db::Reader>>& readers)
{
    QString items;
    // Reader names are the operators' text: escaped before they become markup.
    for (const auto& reader : readers)
        items +=
            QStringLiteral("<li>%1</li>")
                .arg(
                    common::Localizer::localize(reader->getDerivedName(), QStringLiteral("Door name")).toHtmlEscaped());
    return items;
}

} // namespace

AbstractBagcheckDetailsView::AbstractBagcheckDetailsView(std::shared_ptr<EntityManager> entityManager, bool editable,
                                                         QWidget* parent)
    : DetailViewBase(Global, editable, parent), entityManager(std::move(entityManager))
{
    Q_ASSERT(this->entityManager);
    setScope(Global);
    // An override in a derived class would not run at this point, as the object is still of this
    // class during construction; the qualified name makes that plain.
    AbstractBagcheckDetailsView::initTreeModel();
}

AbstractBagcheckDetailsView::~AbstractBagcheckDetailsView() = default;

void AbstractBagcheckDetailsView::initTreeModel()
{
    // A treeModel that is already set is kept, so a second call only sets the row size again.
    if (!treeModel)
        treeModel = new core::EntityModel(entityManager, this);
    treeModel->setLargeRows(true);
}

std::shared_ptr<db::BagcheckConfig> AbstractBagcheckDetailsView::getSelectedConfig() const
{
    if (masterReader)
        return masterReader->getBagcheckConfig(Current);
    if (masterZone)
        return masterZone->getBagcheckConfig(Current);
    return nullptr;
}

// Null when there is no view, when nothing is selected, or when the first selected entry is not a
// check group rule. The const_cast is needed only to call the non-const getRulesView().
std::shared_ptr<db::BagcheckRuleCheckGroup> AbstractBagcheckDetailsView::getSelectedRule() const
{
    auto* view = const_cast<AbstractBagcheckDetailsView*>(this)->getRulesView();
    const QModelIndexList selected = view ? view->selectionModel()->selectedIndexes() : QModelIndexList();
    if (selected.isEmpty())
        return nullptr;
    return std::dynamic_pointer_cast<db::BagcheckRuleCheckGroup>(treeModel->getEntity(selected.first()));
}

bool AbstractBagcheckDetailsView::hasMasterSelected() const
{
    return masterReader || masterZone;
}

bool AbstractBagcheckDetailsView::isMasterAReader() const
{
    return masterReader != nullptr;
}

bool AbstractBagcheckDetailsView::isMasterAZone() const
{
    return masterZone != nullptr;
}

// A configuration without rules and with default probability 0 counts as none; a default of 5 with
// no rules counts. Not the exact opposite of isConfigInert(): without a configuration both are
// false.
bool AbstractBagcheckDetailsView::hasConfig() const
{
    return config && (config->getRuleCount() > 0 || config->getDefaultProbablity() > 0);
}

bool AbstractBagcheckDetailsView::isConfigInert() const
{
    return config && config->getDefaultProbablity() == 0 && config->getRuleCount() == 0;
}

// A reader is locked through its controller, a zone itself.
void AbstractBagcheckDetailsView::setLocationLock(bool add)
{
    EditorComponent* editor = getEditorComponent();
    if (!editor->getLockManager() || editor->isLocked())
        return;
    std::optional<common::LockableResource> resource;
    if (masterReader) {
        // Two readers on the same controller come out as the same resource. A reader without a
        // controller leaves resource empty, and nothing is locked.
        if (const auto acu = masterReader->getAcu(Current))
            resource =
                common::LockableResource{common::LockableResource::EntityKind, db::EntityType::ACU, acu->getId()};
    } else if (masterZone) {
        resource = common::LockableResource{common::LockableResource::EntityKind, db::EntityType::AccessZone,
                                            masterZone->getId()};
    }
    if (!resource)
        return;
    if (add)
        editor->addLock(*resource, common::ResourceLockType::Write);
    else
        editor->removeLock(*resource);
}

void AbstractBagcheckDetailsView::setMaster(std::shared_ptr<db::Entity> master)
{
    EditorComponent* editor = getEditorComponent();
    // Must come before the members change: the lock to drop is worked out from the old
    // masterReader or masterZone.
    setLocationLock(false);
    exceptionsModel->clearItems();
    addExceptionCandidates();
    masterReader = std::dynamic_pointer_cast<db::Reader>(master);
    // At most one of the two is set. A null master, or an entity of another type, leaves both null
    // and takes the path without a location below.
    masterZone = masterReader ? nullptr : std::dynamic_pointer_cast<db::AccessZone>(master);
    setLocationLock(true);
    if (!hasMasterSelected()) {
        editor->enableEdit(false);
        editor->setStatus(tr("Select a location"));
        refreshView();
        return;
    }
    // Stored before the two hooks so that they find the new location's configuration. It may be
    // null for a location that has none, and editing is enabled all the same.
    config = getSelectedConfig();
    onConfigSelected();
    afterConfigSelected();
    editor->enableEdit(true);
    editor->setStatus(QString());
    refreshView();
}

void AbstractBagcheckDetailsView::initToolbar()
{
    if (!editable)
        return;
    smartToolBar = SmartToolBar::SmartToolBarFactory(getToolbarWrapper());
    // These checks return the reason a button can not be used, or no value when it can. The other
    // two ask this one first, so outside editing its reason wins.
    const auto editing = [this]() -> std::optional<QString> {
        if (!isEditing())
            return tr("Not editing");
        return std::nullopt;
    };
    // onAddClicked needs the configuration the rule goes into.
    const auto configured = [this, editing]() -> std::optional<QString> {
        if (auto reason = editing())
            return reason;
        if (!getSelectedConfig())
            return tr("The location has no configuration");
        return std::nullopt;
    };
    const auto selected = [this, editing]() -> std::optional<QString> {
        if (auto reason = editing())
            return reason;
        if (!singleSelected)
            return tr("No item selected");
        return std::nullopt;
    };
    smartToolBar->addToolButton(
        AddId, tr("New"), [this] { onAddClicked(); }, configured, QStringLiteral("byId"));
    smartToolBar->addToolButton(
        EditId, tr("Edit"), [this] { onEditClicked(); }, selected, QStringLiteral("byId"));
    smartToolBar->addToolButton(
        DeleteId, tr("Delete"), [this] { onRemoveClicked(); }, selected, QStringLiteral("byId"));
    // singleSelected has to be stored before updateToolBar(), since the Edit and Delete checks
    // read it. With the toolbar as context object the connection ends when the toolbar is
    // destroyed.
    connect(this, qOverload<bool>(&DetailViewBase::selectionChanged), smartToolBar, [this](bool isSingleSelected) {
        singleSelected = isSingleSelected;
        smartToolBar->updateToolBar();
    });
    EditorComponent* editor = getEditorComponent();
    connect(editor, &EditorComponent::editingStarted, smartToolBar, &SmartToolBar::updateToolBar);
    connect(editor, &EditorComponent::editingFinished, smartToolBar, &SmartToolBar::updateToolBar);
    smartToolBar->updateToolBar();
}

void AbstractBagcheckDetailsView::onAddClicked()
{
    if (!getSelectedConfig())
        return;
    openRulesDialog(nullptr, tr("Add random checking rule"), true);
}

void AbstractBagcheckDetailsView::onEditClicked()
{
    openRulesDialog(getSelectedRule(), tr("Edit random checking group"), false);
}

void AbstractBagcheckDetailsView::openRulesDialog(std::shared_ptr<db::BagcheckRuleCheckGroup> rule,
                                                  const QString& title, bool adding)
{
    // Read before the dialog opens: an accepted rule raises the rule count, and the configuration
    // would no longer look empty.
    const bool wasInert = isConfigInert();
    UIFactory::openDialog<common::IBagcheckRulesDialog>(
        this, {entityManager, getSelectedConfig(), std::move(rule), static_cast<QWidget*>(this)},
        [self = QPointer<AbstractBagcheckDetailsView>(this), title, adding,
         wasInert](common::IBagcheckRulesDialog* dialog) {
            if (!self || !self->takesChanges())
                return;
            QDialog* window = dialog->dialog();
            window->setWindowTitle(title);
            window->setModal(true);
            // exec() runs an event loop of its own in which the view can be destroyed, so self is
            // tested again. A cancelled dialog ends here, without a refresh.
            if (window->exec() != QDialog::Accepted || !self)
                return;
            // The first rule of an empty configuration switches it on.
            if (adding && wasInert && self->config)
                self->config->setIsDisabled(false);
            self->refreshView();
            // After refreshView(), so that the new rule has a row to select.
            if (adding)
                self->selectRule(dialog->getRuleId());
        });
}

void AbstractBagcheckDetailsView::selectRule(int ruleId)
{
    const auto rule = entityManager->getById(db::EntityType::BagcheckRuleAbstract, ruleId, Current);
    const QModelIndex row = treeModel->indexOfEntity(rule);
    QItemSelectionModel* selection = getRulesView()->selectionModel();
    // Clearing comes first, so the new rule ends up as the sole selection; if the model has no row
    // for it, nothing stays selected.
    selection->clearSelection();
    if (row.isValid())
        selection->select(row, QItemSelectionModel::Select);
}

void AbstractBagcheckDetailsView::onRemoveClicked()
{
    const auto rule = getSelectedRule();
    if (!rule)
        return;
    rule->remove();
    refreshView();
    // The toolbar takes the emitted value into singleSelected, so Edit and Delete are refused once
    // nothing is selected.
    emit selectionChanged(getRulesView()->selectionModel()->hasSelection());
}

void AbstractBagcheckDetailsView::onDisableClicked()
{
    const auto current = getSelectedConfig();
    if (!current)
        return;
    current->setIsDisabled(!current->getIsDisabled());
    refreshView();
}

// Looks for groups that fall under two check rules and for groups that are both checked and
// excepted. A missing configuration is invalid too, but brings up no message.
bool AbstractBagcheckDetailsView::isValidConfig()
{
    if (!config)
        return false;
    QSet<int> checked;
    bool duplicate = false;
    for (const auto& rule : config->getRules(Current)) {
        if (const auto groups = std::dynamic_pointer_cast<db::BagcheckRuleCheckGroup>(rule)) {
            for (const auto& group : groups->getGroups(Current)) {
                // Tested before the insert, or each group would be its own duplicate. Two rules
                // with groups 3, 5 and 5, 8 set duplicate at the second 5.
                duplicate = duplicate || checked.contains(group->getId());
                checked.insert(group->getId());
            }
        }
    }
    bool excepted = false;
    // A second pass, because an exception may come before the check rule of its group in the list.
    // User exceptions fail the cast and are passed over.
    for (const auto& rule : config->getRules(Current)) {
        const auto exception = std::dynamic_pointer_cast<db::BagcheckRuleExceptionGroup>(rule);
        const auto group = exception ? exception->getGroup(Current) : nullptr;
        excepted = excepted || (group && checked.contains(group->getId()));
    }
    if (!duplicate && !excepted)
        return true;
    ModalMessageBox::exec({QMessageBox::Warning, this, tr("Duplicated rule"),
                           duplicate ? tr("More than one rule is applied to at least one group!")
                                     : tr("A group with an applied rule can not be selected as exception!"),
                           QMessageBox::Ok, QMessageBox::Ok});
    return false;
}

void AbstractBagcheckDetailsView::addExceptionCandidates()
{
    QList<std::shared_ptr<db::Entity>> candidates;
    for (const auto& group : entityManager->getAll<db::AccessGroup>(Current))
        candidates << group;
    const common::Predicate notGuest(common::Predicate::Equal, db::User::IsGuest, false);
    for (const auto& user : entityManager->getMany<db::User>(notGuest, Current)) {
        // A user with access groups can be excepted through those groups and is not offered alone.
        if (user->getAccessGroupCount() == 0)
            candidates << user;
    }
    exceptionsModel->addEntities(candidates);
}

void AbstractBagcheckDetailsView::initEntitySelectors()
{
    exceptionsModel = new core::CheckableEntityModel(entityManager, this);
    addExceptionCandidates();
    exceptionsSelector =
        new core::EntitySelector(exceptionsModel, tr("Exceptions"), core::EntitySelector::WithSelectionList, this);
    // Connected after the first fill, so filling the model there does not reach
    // onExceptionsChanged().
    connect(exceptionsModel, &core::CheckableEntityModel::checkedChanged, this, [this] { onExceptionsChanged(); });
}

void AbstractBagcheckDetailsView::populateModels()
{
    populating = true;
    exceptionsModel->clearChecked();
    exceptionsModel->clearItems();
    addExceptionCandidates();
    populating = false;
}

// The exception rules are replaced as a whole on every check change.
void AbstractBagcheckDetailsView::onExceptionsChanged()
{
    // Ticks that change while the editor is closed, or while updates are suppressed, must not
    // alter the rules.
    if (suppressExceptionUpdates || !getEditorComponent()->isEditorOpen() || !getSelectedConfig())
        return;
    for (const auto& [rule, link] : config->getRules<1>(Current)) {
        const auto type = rule->getType();
        // Check group rules stay; only the two exception kinds are rebuilt.
        if (type != db::EntityType::BagcheckRuleExceptionGroup && type != db::EntityType::BagcheckRuleExceptionUser)
            continue;
        config->removeRule(rule, link);
        rule->remove();
    }
    // Ticking a third entry when two were ticked removes two rules and creates three, so a rule
    // object does not outlast a change.
    for (const auto& entity : exceptionsModel->getCheckedEntities()) {
        if (const auto group = std::dynamic_pointer_cast<db::AccessGroup>(entity)) {
            auto rule = std::static_pointer_cast<db::BagcheckRuleExceptionGroup>(
                entityManager->create(db::EntityType::BagcheckRuleExceptionGroup));
            rule->setGroup(group);
            rule->setConfig(config);
        } else if (const auto user = std::dynamic_pointer_cast<db::User>(entity)) {
            auto rule = std::static_pointer_cast<db::BagcheckRuleExceptionUser>(
                entityManager->create(db::EntityType::BagcheckRuleExceptionUser));
            rule->setUser(user);
            rule->setConfig(config);
        }
    }
}

void AbstractBagcheckDetailsView::initInfoButtons()
{
    modeInfoButton = new InfoButton(
        tr("<strong>Bagcheck:</strong><br/>In case of bagcheck the checked person cannot try again. <br/>If blocking "
           "is set, we wait for the required signal on the selected input.<br/>(Usually the security guard pushes a "
           "button).<br/><br/><strong>Other inspection:</strong><br/>For example scale or ESD check in factories, the "
           "checked person can try it again limitless.<br/>The contact have to arrive to the selected input "
           "<br/>within the set time after identification. Otherwise the entry is denied."),
        this);
    auxInputInfoButton =
        new InfoButton(tr("The signal of the inspecting device have to arrive to the selected AUX input whithin the "
                          "timeframe, otherwise the entry is denied."),
                       this);
    // These texts stand until updateInfoButtons() finds affected readers and replaces them.
    releaseModeWarningButton = new InfoButton(QStringLiteral("Release mode warning description"), this);
    signalingModeWarningButton = new InfoButton(QStringLiteral("Signaling mode warning description"), this);
}

void AbstractBagcheckDetailsView::updateInfoButtons()
{
    QList<std::shared_ptr<db::Reader>> inputShared;
    QList<std::shared_ptr<db::Reader>> relayShared;
    // Outside editing, for a zone or without a configuration there is no controller to look at;
    // both lists then stay empty and both warnings are hidden.
    const auto acu =
        getEditorComponent()->isEditorOpen() && masterReader && config ? masterReader->getAcu(Current) : nullptr;
    const auto alert = config ? config->getAuxAlertMode() : db::BagcheckConfigAuxAlertMode::None;
    for (const auto& reader : acu ? acu->getReaders(Current) : QList<std::shared_ptr<db::Reader>>()) {
        const auto other = reader == masterReader ? nullptr : reader->getBagcheckConfig(Current);
        if (!other)
            continue;
        // The AUX input counts as shared only if both readers do other inspection with the same
        // release mode.
        if (config->getMode() == db::BagcheckConfigMode::OtherInspection && other->getMode() == config->getMode()
            && other->getReleaseMode() == config->getReleaseMode())
            inputShared << reader;
        // The alert mode is tested as flags: the other reader is listed if its mode contains the
        // one selected here. Without an alert mode none is listed.
        if (alert != db::BagcheckConfigAuxAlertMode::None && db::hasFlag(other->getAuxAlertMode(), alert))
            relayShared << reader;
    }
    if (!inputShared.isEmpty())
        releaseModeWarningButton->setText(tr("Changing the operation mode (NO/NC) of AUX input will affect other "
                                             "random checking rules.<br/>Affected readers:<ul>%1</ul>")
                                              .arg(readerItems(inputShared)));
    if (!relayShared.isEmpty())
        signalingModeWarningButton->setText(tr("Changing the timer of AUX relay will affect other random checking "
                                               "rules.<br/>Affected readers:<ul>%1</ul>")
                                                .arg(readerItems(relayShared)));
    // Signaling comes first, then release mode, the reverse of the order above.
    setWarningsVisible(!relayShared.isEmpty(), !inputShared.isEmpty());
}

} // namespace sarvik::client
