#include "bagcheck/AbstractBagcheckPage.h"

#include "CoreLogging.h"
#include "bagcheck/AbstractBagcheckDetailsView.h"

#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"
#include "masterdetail/DefaultPane.h"
#include "masterdetail/MasterDetailView.h"
#include "models/EntityModel.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "widgets/EditorComponent.h"
#include "widgets/InfoBar.h"
#include "widgets/PlaceholderTutorial.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAdvancedControlAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/BagcheckConfig.h"
#include "sarvik/db/BagcheckConfigAdministratorsRelation.h"
#include "sarvik/db/BagcheckConfigReaderRelation.h"
#include "sarvik/db/BagcheckConfigRulesRelation.h"
#include "sarvik/db/BagcheckConfigZoneRelation.h"
#include "sarvik/db/BagcheckExceptionGroupRulesRelation.h"
#include "sarvik/db/BagcheckExceptionUserRulesRelation.h"
#include "sarvik/db/BagcheckGroupRulesRelation.h"
#include "sarvik/db/BagcheckRuleCheckGroup.h"
#include "sarvik/db/BagcheckRuleExceptionGroup.h"
#include "sarvik/db/BagcheckRuleExceptionUser.h"
#include "sarvik/db/Reader.h"

#include <QAbstractItemView>
#include <QDebug>
#include <QItemSelectionModel>
#include <QLabel>

