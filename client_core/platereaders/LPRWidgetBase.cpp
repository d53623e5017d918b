/*
 * Shows the list of number-plate recognizers with the details, channels and readers of the
 * selected one, and offers commands to add, edit, delete and reconnect them. Data come in through
 * read into entityManager, from which the two models are filled; a change signal leads to
 * reloadData, which fills the list again and restores the selection by row. Connection states take
 * a separate path: updateAllLPRStatus fetches them into lprStatuses, and the warning icon in the
 * list reads them from there. The panel changes no entity itself, since editing happens in a
 * dialog and deleting in the settings service.
 */
#include "platereaders/LPRWidgetBase.h"
#include "ui_LPRWidgetBase.h"

#include "entitymanager/EntityManager.h"
#include "text/ModalMessageBox.h"
#include "delegates/RowIconDelegates.h"
#include "helpers/uihelper.h"
#include "models/EntityModel.h"
#include "models/columns/EntityFieldColumn.h"
#include "delegates/IconDelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"
#include "selectors/PersistentEditorsOnAccess.h"
#include "session/IAuthContext.h"
#include "session/ISettingsCache.h"
#include "ui/ReloadOnChange.h"
#include "widgets/AdditionalToolButton.h"
#include "widgets/OverlayWaitingSpinner.h"
#include "widgets/PlaceholderTutorial.h"
#include "widgets/SmartToolBar.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SubjectPredicate.h"
#include "sarvik/common/ui/IParkingManagementPage.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/Truck_LPR.h"
#include "sarvik/db/Truck_LPRChannel.h"

#include <QCoreApplication>
#include <QTimer>

namespace sarvik::client {

using common::EntityQueryMethod;

namespace {

const QString CameraIcon = QStringLiteral(":/images/common-icons/blue-camera.png");
// The channel icons are registered for the item numbers 0 to 7, which stand for channels 1 to 8.
constexpr int MaxChannels = 8;

QString pleaseWait()
{
    return QCoreApplication::translate("QObject", "Please wait...");
}

} // namespace

LPRWidgetBase::LPRWidgetBase(std::shared_ptr<core::SessionServiceBundle> bundle,
                             std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                             qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner,
                             std::shared_ptr<common::ISettingsAPIService> settingsService,
                             std::shared_ptr<common::IEntitySignalService> entitySignalService,
                             const QMap<QString, QVariant>&, QWidget* parent)
    : DockableWidgetBase(std::move(bundle), std::move(taskService), owner, parent),
      settingsService(std::move(settingsService)), entitySignalService(std::move(entitySignalService)),
      ui(new Ui::LPRWidgetBase)
{
    // The parameters have been moved from, so the checks must read the members.
    Q_ASSERT(this->settingsService && this->entitySignalService);
    // Made here, before anything asks for the plain signal object.
    signalObject();
    // Following starts before the first load; while the panel isn't initialized, reloadData loads
    // the data but leaves the widgets alone.
    followChanges();
}

LPRWidgetBase::~LPRWidgetBase()
{
    // Ends the polling before the form goes, so no further timer tick can call into the panel.
    stopLookup();
    delete ui;
}

// Common way to start a task of this panel. The spinner is for commands the user waits for; status
// requests run without it, as they may recur with each timer tick.
void LPRWidgetBase::run(const TaskPtr& task, bool spinner)
{
    if (spinner)
        task->addMaintainedObject(makeOverlaySpinnerOn(this, true, pleaseWait(), false), true);
    task->runManaged(this);
}

// -- lookup --

void LPRWidgetBase::setLookupInterval(int interval)
{
    // Read when startLookup starts the timer; one that is already running keeps its old interval.
    lookupInterval = interval;
}

// Starts the regular status requests. Calling it again replaces the timer, so there is never more
// than one, and the first request comes after a full interval.
void LPRWidgetBase::startLookup()
{
    stopLookup();
    lookupTimer = new QTimer(this);
    connect(lookupTimer, &QTimer::timeout, this, &LPRWidgetBase::updateAllLPRStatus);
    lookupTimer->start(lookupInterval);
}

void LPRWidgetBase::stopLookup()
{
    if (!lookupTimer)
        return;
    lookupTimer->stop();
    delete lookupTimer;
    // The null pointer marks that no lookup runs, which makes a second stop harmless.
    lookupTimer = nullptr;
}

void LPRWidgetBase::setWritePermission(bool permission)
{
    writePermission = permission;
}

// -- loading --

LPRWidgetBase::TaskPtr LPRWidgetBase::loadData()
{
    return lifecycle.reloads()->listenThenRead(read());
}

// Shared by the first load and by reloads. It refreshes the manager and the connection states but
// not the list rows, which reloadData fills afterwards.
LPRWidgetBase::TaskPtr LPRWidgetBase::read()
{
    const auto task = settingsService->getDataForLPRWidgetBase(authContext->getCallerContext());
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        // The panel edits nothing: what it holds is what the store has.
        entityManager->replaceOnNextLoad(true);
        entityManager->loadData(data);
        // On the first load the list model may not exist yet; updateAllLPRStatus stores the states
        // anyway and tests the model before using it.
        updateAllLPRStatus();
    });
    return task;
}

