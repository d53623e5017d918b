/*
 * Lists the operators in a table and lets them be created, edited, activated and deleted, with a
 * tool bar that follows the selection. entityManager holds the entities behind the rows,
 * snapshotEntityManager a copy taken after each load or save, and shownOperators a textual image
 * of the last loaded state. A change signal leads to reloadIfChanged(), which compares fresh data
 * with that image and calls applyData() only on a difference; applyData() then renews the
 * entities, the rows, the session's identity and the tool bar. Local changes are made on the
 * entities first and sent by saveOperatorChanges().
 */
#include "settings/OperatorsTab.h"

#include "ClientLogging.h"
#include "ui_OperatorsTab.h"

#include "settings/OperatorChangeSet.h"
#include "settings/OperatorRules.h"

#include "entitymanager/EntityManager.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "models/EntityModel.h"
#include "models/columns/EntityFieldColumn.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "ui/ReloadOnChange.h"
#include "ui/UIFactory.h"
#include "widgets/SmartToolBar.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IEditOperatorDialog.h"
#include "sarvik/common/ui/IOperatorsPage.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/Administrator.h"
#include "setup/EntityTable.h"

#include <QDebug>
#include <QDialog>
#include <QItemSelectionModel>
#include <QSet>
#include <QToolButton>

namespace sarvik::client {

namespace {

// The main administrator is recognised by this user name or by the id below; deletionRefusal()
// accepts either as a match.
const QString MainAdminName = QStringLiteral("admin");
constexpr int MainAdminId = 1;

std::shared_ptr<db::AdminGroup> groupOf(const db::Administrator& admin)
{
    return admin.getOneAdminGroup(common::ConstantPredicate::All);
}

// Everything the list and the session take of an operator, its log-in time aside.
QString shownState(const db::Administrator& admin)
{
    // The id comes first, so that two operators with equal fields still give different texts.
    QStringList values{QString::number(admin.getId())};
    for (int i = 0; i < admin.fieldCount(); ++i) {
        // LastLogin is left out by its field index; with it, each log-in would look like a change
        // and reload the list.
        if (i != db::Administrator::LastLogin.getIndex())
            values << admin.fieldValueAt(i).toString();
    }
    const auto group = groupOf(admin);
    // The group is not among the fields and is added by hand, id and name together, so both a move
    // to another group and a renamed group show. Group 3 named "Ops" gives "3Ops", no group an
    // empty text.
    values << (group ? QString::number(group->getId()) + group->getName() : QString());
    // A control character as separator keeps neighbouring values apart: "ab" and "c" must not read
    // the same as "a" and "bc".
    return values.join(QChar(0x1f));
}

QStringList shownStates(EntityManager& manager)
{
    QStringList states;
    for (const auto& admin : manager.getAll<db::Administrator>(common::EntityQueryMethod::Current))
        states << shownState(*admin);
    // Sorted, so that the same operators arriving in another order compare as equal.
    states.sort();
    return states;
}

} // namespace

OperatorsTab::OperatorsTab(std::shared_ptr<core::SessionServiceBundle> bundle,
                           std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                           std::shared_ptr<common::ISettingsAPIService> settingsService,
                           std::shared_ptr<common::IEntitySignalService> entitySignals, common::ITabPageBase* tabPage)
    : TabBase(std::move(bundle), std::move(taskService), tabPage), ui(new Ui::OperatorsTab),
      settingsService(std::move(settingsService)), entitySignals(std::move(entitySignals))
{
    // The services are used through the members from here on; the parameters have been moved from.
    Q_ASSERT(this->settingsService);
    Q_ASSERT(this->entitySignals);
    // Operators and their group memberships, changed anywhere.
    lifecycle.reloadOnChange(*this->entitySignals, [this] { lifecycle.reloads()->runInBackground(reloadIfChanged()); })
        .setDelay(0)
        .follow(db::EntityType::Administrator, common::EntityChange::AnyCompleted)
        .followRelation(db::RelationType::AdminGroupRelation, common::RelationChange::Any);
}

OperatorsTab::~OperatorsTab()
{
    delete ui;
}

QString OperatorsTab::getName() const
{
    return tr("Operators");
}

TabBase::TaskPtr OperatorsTab::loadData()
{
    const auto task = settingsService->getDataForOperatorsPage(authContext->getCallerContext());
    // The order matters: the snapshot and the image are both taken from entityManager and need the
    // new data in it. The rows are not touched here, as initUi() fills the model itself.
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        entityManager->loadData(data);
        snapshotEntityManager->copyData(entityManager, false);
        shownOperators = shownStates(*entityManager);
    });
    return lifecycle.reloads()->listenThenRead(task);
}

