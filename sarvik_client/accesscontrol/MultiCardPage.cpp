#include "accesscontrol/MultiCardPage.h"

#include "accesscontrol/MulticardChangeSet.h"
#include "accesscontrol/MulticardDetailsView.h"

#include "entitymanager/EntityManager.h"
#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "masterdetail/DefaultPane.h"
#include "masterdetail/MasterDetailView.h"
#include "models/EntityModel.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "widgets/InfoBar.h"
#include "widgets/PlaceholderTutorial.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAdvancedControlAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/MulticardConfig.h"
#include "sarvik/db/MulticardRuleAbstract.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ZoneDoorRelation.h"

#include <QAbstractItemView>
#include <QDebug>
#include <QItemSelectionModel>

#include <algorithm>

namespace sarvik::client {

namespace {

bool hasRuleOf(const std::shared_ptr<db::MulticardConfig>& config, std::initializer_list<db::EntityType> types)
{
    const auto rules = config->getRules(Current);
    return std::any_of(rules.cbegin(), rules.cend(), [types](const auto& rule) {
        return rule && std::find(types.begin(), types.end(), rule->getType()) != types.end();
    });
}

bool hasCountedRule(const std::shared_ptr<db::MulticardConfig>& config)
{
    return hasRuleOf(config, {db::EntityType::MulticardRuleGroupMinimum, db::EntityType::MulticardRuleMandatoryUser});
}

bool hasGroupRule(const std::shared_ptr<db::MulticardConfig>& config)
{
    return hasRuleOf(config, {db::EntityType::MulticardRuleGroupMinimum});
}

// A reader leading into one of its door's zones is that zone's; the
// directions match only as 1 with 1 and -1 with -1.
bool zoneStandsFor(const std::shared_ptr<db::Door>& door, int readerDirection)
{
    for (const auto& [zone, relation] : door->getZones<1>(Current)) {
        const int zoneDirection = relation ? int(relation->getDirection()) : 0;
        if (zone && (readerDirection == 1 || readerDirection == -1) && zoneDirection == readerDirection)
            return true;
    }
    return false;
}

} // namespace

MultiCardPage::MultiCardPage(std::shared_ptr<core::SessionServiceBundle> bundle,
                             std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                             std::shared_ptr<common::IAdvancedControlAPIService> advancedControlService,
                             const QMap<QString, QVariant>& pageArgs)
    : PageBase(std::move(bundle), std::move(taskService), pageArgs),
      advancedControlService(std::move(advancedControlService)), pane(new DefaultPane(QMap<QString, QVariant>())),
      rules(*this, disableAllButton())
{
    Q_ASSERT(this->advancedControlService);
    if (!authContext->requirePrivilege(common::Privilege::of<common::IMultiCardPage>(),
                                       db::AdminPrivilegeAccessLevel::ReadAccess))
        setUnauthorized();
}

MultiCardPage::~MultiCardPage()
{
    delete pane;
    advancedControlService.reset();
}

bool MultiCardPage::mayChange() const
{
    return authContext->requirePrivilege(common::Privilege::of<common::IMultiCardPage>(),
                                         db::AdminPrivilegeAccessLevel::FullAccess);
}

db::SavedPage MultiCardPage::serializeImpl()
{
    return db::SavedPage();
}

QHBoxLayout* MultiCardPage::getToolbarLayout()
{
    return pane->horizontalLayout_2;
}

PageBase::TaskPtr MultiCardPage::loadData()
{
    const auto task = advancedControlService->getDataForMulticardPage();
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        entityManager->loadData(data);
        updateToolBar();
        updateDisableAllButton();
    });
    return task;
}

PageBase::TaskPtr MultiCardPage::reloadData()
{
    const auto task = advancedControlService->getDataForMulticardPage();
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        entityManager->loadData(data);
        if (!mastersModel)
            return;
        reloadMastersModel();
        detailView->populateModels();
        mastersModel->sort(0, Qt::AscendingOrder);
    });
    return task;
}

// Once the reload has renewed the snapshot: the configuration that a location without one gets when shown is then
// a change its save sends, as after the first load.
void MultiCardPage::showReloaded()
{
    LocationRulesPageHelper::selectGrabbed(masterDetailView, *entityManager, masterId, masterType);
    showSelectedMaster();
    updateToolBar();
    updateDisableAllButton();
}