// The rows keep their places across a reload, not their recognizers.
LPRWidgetBase::TaskPtr LPRWidgetBase::reloadData()
{
    // Row numbers are remembered because populateLPRModel clears the model, after which the old
    // indexes are no longer valid.
    QList<int> rows;
    if (initialized) {
        for (const QModelIndex& index : ui->truckLPRList->selectionModel()->selectedRows(0))
            rows << index.row();
    }
    // This handler builds on the one in read, which has put the new data into the manager.
    return read()->onFinished(this, [this, rows](TaskPtr) {
        if (!initialized)
            return;
        populateLPRModel();
        updateAllLPRStatus();
        QItemSelectionModel* selection = ui->truckLPRList->selectionModel();
        // With the selection emptied first, each select below counts as new and reaches
        // onEntitySelected, which fills the details from the reloaded entities.
        selection->clearSelection();
        for (const int row : rows) {
            // Rows beyond the new end are dropped: if rows 1 and 3 were selected and 3 rows
            // remain, just row 1 is selected again.
            if (row < lprListModel->rowCount())
                selection->select(lprListModel->index(row, 0), QItemSelectionModel::Select);
        }
    });
}

// -- models --

void LPRWidgetBase::initModels()
{
    initLPRListModel();
    initLPRChannelsModel();
}

void LPRWidgetBase::initLPRListModel()
{
    // A repeated call replaces the model. The old one is deleted later, from the event loop, so
    // code still running on it can finish.
    if (lprListModel)
        lprListModel->deleteLater();
    auto* name =
        new core::EntityFieldColumn(tr("Name"), db::Truck_LPR::Name, core::AbstractFieldColumn::StringDisplay(), this);
    lprListModel = new core::EntityModel(entityManager, {name}, this);
    lprListModel->setLargeRows(true);
}

void LPRWidgetBase::initLPRChannelsModel()
{
    if (lprChannelsModel)
        lprChannelsModel->deleteLater();
    lprChannelsModel = new core::EntityModel(entityManager, this);
    const QIcon camera(CameraIcon);
    // The icon is chosen by the item number that populateLPRChannelsModel passes, which is the
    // channel number less 1.
    for (int channel = 0; channel < MaxChannels; ++channel)
        lprChannelsModel->setAuxItemIcon(channel, camera);
    lprChannelsModel->setLargeRows(true);
}

// -- user interface --