TabBase::TaskPtr OperatorsTab::reloadData()
{
    const auto task = settingsService->getDataForOperatorsPage(authContext->getCallerContext());
    // Applies the data without comparing, unlike reloadIfChanged(): whoever asks for this reload
    // gets the rows rebuilt in any case.
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { applyData(data); });
    // Also when the tabbed page reloads its tabs.
    lifecycle.reloads()->running(task);
    return task;
}

void OperatorsTab::applyData(const std::shared_ptr<common::DataSet>& data)
{
    // Read while the rows' entities still live.
    QSet<int> selected;
    // Ids and not pointers are kept, because clear() and loadData() replace the entities while the
    // ids stay valid for finding the rows again.
    for (const auto& admin : selectedOperators())
        selected << admin->getId();
    // Cleared first, so that operators missing from the new data do not linger in the list.
    entityManager->clear();
    entityManager->loadData(data);
    snapshotEntityManager->copyData(entityManager, false);
    shownOperators = shownStates(*entityManager);
    // Data may arrive before initUi() has built the model; the same goes for the tool bar below.
    if (model)
        fillModel(selected);
    // Comes after the load, since it looks up the logged-in operator in the new entities.
    refreshAuthentication();
    if (toolBar) {
        updateActivateButton();
        toolBar->updateToolBar();
    }
}

// A reload keeps the rows selected: another operator's change must not
// empty the selection the next button acts on.
void OperatorsTab::fillModel(const QSet<int>& selected)
{
    model->clearItems();
    model->addEntities(entityManager->getAll<db::Administrator>(common::EntityQueryMethod::Current));
    QItemSelectionModel* selection = ui->tableView->selectionModel();
    // On the first call from initUi() the view has not been given this model yet, and there is no
    // selection to bring back.
    if (selected.isEmpty() || !selection)
        return;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        const auto entity = model->getEntity(index);
        // Select without Clear adds each row to those already chosen. Ids that are no longer in
        // the list simply find no row.
        if (entity && selected.contains(entity->getId()))
            selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void OperatorsTab::initUi()
{
    ui->setupUi(this);
    uihelper::setStyleProperty(ui->operatorsLabel, "dialog-header", QStringLiteral("h1"), true);
    using Field = core::AbstractFieldColumn;
    const auto groupName = [](std::shared_ptr<db::Entity> entity, int) -> QVariant {
        const auto admin = std::dynamic_pointer_cast<db::Administrator>(entity);
        // An entity of another type or an operator without a group both end as "None". Group names
        // pass through the localizer, so built-in names can appear translated.
        const auto group = admin ? groupOf(*admin) : nullptr;
        return group ? common::Localizer::localize(group->getName(), QStringLiteral("OperatorGroups")) : tr("None");
    };
    model = new core::EntityModel(
        entityManager,
        {new core::EntityFieldColumn(tr("Name"), db::Administrator::FullName, Field::StringDisplay()),
         new core::EntityFieldColumn(tr("Login name"), db::Administrator::Username, Field::StringDisplay()),
         new core::EntityFieldColumn(tr("Group"), db::Administrator::FullName, Field::CustomDisplay(groupName)),
         new core::EntityFieldColumn(tr("Last login"), db::Administrator::LastLogin, Field::DateTimeDisplay()),
         new core::EntityFieldColumn(tr("Is active"), db::Administrator::IsActive,
                                     Field::BooleanDisplay(tr("Active"), tr("Inactive"), QString(), QString()))},
        this);
    // Filled before the view gets the model, so the view starts with all its rows.
    fillModel();
    uihelper::initEntityTable(model, ui->tableView, {}, true);
    ui->tableView->setTableName(QStringLiteral("OperatorsPage"), {1.0f, 1.0f, 1.0f, 1.0f, 0.5f}, true);
    if (mainWindow)
        mainWindow->registerSizeableTable(ui->tableView);
    uihelper::setupDoubleClickEdit(ui->tableView, [this](const QModelIndex& index) { editOperator(index); });
    // Must follow initEntityTable(), which gives the view its model and with it the selection
    // model. The handler uses toolBar, which initToolBar() creates just below, so nothing may
    // change the selection in between.
    connect(ui->tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        updateActivateButton();
        toolBar->updateToolBar();
    });
    initToolBar();
}