namespace sarvik::client {

namespace {

constexpr auto Current = common::EntityQueryMethod::Current;

bool hasContent(const std::shared_ptr<db::BagcheckConfig>& config)
{
    return config->getRuleCount() > 0 || config->getDefaultProbablity() > 0;
}

} // namespace

AbstractBagcheckPage::AbstractBagcheckPage(std::shared_ptr<core::SessionServiceBundle> bundle,
                                           std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                           std::shared_ptr<common::IAdvancedControlAPIService> advancedControlService,
                                           const QMap<QString, QVariant>& pageArgs)
    : PageBase(std::move(bundle), std::move(taskService), pageArgs), pane(new DefaultPane(QMap<QString, QVariant>())),
      advancedControlService(std::move(advancedControlService)), rules(*this, switchAllButton())
{
    Q_ASSERT(this->advancedControlService);
    if (!authContext->requirePrivilege(common::Privilege::of<common::IBagcheckPage>(),
                                       db::AdminPrivilegeAccessLevel::ReadAccess))
        setUnauthorized();
}

AbstractBagcheckPage::~AbstractBagcheckPage()
{
    delete pane;
}

bool AbstractBagcheckPage::mayChange() const
{
    return authContext->requirePrivilege(common::Privilege::of<common::IBagcheckPage>(),
                                         db::AdminPrivilegeAccessLevel::FullAccess);
}

db::SavedPage AbstractBagcheckPage::serializeImpl()
{
    return db::SavedPage(0);
}

QHBoxLayout* AbstractBagcheckPage::getToolbarLayout()
{
    return pane->horizontalLayout_2;
}

PageBase::TaskPtr AbstractBagcheckPage::loadData()
{
    return load(false);
}

PageBase::TaskPtr AbstractBagcheckPage::reloadData()
{
    return load(true);
}

PageBase::TaskPtr AbstractBagcheckPage::load(bool reloading)
{
    const auto task = advancedControlService->getDataForBagcheckPage();
    task->onFinished(this, [this, reloading](std::shared_ptr<common::DataSet> data) { takeData(data, reloading); });
    return task;
}

// A revert has the working store replaced only once the new data are in, so
// a failed reload keeps what the operator sees.
void AbstractBagcheckPage::takeData(const std::shared_ptr<common::DataSet>& data, bool reloading)
{
    entityManager->loadData(data);
    if (!reloading || !mastersModel)
        return;
    reloadMastersModel();
    detailsView->populateModels();
    mastersModel->sort(0, Qt::AscendingOrder);
    LocationRulesPageHelper::selectGrabbed(masterDetailView, *entityManager, grabbedMasterId, grabbedMasterType);
    const QModelIndexList selected = masterDetailView->getMastersView()->selectionModel()->selectedIndexes();
    detailsView->setMaster(selected.isEmpty() ? nullptr : location(mastersModel->getEntity(selected.first())));
    updateSwitchAllButton();
}

std::shared_ptr<db::Entity> AbstractBagcheckPage::location(const std::shared_ptr<db::Entity>& row) const
{
    if (!row)
        return nullptr;
    if (row->getType() == db::EntityType::Reader)
        return entityManager->getById<db::Reader>(row->getId(), Current);
    return entityManager->getById<db::AccessZone>(row->getId(), Current);
}

std::shared_ptr<db::BagcheckConfig> AbstractBagcheckPage::getSelectedConfig() const
{
    return detailsView ? detailsView->getSelectedConfig() : nullptr;
}

PageBase::TaskPtr AbstractBagcheckPage::persist()
{
    const auto selected = getSelectedConfig();
    // Of the configurations never saved only the shown location's goes.
    for (const auto& config : entityManager->getAll<db::BagcheckConfig>(Current)) {
        if (config != selected && !config->isPersistent())
            config->remove();
    }
    if (selected && !hasContent(selected))
        selected->setIsDisabled(true);
    auto changes = entityManager->getDataSetForPersist();
    addChanges(changes);
    qCDebug(lcPorvaneCore) << *changes;
    updateSwitchAllButton();
    const auto task = advancedControlService->saveDataForBagcheckPage(changes, authContext->getCallerContext());
    task->onFinished(this, [this](TaskPtr) { revert(); });
    return task;
}

void AbstractBagcheckPage::addChanges(const std::shared_ptr<common::DataSet>& changes)
{
    entityManager->addEntityChangesToDataSet<db::ACU>(changes);
    entityManager->addEntityChangesToDataSet<db::BagcheckConfig>(changes);
    entityManager->addEntityChangesToDataSet<db::BagcheckRuleCheckGroup>(changes);
    entityManager->addEntityChangesToDataSet<db::BagcheckRuleExceptionUser>(changes);
    entityManager->addEntityChangesToDataSet<db::BagcheckRuleExceptionGroup>(changes);
    entityManager->addRelationChangesToDataSet<db::BagcheckGroupRulesRelation>(changes);
    entityManager->addRelationChangesToDataSet<db::BagcheckConfigReaderRelation>(changes);
    entityManager->addRelationChangesToDataSet<db::BagcheckConfigZoneRelation>(changes);
    entityManager->addRelationChangesToDataSet<db::BagcheckConfigRulesRelation>(changes);
    entityManager->addRelationChangesToDataSet<db::BagcheckExceptionGroupRulesRelation>(changes);
    entityManager->addRelationChangesToDataSet<db::BagcheckExceptionUserRulesRelation>(changes);
    entityManager->addRelationChangesToDataSet<db::BagcheckConfigAdministratorsRelation>(changes);
}

// Reloading here would drop the edits the operator may want to save again.
void AbstractBagcheckPage::handleSaveDataFailure(TaskPtr failed)
{
    AsyncMessageBox::warning(this, tr("Error"),
                             withFailureReason(tr("Failed to save changes."), failed) + QStringLiteral("\n")
                                 + tr("Your changes are kept; save them again or revert them."),
                             QMessageBox::Ok, QMessageBox::Ok);
    if (mainWindow)
        mainWindow->cancelDeferredPageAction();
}

void AbstractBagcheckPage::initModels()
{
    mastersModel = new core::EntityModel(entityManager, this);
    connect(mastersModel, &QAbstractItemModel::dataChanged, signalObject(),
            &common::details::IPageBaseMeta::updateToolBar);
    reloadMastersModel();
}

void AbstractBagcheckPage::reloadMastersModel()
{
    mastersModel->clearEntities();
    mastersModel->addEntities(entityManager->getAll<db::Reader>(Current));
    if (placeholder)
        placeholder->notifyDataChanged();
    updateSwitchAllButton();
}

void AbstractBagcheckPage::initUi(const db::SavedPage&)
{
    pane->initialize(this);
    pane->pageTitle->hide();
    createDetailsView();
    Q_ASSERT(detailsView);
    // Registered first: the bar takes its lock services here, before the
    // first location's lock.
    registerEditorComponent(detailsView->getEditorComponent());
    // The editor bar's Save and Revert reach the page once it is registered.
    connect(detailsView, &AbstractBagcheckDetailsView::saveChanges, this, &AbstractBagcheckPage::grabMasterId);
    connect(detailsView, &AbstractBagcheckDetailsView::revertChanges, this, &AbstractBagcheckPage::grabMasterId);
    masterDetailView = new MasterDetailView(mastersModel, detailsView, MasterDetailView::Left, MasterDetailView::Tree);
    masterDetailView->setMasterHeader(tr("Locations"));
    pane->verticalLayout_3->addWidget(masterDetailView);
    QAbstractItemView* list = masterDetailView->getMastersView();
    if (mastersModel->rowCount() > 0) {
        const QModelIndex first = mastersModel->index(0, 0);
        list->selectionModel()->select(first, QItemSelectionModel::Select);
        detailsView->setMaster(location(mastersModel->getEntity(first)));
    }
    connect(masterDetailView, &MasterDetailView::masterSelected, this, &AbstractBagcheckPage::showMaster);
    connect(detailsView, &DetailViewBase::editingStarted, this, [this, list] {
        list->setEnabled(false);
        updateToolBar();
    });
    connect(detailsView, &DetailViewBase::editingFinished, this, [this, list] {
        list->setEnabled(true);
        updateToolBar();
    });
    rules.addRowIcons(
        masterDetailView, mastersModel,
        {QStringLiteral(":/images/common-icons/blue-bagcheck.png"), tr("Has active random checking configuration"),
         [this](const QModelIndex& index) { return hasActiveConfig(configOfRow(index.row())); }},
        {QStringLiteral(":/images/common-icons/grey-bagcheck.png"), tr("Has disabled random checking configuration"),
         [this](const QModelIndex& index) { return hasDisabledConfig(configOfRow(index.row())); }});
    placeholder = rules.addPlaceholder(
        pane->verticalLayout_3, masterDetailView, mastersModel,
        tr("No locations available.<br/>Please add controllers before setting up advanced features!"));
    updateSwitchAllButton();
    InfoBar::createFor<common::IBagcheckPage>(adminPreferenceCache, mainWindow, layout(), this,
                                              QStringLiteral("default"), 1, 0);
}

void AbstractBagcheckPage::showMaster(const QModelIndex& index)
{
    detailsView->setMaster(location(mastersModel->getEntity(index)));
    if (index.isValid())
        currentMasterIndex = index;
    updateToolBar();
}

void AbstractBagcheckPage::initToolBar()
{
    rules.addSwitchAllButton();
}

void AbstractBagcheckPage::updateSwitchAllButton()
{
    rules.updateSwitchAllButton();
}

LocationRulesPageHelper::SwitchAll AbstractBagcheckPage::switchAllButton()
{
    LocationRulesPageHelper::SwitchAll button;
    button.disableText = tr("disable all");
    button.enableText = tr("enable all");
    button.noAccess = tr("You have no access to this function");
    button.editing = tr("The view is under editing");
    button.nothingConfigured = tr("There is no config for reader");
    button.disableQuestion = tr("Do you really want to disable every random checking configuration?");
    button.mayChange = [this] { return mayChange(); };
    button.isEditing = [this] { return detailsView && detailsView->isEditing(); };
    button.anyActive = [this] { return hasActiveConfig(); };
    button.anyConfigured = [this] { return hasConfig(false); };
    button.activateAll = [this](bool activate) {
        return advancedControlService->activateAllBagcheckConfigs(activate, authContext->getCallerContext());
    };
    button.finished = [this] {
        grabMasterId();
        revert();
    };
    button.failed = [this](const TaskPtr& failed) {
        AsyncMessageBox::critical(
            this, tr("Error"),
            withFailureReason(tr("The random checking configurations could not be changed."), failed), QMessageBox::Ok,
            QMessageBox::Ok);
    };
    button.rename = [this](int id, const QString& text) { renameToolButton(id, text); };
    button.run = [this](const TaskPtr& task) { runManaged(*this, task, this, qorb::common::CancelOnExit); };
    return button;
}

void AbstractBagcheckPage::grabMasterId()
{
    LocationRulesPageHelper::grabMaster(masterDetailView, mastersModel, grabbedMasterId, grabbedMasterType);
}

std::shared_ptr<db::BagcheckConfig> AbstractBagcheckPage::configOfRow(int row) const
{
    const auto reader = mastersModel
        ? std::dynamic_pointer_cast<db::Reader>(mastersModel->getEntity(mastersModel->index(row, 0)))
        : nullptr;
    return reader ? reader->getBagcheckConfig(Current) : nullptr;
}

bool AbstractBagcheckPage::hasActiveConfig(const std::shared_ptr<db::BagcheckConfig>& config) const
{
    return config && !config->getIsDisabled() && hasContent(config);
}

bool AbstractBagcheckPage::hasDisabledConfig(const std::shared_ptr<db::BagcheckConfig>& config) const
{
    return config && config->getIsDisabled() && hasContent(config);
}

bool AbstractBagcheckPage::hasConfig(bool activeOnly) const
{
    for (int row = 0; mastersModel && row < mastersModel->rowCount(); ++row) {
        const auto config = configOfRow(row);
        if (hasActiveConfig(config) || (!activeOnly && hasDisabledConfig(config)))
            return true;
    }
    return false;
}

// Unlike the form with a configuration, this one ignores rules and the
// default probability.
bool AbstractBagcheckPage::hasActiveConfig() const
{
    for (int row = 0; mastersModel && row < mastersModel->rowCount(); ++row) {
        const auto config = configOfRow(row);
        if (config && !config->getIsDisabled())
            return true;
    }
    return false;
}

} // namespace sarvik::client