void LPRWidgetBase::initUi()
{
    ui->setupUi(this);
    initStyles();
    initLPRList();
    initChannelDetailsTreeView();
    initToolBar();
    populateLPRModel();
    setLPRInfoToEmpty();
    // Selecting the first row makes onEntitySelected fill the details, so this must follow
    // setLPRInfoToEmpty, which would wipe them again.
    if (lprListModel->rowCount() > 0)
        ui->truckLPRList->setCurrentIndex(lprListModel->index(0, 0));
    // The condition decides when the placeholder stands in for the details: with no row or with
    // several selected. It is asked again on each selection change through the connection below.
    placeholder = new PlaceholderTutorial(
        this, tr("Select a single LPR to view the details"), QString(), ui->scrollArea,
        [this] { return ui->truckLPRList->selectionModel()->selectedRows(0).size() != 1; }, true);
    ui->detailsWrapper->layout()->addWidget(placeholder);
    connect(ui->truckLPRList->selectionModel(), &QItemSelectionModel::selectionChanged, placeholder,
            &PlaceholderTutorial::notifyDataChanged);
    updateAllLPRStatus();
}

void LPRWidgetBase::initStyles()
{
    uihelper::setStyleProperty({ui->readersOnChannels, ui->truckLPRDetailslabel, ui->truckLPRLabel}, "dialog-header",
                               QStringLiteral("h1"));
    uihelper::setStyleProperty({ui->nameLabel, ui->channelsLabel, ui->ipAdressLabel, ui->LPRTypeLabel,
                                ui->dataPortLabel, ui->controllerPortLabel},
                               "dialog-header", QStringLiteral("h3"));
}

// setModel has to come first, as it creates the selection model that is connected at the end.
void LPRWidgetBase::initLPRList()
{
    QListView* list = ui->truckLPRList;
    list->setModel(lprListModel);
    list->setFocusPolicy(Qt::NoFocus);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* warning =
        new core::IconDelegateWidget(QPixmap(QStringLiteral(":/images/common-icons/warning.png")), 24, 24, this);
    warning->setTooltip(tr("LPR connections problems"));
    // A recognizer without a known state counts as Disconnected, so the warning also shows until
    // the first status answer arrives.
    warning->setVisibilityRule([this](const QModelIndex& index) {
        const auto lpr = std::dynamic_pointer_cast<db::Truck_LPR>(lprListModel->getEntity(index));
        return lpr && getLPRConnectionStatus(lpr) != Connected;
    });
    auto* delegate = RowIconDelegates::createRightStackedWidgetDelegate(warning, list);
    delegate->setSizeHint(QSize(200, 42));
    list->setItemDelegate(delegate);
    // The icon delegate works with editor widgets, which are opened here as rows are accessed.
    core::openEditorsOnAccess(list, lprListModel);
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &LPRWidgetBase::onEntitySelected,
            Qt::DirectConnection);
}

void LPRWidgetBase::initChannelDetailsTreeView()
{
    ui->channelDetailsTreeView->setModel(lprChannelsModel);
    ui->channelDetailsTreeView->setFocusPolicy(Qt::NoFocus);
    ui->channelDetailsTreeView->expandAll();
    // A double click takes the same way as the toolbar's edit button, but without its enabling
    // rule; the permission and the single selection are therefore tested again in onEditClicked
    // and selectedEdit.
    connect(ui->truckLPRList, &QAbstractItemView::doubleClicked, this, [this] { onEditClicked(); });
}

// Every change of recognizers, channels and their links, one reload at a time, without the spinner.
void LPRWidgetBase::followChanges()
{
    // The links are followed as well as the entities, since assigning a reader to a channel may
    // change a link and neither of the two entities.
    const QList<db::RelationType> links{db::RelationType::Truck_LPRChannelsRelation,
                                        db::RelationType::Truck_LPRChannelReadersRelation};
    auto& reloads =
        lifecycle.reloadOnChange(*entitySignalService, [this] { lifecycle.reloads()->runInBackground(reloadData()); });
    reloads.setDelay(0).follow({db::EntityType::Truck_LPR, db::EntityType::Truck_LPRChannel}).followRelation(links);
    for (const auto relation : links)
        reloads.followRelationReplaced(relation);
}