std::shared_ptr<db::Administrator> OperatorsTab::loggedInOperator() const
{
    const QString name = authContext->getLoggedInAdminName();
    for (const auto& admin : entityManager->getAll<db::Administrator>(common::EntityQueryMethod::Current)) {
        // The session knows its operator by user name only, and the comparison is exact. If the
        // list has no such operator the result is null, which callers must expect.
        if (admin->getUsername() == name)
            return admin;
    }
    return nullptr;
}

QList<std::shared_ptr<db::Administrator>> OperatorsTab::selectedOperators() const
{
    QList<std::shared_ptr<db::Administrator>> admins;
    if (!model || !ui->tableView->selectionModel())
        return admins;
    // Only column 0 is asked for, so that a selected row counts once and not once per column.
    for (const QModelIndex& index : ui->tableView->selectionModel()->selectedRows(0)) {
        if (const auto admin = std::dynamic_pointer_cast<db::Administrator>(model->getEntity(index)))
            admins << admin;
    }
    return admins;
}

void OperatorsTab::initToolBar()
{
    toolBar = SmartToolBar::SmartToolBarFactory(ui->tableToolbarWrapper);
    fullAccess = authContext->requirePrivilege(common::Privilege::of<common::IOperatorsPage>(),
                                               db::AdminPrivilegeAccessLevel::FullAccess);
    // Looked up once and captured by value in the buttons' checks. Ids start above 0 here, as 0
    // stands for an unknown operator and makes activationRefusal() refuse every selection.
    const auto self = loggedInOperator();
    const int loggedInId = self ? self->getId() : 0;
    const auto one = [this] { return exactlyOne(); };
    if (fullAccess) {
        toolBar->addToolButton(
            uihelper::Add, tr("New"), [this] { newOperator(); }, [] { return std::optional<QString>(); });
        toolBar->addToolButton(
            uihelper::Edit, tr("edit"), [this] { editSelectedOperator(); }, one);
        toolBar->addToolButton(
            uihelper::Delete, tr("delete"), [this] { deleteSelectedOperators(); },
            [this, loggedInId] { return deletionRefusal(loggedInId); });
        toolBar->addToolButton(
            uihelper::Activate, tr("activate"), [this] { toggleActivation(); },
            [this, loggedInId] { return activationRefusal(loggedInId); });
    } else {
        // Without full access the same editor opens under the name "view", and none of the
        // changing tools exist.
        toolBar->addToolButton(
            uihelper::View, tr("view"), [this] { editSelectedOperator(); }, one);
    }
    toolBar->updateToolBar();
}

void OperatorsTab::setToolBarEnabled(bool enabled)
{
    if (toolBar)
        toolBar->setEnabled(enabled);
}

QList<int> OperatorsTab::getOperatorIds()
{
    if (!model)
        return {};
    // The ids are collected through the view: all rows are selected, read and the view is reset.
    // An earlier selection is not restored, so a caller must not count on it afterwards.
    ui->tableView->selectAll();
    QList<int> ids;
    for (const auto& admin : selectedOperators())
        ids << admin->getId();
    ui->tableView->reset();
    return ids;
}