PageBase::TaskPtr MultiCardPage::persist()
{
    const auto current = detailView->getSelectedConfig();
    QList<std::shared_ptr<db::MulticardConfig>> unsent;
    for (const auto& config : multicardConfigs(*entityManager)) {
        if (!config->isPersistent() && config != current)
            unsent << config;
    }
    auto changes = entityManager->getDataSetForPersist();
    addMulticardChanges(*entityManager, changes);
    leaveOutConfigs(*changes, unsent);
    updateDisableAllButton();
    const auto task = advancedControlService->saveDataForMulticardPage(changes, authContext->getCallerContext());
    task->onFinished(this, [this](TaskPtr) { revert(); });
    return task;
}

// The edits stay in the open editor, so that the operator can save again.
void MultiCardPage::handleSaveDataFailure(TaskPtr)
{
    AsyncMessageBox::critical(this, tr("Error"),
                              tr("Failed to save changes.") + QStringLiteral("\n")
                                  + tr("Your changes are kept; save them again or revert them."),
                              QMessageBox::Ok, QMessageBox::Ok);
    if (mainWindow)
        mainWindow->cancelDeferredPageAction();
}

void MultiCardPage::initModels()
{
    mastersModel = new core::EntityModel(entityManager, this);
    reloadMastersModel();
}

void MultiCardPage::reloadMastersModel()
{
    mastersModel->clearEntities();
    const auto zones = entityManager->getAll<db::AccessZone>(Current);
    mastersModel->addEntities(zones);
    QList<std::shared_ptr<db::Reader>> listed;
    for (const auto& reader : entityManager->getAll<db::Reader>(Current)) {
        const auto [door, relation] = reader->getDoor<1>(Current);
        if (!door)
            continue;
        const int direction = relation ? int(relation->getDirection()) : 0;
        if (!zoneStandsFor(door, direction))
            listed << reader;
    }
    mastersModel->addEntities(listed);
    if (placeholder)
        placeholder->notifyDataChanged();
    updateDisableAllButton();
}

void MultiCardPage::initUi(const db::SavedPage&)
{
    pane->initialize(this);
    detailView = new MulticardDetailsView(authContext, entityManager, snapshotEntityManager, mayChange(), this);
    registerEditorComponent(detailView->getEditorComponent());
    detailView->addReadLocks();
    masterDetailView = new MasterDetailView(mastersModel, detailView, MasterDetailView::Left, MasterDetailView::Tree);
    masterDetailView->setMasterHeader(tr("Locations"));
    pane->verticalLayout_3->addWidget(masterDetailView);
    if (mastersModel->rowCount() > 0) {
        const QModelIndex first = mastersModel->index(0, 0);
        masterDetailView->getMastersView()->selectionModel()->select(first, QItemSelectionModel::Select);
        detailView->setMaster(mastersModel->getEntity(first));
    }
    connectDetailView();
    rules.addRowIcons(
        masterDetailView, mastersModel,
        {QStringLiteral(":/images/common-icons/blue-multicard.png"), tr("Has active multicard configuration"),
         [this](const QModelIndex& index) { return isActiveRow(index); }},
        {QStringLiteral(":/images/common-icons/grey-multicard.png"), tr("Has disabled multicard configuration"),
         [this](const QModelIndex& index) { return isDisabledRow(index); }});
    placeholder = rules.addPlaceholder(
        pane->verticalLayout_3, masterDetailView, mastersModel,
        tr("No locations available.<br/>Please add controllers before setting up advanced features!"));
    InfoBar::createFor<common::IMultiCardPage>(adminPreferenceCache, mainWindow, layout(), this,
                                               QStringLiteral("default"), 1, 0);
}