// Without the privilege no toolbar is made and toolBar stays unset, which is why the other methods
// test it before each update.
void LPRWidgetBase::initToolBar()
{
    if (!authContext->requirePrivilege(common::Privilege::of<common::IParkingManagementPage>(),
                                       db::AdminPrivilegeAccessLevel::FullAccess))
        return;
    toolBar = SmartToolBar::SmartToolBarFactory(ui->listToolbarWrapper);
    // Gives the reason why a command is refused, or nothing when it is allowed. It reads
    // writePermission when called, so a permission set later takes effect with the next toolbar
    // update.
    const auto needsFullAccess = [this]() -> std::optional<QString> {
        if (!writePermission)
            return tr("Needs full access");
        return std::nullopt;
    };
    toolBar->addToolButton(
        uihelper::Add, tr("New"), [this] { onNewClicked(); }, needsFullAccess);
    toolBar->addToolButton(
        uihelper::Edit, tr("Edit"), [this] { onEditClicked(); },
        [this, needsFullAccess]() -> std::optional<QString> {
            // The missing permission is reported before the selection, as selecting another row
            // wouldn't help then.
            if (const auto refused = needsFullAccess())
                return refused;
            if (ui->truckLPRList->selectionModel()->selectedRows(0).size() != 1)
                return tr("Not exactly one recognizer selected");
            return std::nullopt;
        });
    toolBar->addToolButton(
        uihelper::Delete, tr("Delete"), [this] { onDeleteClicked(); },
        [this, needsFullAccess]() -> std::optional<QString> {
            if (const auto refused = needsFullAccess())
                return refused;
            if (ui->truckLPRList->selectionModel()->selectedRows(0).isEmpty())
                return tr("No recognizer selected");
            return std::nullopt;
        });
    AdditionalToolButton* more = AdditionalToolButton::createIcon(toolBar);
    more->addAction(
        tr("Reconnect all LPRs"), uihelper::Operation11, [this] { reconnectAllLPR(); },
        [this, needsFullAccess]() -> std::optional<QString> {
            if (const auto refused = needsFullAccess())
                return refused;
            // Counts what is in the entity manager instead of the selection, because this command
            // concerns all recognizers.
            if (entityManager->getCount(db::EntityType::Truck_LPR,
                                        common::SubjectPredicate<db::Truck_LPR>(common::ConstantPredicate::All),
                                        Current)
                == 0)
                return tr("No recognizer available");
            // Keeps a second request from being started while reconnectAllLPR still waits for the
            // first.
            if (reconnecting)
                return tr("Reconnecting is already in progress");
            return std::nullopt;
        },
        [] {});
    toolBar->updateToolBar();
    // The rules for edit and delete depend on the number of selected rows, so they must be
    // evaluated again with each change.
    connect(ui->truckLPRList->selectionModel(), &QItemSelectionModel::selectionChanged, toolBar,
            &SmartToolBar::updateToolBar, Qt::DirectConnection);
}

// -- contents --

void LPRWidgetBase::populateLPRModel()
{
    // Cleared before filling, so that recognizers deleted since the last load don't stay in the
    // list.
    lprListModel->clearItems();
    lprListModel->addEntities(entityManager->getAll<db::Truck_LPR>(Current));
    // The number of recognizers may have changed, and the reconnect command depends on it.
    if (toolBar)
        toolBar->updateToolBar();
}

// Keeps the details in step with the list. Moving from row 0 to row 1 reports both a deselection
// and a selection: the old details are wiped first, then those of row 1 are filled in.
void LPRWidgetBase::onEntitySelected(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (!deselected.isEmpty()) {
        setLPRInfoToEmpty();
        setChannelsModelToEmpty();
    }
    if (selected.isEmpty())
        return;
    // The argument holds the newly selected rows, not the whole selection; the first of them is
    // shown.
    const auto lpr = std::dynamic_pointer_cast<db::Truck_LPR>(lprListModel->getEntity(selected.indexes().first()));
    if (!lpr) {
        setLPRInfoToEmpty();
        return;
    }
    populateLPRInfo(lpr);
    populateLPRChannelsModel(lpr);
    ui->channelDetailsTreeView->expandAll();
}