std::optional<QString> OperatorsTab::exactlyOne() const
{
    if (selectedOperators().size() == 1)
        return std::nullopt;
    return tr("No exactly one operator selected");
}

std::optional<QString> OperatorsTab::activationRefusal(int loggedInId) const
{
    const auto selected = selectedOperators();
    if (selected.isEmpty())
        return tr("No operators selected");
    // Without its own record the tab cannot tell what the operator may touch.
    if (loggedInId == 0)
        return tr("The logged-in operator is not among the listed operators");
    // One match refuses the whole selection: with operator 5 logged in, selecting 3 and 5 is
    // refused although 3 alone might pass.
    for (const auto& admin : selected) {
        if (admin->getId() == loggedInId)
            return tr("Currently logged in operator cannot be deleted or disabled");
    }
    // As the backend judges: an operator of a group the logged-in one could
    // not give, among them any other all-privileges group, stays untouched.
    for (const auto& admin : selected) {
        const auto group = groupOf(*admin);
        // An operator without a group passes this check, as there is no group to give.
        if (group && !mayGiveGroup(*authContext, *group))
            return tr("The selected operator cannot be deleted or activated/inactivated");
    }
    return std::nullopt;
}

std::optional<QString> OperatorsTab::deletionRefusal(int loggedInId) const
{
    // Deleting needs all that activating needs and more, so the shared checks run first and their
    // reason is the one shown.
    if (const auto refusal = activationRefusal(loggedInId))
        return refusal;
    for (const auto& admin : selectedOperators()) {
        if (admin->getId() == MainAdminId || admin->getUsername() == MainAdminName)
            return tr("The main admin cannot be deleted");
    }
    return std::nullopt;
}

void OperatorsTab::updateActivateButton()
{
    // The button exists only with full access; asking for it otherwise would find none.
    QToolButton* button = fullAccess ? toolBar->getToolButton(uihelper::Activate) : nullptr;
    const auto selected = selectedOperators();
    if (!button || selected.isEmpty())
        return;
    // The first selected operator decides the label, just as it decides the direction in
    // toggleActivation(), so the button names what a click will do.
    const bool active = selected.first()->getIsActive();
    uihelper::setStyleProperty(button, "category",
                               uihelper::getIconForMenu(active ? uihelper::Deactivate : uihelper::Activate), true);
    button->setText(active ? tr("deactivate") : tr("activate"));
}

void OperatorsTab::newOperator()
{
    qCDebug(lcSarvikClient) << "menuItemHandler_newOperator";
    // The id 0 stands for a new operator; openEditor() derives the dialog's title from it.
    openEditor(0);
}

void OperatorsTab::editSelectedOperator()
{
    qCDebug(lcSarvikClient) << "menuItemHandler_editOperator";
    const auto rows = ui->tableView->selectionModel()->selectedRows(0);
    if (!rows.isEmpty())
        editOperator(rows.first());
}

void OperatorsTab::editOperator(const QModelIndex& index)
{
    // Also reached by a double click, where the index comes from the view and need not lead to an
    // operator.
    const auto admin = std::dynamic_pointer_cast<db::Administrator>(model->getEntity(index));
    if (!admin)
        return;
    qCDebug(lcSarvikClient) << "op. ID: " << admin->getId();
    openEditor(admin->getId());
}

void OperatorsTab::openEditor(int operatorId)
{
    // isNew is worked out now and captured, since the function may run later, after unsaved edits
    // have been dealt with.
    UIFactory::openDialogAfterSaveOrDiscard<common::IEditOperatorDialog>(
        this, {operatorId},
        [this, isNew = operatorId == 0](common::IEditOperatorDialog* dialog) { runEditor(dialog, isNew); });
}

void OperatorsTab::runEditor(common::IEditOperatorDialog* dialog, bool isNew)
{
    if (!dialog)
        return;
    if (uihelper::runModal(dialog->dialog(), isNew ? tr("New operator") : tr("Edit operator")))
        revert();
}