void MultiCardPage::connectDetailView()
{
    connect(masterDetailView, &MasterDetailView::masterSelected, this, [this](const QModelIndex& index) {
        detailView->setMaster(mastersModel->getEntity(index));
        updateToolBar();
    });
    connect(detailView, &DetailViewBase::editingStarted, this, [this] {
        masterDetailView->getMastersView()->setEnabled(false);
        updateToolBar();
    });
    connect(detailView, &DetailViewBase::editingFinished, this, [this] {
        masterDetailView->getMastersView()->setEnabled(true);
        updateToolBar();
    });
    // The base's own save and revert follow: the editor bar is registered.
    connect(detailView, &MulticardDetailsView::saveChanges, this, &MultiCardPage::grabMasterId);
    connect(detailView, &MulticardDetailsView::revertChanges, this, &MultiCardPage::grabMasterId);
    connect(masterDetailView->getMastersView()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MultiCardPage::showSelectedMaster);
    connect(signalObject(), &common::details::IPageBaseMeta::revertFinished, this, &MultiCardPage::showReloaded);
}

void MultiCardPage::showSelectedMaster()
{
    const QModelIndexList selected = masterDetailView->getMastersView()->selectionModel()->selectedIndexes();
    detailView->setMaster(selected.isEmpty() ? nullptr : mastersModel->getEntity(selected.first()));
}

void MultiCardPage::initToolBar()
{
    rules.addSwitchAllButton();
}

void MultiCardPage::updateDisableAllButton()
{
    rules.updateSwitchAllButton();
}

LocationRulesPageHelper::SwitchAll MultiCardPage::disableAllButton()
{
    LocationRulesPageHelper::SwitchAll button;
    button.disableText = tr("disable all");
    button.enableText = tr("enable all");
    button.noAccess = tr("You have no access to disable");
    button.editing = tr("Tab is under editing.");
    button.nothingConfigured = tr("There is no config for tab.");
    button.disableQuestion = tr("Do you really want to disable every multicard configuration?");
    button.enableQuestion = tr("Do you really want to enable every multicard configuration?");
    button.mayChange = [this] { return mayChange(); };
    button.isEditing = [this] { return detailView && detailView->isEditing(); };
    button.anyActive = [this] { return hasConfig(true); };
    button.anyConfigured = [this] { return hasConfig(false); };
    button.activateAll = [this](bool activate) {
        return advancedControlService->activateAllMulticardConfigs(activate, authContext->getCallerContext());
    };
    button.finished = [this] {
        grabMasterId();
        revert();
    };
    button.failed = [this](const TaskPtr& failed) {
        AsyncMessageBox::critical(this, tr("Error"),
                                  withFailureReason(tr("The multicard configurations could not be changed."), failed),
                                  QMessageBox::Ok, QMessageBox::Ok);
        grabMasterId();
        revert();
    };
    button.rename = [this](int id, const QString& text) { renameToolButton(id, text); };
    button.run = [this](const TaskPtr& task) { runManaged(*this, task, this, qorb::common::CancelOnExit); };
    return button;
}

void MultiCardPage::grabMasterId()
{
    LocationRulesPageHelper::grabMaster(masterDetailView, mastersModel, masterId, masterType);
}

std::shared_ptr<db::MulticardConfig> MultiCardPage::getLocationConfig(const QModelIndex& index) const
{
    const auto entity = mastersModel ? mastersModel->getEntity(index) : nullptr;
    if (const auto reader = std::dynamic_pointer_cast<db::Reader>(entity))
        return reader->getMulticardConfig(Current);
    if (const auto zone = std::dynamic_pointer_cast<db::AccessZone>(entity))
        return zone->getMulticardConfig(Current);
    return nullptr;
}

bool MultiCardPage::isActiveRow(const QModelIndex& index) const
{
    const auto config = getLocationConfig(index);
    return config && !config->getIsDisabled() && hasCountedRule(config);
}

bool MultiCardPage::isDisabledRow(const QModelIndex& index) const
{
    const auto config = getLocationConfig(index);
    return config && config->getIsDisabled() && hasCountedRule(config);
}

bool MultiCardPage::hasConfig(bool activeOnly) const
{
    if (!mastersModel)
        return false;
    for (int row = 0; row < mastersModel->rowCount(); ++row) {
        const auto config = getLocationConfig(mastersModel->index(row, 0));
        if (!config || !hasGroupRule(config))
            continue;
        if (!config->getIsDisabled() || !activeOnly)
            return true;
    }
    return false;
}

} // namespace sarvik::client