// Type 1 has ports of its own and shows both; for another type the data port comes from the
// settings and the controller port is hidden.
void LPRWidgetBase::populateLPRInfo(const std::shared_ptr<db::Truck_LPR>& lpr)
{
    ui->nameValue->setText(lpr->getName());
    ui->channelValue->setText(QString::number(lpr->getLprChannelCount()));
    ui->ipAddressValue->setText(lpr->getHostAddress());
    const bool ownPorts = int(lpr->getLPRType()) == 1;
    // The makers' names, as they stand.
    ui->LPRTypeValue->setText(ownPorts ? QStringLiteral("Techson") : QStringLiteral("Hikvision"));
    if (ownPorts) {
        ui->dataPortValue->setText(QString::number(lpr->getDataPort()));
        ui->controllerPortValue->setText(QString::number(lpr->getControlPort()));
    } else {
        // The server's shared port; the cache refuses an unknown key.
        try {
            // Depends on a settings lookup that may throw; a dash is shown then, and the rest of
            // the details still appear.
            ui->dataPortValue->setText(settingsCache->getValue(db::SettingsDataKey::LprDataPort).toString());
        } catch (const std::exception&) {
            ui->dataPortValue->setText(QStringLiteral("-"));
        }
    }
    // Set on each call in both directions, because the same labels serve recognizers of either
    // type in turn.
    ui->controllerPortValue->setVisible(ownPorts);
    ui->controllerPortLabel->setVisible(ownPorts);
}

void LPRWidgetBase::setLPRInfoToEmpty()
{
    for (QLabel* value : {ui->nameValue, ui->channelValue, ui->ipAddressValue, ui->LPRTypeValue,
                          ui->controllerPortValue, ui->dataPortValue})
        value->clear();
}

void LPRWidgetBase::setChannelsModelToEmpty()
{
    lprChannelsModel->clearItems();
}

// Builds a tree of two levels: a row per channel with its name and description, and below it the
// readers the channel serves.
void LPRWidgetBase::populateLPRChannelsModel(const std::shared_ptr<db::Truck_LPR>& lpr)
{
    lprChannelsModel->clearItems();
    for (const auto& channel : lpr->getLprChannels(Current)) {
        // Channel 3 becomes item 2, which picks the camera icon registered for 2 in
        // initLPRChannelsModel.
        const int aux = channel->getChannel() - 1;
        lprChannelsModel->addAuxItem(
            {QStringLiteral("%1 (%2)").arg(channel->getName(), getChannelDescription(channel))}, aux);
        // The channel row must have been added by now, as its index is the parent of the reader
        // rows.
        const QModelIndex parent = lprChannelsModel->indexOfAuxItem(aux);
        for (const auto& reader : channel->getReaders(Current))
            lprChannelsModel->addEntity(reader, parent);
    }
}

QList<std::shared_ptr<db::Truck_LPR>> LPRWidgetBase::getSelectedLPRs() const
{
    QList<std::shared_ptr<db::Truck_LPR>> lprs;
    // Before initialization the list and its selection can't be asked yet, so nothing counts as
    // selected.
    if (!initialized)
        return lprs;
    for (const QModelIndex& index : ui->truckLPRList->selectionModel()->selectedRows(0)) {
        // A row whose entity isn't a recognizer is skipped, so the result can be shorter than the
        // selection.
        if (const auto lpr = std::dynamic_pointer_cast<db::Truck_LPR>(lprListModel->getEntity(index)))
            lprs << lpr;
    }
    return lprs;
}