void OperatorsTab::toggleActivation()
{
    const auto selected = selectedOperators();
    if (selected.isEmpty())
        return;
    // All selected operators get the same state, the opposite of the first one's. If the first is
    // active and the second inactive, both end up inactive.
    const bool active = !selected.first()->getIsActive();
    const auto self = loggedInOperator();
    for (const auto& admin : selected) {
        // The operator's own account is left out here too, whatever the button's check said
        // before.
        if (self && admin->getId() == self->getId())
            continue;
        admin->setIsActive(active);
        model->updateEntity(admin);
    }
    saveOperatorChanges();
}

void OperatorsTab::deleteSelectedOperators()
{
    // No is the default button, so a hasty Enter deletes nothing.
    if (ModalMessageBox::exec({QMessageBox::Warning, this, tr("Delete all operators?"),
                               tr("Are you sure you want to delete the selected operators?"),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No})
        != QMessageBox::Yes)
        return;
    // Read after the answer: a background reload while the question was open may have replaced the
    // entities.
    const auto selected = selectedOperators();
    if (selected.isEmpty())
        return;
    const auto self = loggedInOperator();
    for (const auto& admin : selected) {
        // Protected entries are passed over one by one, and the rest of the selection is still
        // deleted.
        if (admin->getId() == MainAdminId || (self && admin->getId() == self->getId()))
            continue;
        admin->remove();
        model->removeEntity(admin);
    }
    // The removed rows must not stay selected; the change also refreshes the buttons through the
    // selection handler.
    ui->tableView->clearSelection();
    saveOperatorChanges();
}

// A refused save is told, and the list shows the store's state again.
void OperatorsTab::saveOperatorChanges()
{
    const auto dataSet = entityManager->getDataSetForPersist();
    addOperatorChanges(*entityManager, dataSet, false);
    const TaskPtr task = settingsService->saveDataForEditOperatorDialog(dataSet, authContext->getCallerContext());
    task->onFinished(this, [this](TaskPtr) {
        // The snapshot follows only once the save has succeeded, so until then it still holds the
        // state before the change.
        snapshotEntityManager->copyData(entityManager, false);
        updateActivateButton();
    });
    // The failure is reported before revert() brings the list back, and the rows changed in
    // advance lose their unsaved state.
    task->onFailed(this, [this](TaskPtr failed) {
        handleSaveDataFailure(failed);
        revert();
    });
    // Started last, when both handlers are already attached.
    runManaged(*this, task, this, qorb::common::WaitOnExit);
}

// The session's own identity follows the store's record of the operator.
void OperatorsTab::refreshAuthentication()
{
    const auto self = loggedInOperator();
    // Without a record of the operator the session keeps the identity it has.
    if (!self)
        return;
    const auto group = groupOf(*self);
    // Token and log-in name are passed back unchanged; group, full name and the external
    // identifiers come from the record. An operator without a group gets an empty group name.
    authContext->initialize(authContext->getLoggedInAdminToken(), authContext->getLoggedInAdminName(),
                            group ? group->getName() : QString(), self->getFullName(), self->getExternalId(),
                            self->getLdapIdentifier());
    if (mainWindow)
        mainWindow->setAdminDisplayname(self->getFullName());
}

// Only what the list shows counts: another operator's log-in time alone reloads nothing.
TabBase::TaskPtr OperatorsTab::reloadIfChanged()
{
    const auto task = settingsService->getDataForOperatorsPage(authContext->getCallerContext());
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        // A copy: the comparing manager releases what it owns when it goes,
        // and the list may keep the data's own entities.
        const auto fresh = std::make_shared<EntityManager>();
        fresh->setAsOwnerOfEntities(true);
        // Compares a clone, so that data itself stays whole for applyData() when the states
        // differ.
        fresh->loadData(data->clone());
        // applyData() renews shownOperators as well, so the same data arriving again count as
        // unchanged.
        if (shownStates(*fresh) != shownOperators)
            applyData(data);
    });
    return task;
}

} // namespace sarvik::client