LPRWidgetBase::LPRConnectionStatusType
LPRWidgetBase::getLPRConnectionStatus(const std::shared_ptr<db::Truck_LPR>& lpr) const
{
    if (!lpr || !lprStatuses.contains(lpr->getId()))
        return Disconnected;
    const common::LPRStatus status = lprStatuses.value(lpr->getId());
    // Packs the two socket states into one number from 0 to 3: data alone gives 2, control alone
    // 1, both 3. The enumerators of LPRConnectionStatusType must keep to this coding.
    return LPRConnectionStatusType((status.isDataSocketOk_ ? 2 : 0) + (status.isControlSocketOk_ ? 1 : 0));
}

// Asks for the states of all recognizers and returns before the answer is there. It is called by
// the timer, after loads and after reconnecting.
void LPRWidgetBase::updateAllLPRStatus()
{
    const auto task = settingsService->getAllLPRStatus(authContext->getCallerContext());
    task->onFinished(this, [this](QMap<int, common::LPRStatus> statuses) {
        // The whole map is replaced, so a recognizer that is missing from the answer falls back to
        // Disconnected.
        lprStatuses = statuses;
        // The entities are the same, but updating them makes the list look at its rows again, and
        // with them at the warning icon.
        if (lprListModel)
            lprListModel->updateEntities(entityManager->getAll<db::Truck_LPR>(Current));
    });
    run(task);
}

// -- commands --

void LPRWidgetBase::onNewClicked()
{
    if (writePermission)
        openLPRDialog(tr("Add new LPR"), {{QStringLiteral("truckLPRId"), 0}});
}

void LPRWidgetBase::onEditClicked()
{
    if (writePermission)
        selectedEdit();
}

// Opens the dialog for exactly one selected recognizer and does nothing otherwise.
void LPRWidgetBase::selectedEdit()
{
    const auto lprs = getSelectedLPRs();
    if (lprs.size() == 1)
        openLPRDialog(tr("Edit LPR"), {{QStringLiteral("truckLPRId"), lprs.first()->getId()}});
}

void LPRWidgetBase::onDeleteClicked()
{
    if (writePermission)
        selectedDelete();
}

// Asks first, then has the service delete the recognizers in one request.
void LPRWidgetBase::selectedDelete()
{
    const auto lprs = getSelectedLPRs();
    if (lprs.isEmpty())
        return;
    // Ids and names are gathered together before the question, so what is deleted is what the
    // question named, even if the list changes while the box is open.
    QList<int> ids;
    QStringList names;
    for (const auto& lpr : lprs) {
        ids << lpr->getId();
        names << common::Localizer::localize(lpr->getName(), QStringLiteral("LPR"));
    }
    if (ModalMessageBox::exec({QMessageBox::Warning, this, tr("Delete LPR"),
                               tr("Are you sure you want to delete the selected LPRs?\n%1").arg(names.join(", ")),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No})
        != QMessageBox::Yes)
        return;
    const TaskPtr task = settingsService->removeLPRs(ids, authContext->getCallerContext());
    task->onFinished(this, [this](TaskPtr) { revert(); });
    run(task, true);
    // The details are emptied at once, without waiting for the task, because they describe a
    // recognizer that is being deleted.
    setLPRInfoToEmpty();
    setChannelsModelToEmpty();
}

void LPRWidgetBase::reconnectAllLPR()
{
    // Set before the toolbar update, whose rule for this command reads the flag and disables it.
    reconnecting = true;
    if (toolBar)
        toolBar->updateToolBar();
    const TaskPtr task = settingsService->reconnectAllLPRs(authContext->getCallerContext());
    // Clearing the flag here, before the toolbar is updated, makes the command available again.
    // The states are fetched anew because reconnecting may have changed them.
    task->onEnded(this, [this](TaskPtr, bool) {
        updateAllLPRStatus();
        reconnecting = false;
        if (toolBar)
            toolBar->updateToolBar();
    });
    run(task, true);
}

} // namespace sarvik::client
