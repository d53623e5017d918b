/*
 * Shows the controllers on the left and, for those selected, a tree of the changes waiting to be
 * uploaded to them. The upload service delivers controllers and pending changes separately;
 * onPendingChangesArrived joins them, and selecting a controller makes onSelectionChanged build
 * its branch. Branches consist of auxiliary rows known by a running number, which also gives their
 * order and lets a "%1 more" row find its category again. A reload therefore has to empty the
 * selection, both models and the number maps together before it fills the list anew and selects
 * the same ids. Upload signals from the service drive such reloads and keep the tool bar current.
 */
#include "upload/UploadPage.h"

#include "ClientLogging.h"
#include "helpers/ACUHelper.h"

#include "ui_UploadPage.h"

#include "entitymanager/EntityManager.h"
#include "helpers/CardHelper.h"
#include "helpers/Helper.h"
#include "models/AcuDelegates.h"
#include "text/ModalMessageBox.h"
#include "setup/tablehelper.h"
#include "helpers/uihelper.h"
#include "models/EntityModel.h"
#include "models/EntityModelItem.h"
#include "models/columns/ACUDetailsColumn.h"
#include "models/columns/DefaultColumn.h"
#include "models/columns/EnumDescription.h"
#include "delegates/ButtonDelegateWidget.h"
#include "delegates/IconDelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"
#include "selectors/PersistentEditorsOnAccess.h"
#include "session/IAuthContext.h"
#include "ui/ReloadOnChange.h"
#include "ui/UIFactory.h"
#include "widgets/InfoBar.h"
#include "widgets/SmartToolBar.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUStatus.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/DeviceCommunicationStatus.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedPage.h"

#include <QListView>
#include <QLoggingCategory>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>

namespace sarvik::client {

using Level = db::AdminPrivilegeAccessLevel;
using ChangeType = db::PendingChangeDataChangeType;
using Param = db::PendingChangeDataChangedParameter;
using db::EntityType;

namespace {
// Entries a user or card category shows before its "%1 more" row. filterPendingChanges skips this
// same number when the rest is asked for, so a first fill with another limit would make the second
// fill repeat or lose entries: filled with 3, the click would still skip 5 and two keys would
// never be listed.
constexpr int CategoryLimit = 5;
// The tool buttons and the "%1 more" row button, by their operation.
constexpr uihelper::Menu UploadId = uihelper::Upload;
constexpr uihelper::Menu UploadAllId = uihelper::Settings;
constexpr uihelper::Menu MonitorId = uihelper::Confirm;
constexpr uihelper::Menu MoreId = uihelper::Revert;

// The labels of the changed parameters, per kind of item that shows them.
const QMap<int, const char*>& userLabels()
{
    // Keyed by the integer value of the changed parameter. The context given to QT_TRANSLATE_NOOP
    // has to stay the class's own, because labelsOf translates these texts with the class's tr().
    static const QMap<int, const char*> labels{
        {200, QT_TRANSLATE_NOOP("sarvik::client::UploadPage", "Privileges")},
        {201, QT_TRANSLATE_NOOP("sarvik::client::UploadPage", "Access group")},
        {202, QT_TRANSLATE_NOOP("sarvik::client::UploadPage", "Multicard group")},
        {203, QT_TRANSLATE_NOOP("sarvik::client::UploadPage", "Manager group")},
        {204, QT_TRANSLATE_NOOP("sarvik::client::UploadPage", "Random checking settings")},
        {205, QT_TRANSLATE_NOOP("sarvik::client::UploadPage", "Anti-passback settings")},
        {206, QT_TRANSLATE_NOOP("sarvik::client::UploadPage", "Headcount limit settings")},
        {207, QT_TRANSLATE_NOOP("sarvik::client::UploadPage", "Validity")},
        {209, QT_TRANSLATE_NOOP("sarvik::client::UploadPage", "PIN")},
        {210, QT_TRANSLATE_NOOP("sarvik::client::UploadPage", "Masterlock privileges")},
        {211, QT_TRANSLATE_NOOP("sarvik::client::UploadPage", "Fingerprints")}};
    return labels;
}

// Derived from the user labels, so a label added there turns up for cards as well unless it is
// removed here. Cards lose 210 and 211 and gain 208, which users do not have.
const QMap<int, const char*>& cardLabels()
{
    static const QMap<int, const char*> labels = [] {
        QMap<int, const char*> made = userLabels();
        made.remove(210);
        made.remove(211);
        made.insert(208, QT_TRANSLATE_NOOP("sarvik::client::UploadPage", "Card type"));
        return made;
    }();
    return labels;
}

// The user labels without 201, 209 and 211. A change with one of these parameters still lists its
// access group, but adds no text after the name.
const QMap<int, const char*>& accessGroupLabels()
{
    static const QMap<int, const char*> labels = [] {
        QMap<int, const char*> made = userLabels();
        for (const int unlabelled : {201, 209, 211})
            made.remove(unlabelled);
        return made;
    }();
    return labels;
}

// Labels for the changes of the controller itself. addControllerSettings makes a child row of each
// labelled change and passes over parameters that are not in this map.
const QMap<int, const char*>& settingsLabels()
{
    static const QMap<int, const char*> labels{
        {100, QT_TRANSLATE_NOOP("sarvik::client::UploadPage", "Network settings")},
        {101, QT_TRANSLATE_NOOP("sarvik::client::UploadPage", "Basic settings")},
        {102, QT_TRANSLATE_NOOP("sarvik::client::UploadPage", "Door configuration")},
        {103, QT_TRANSLATE_NOOP("sarvik::client::UploadPage", "Alert settings")},
        {104, QT_TRANSLATE_NOOP("sarvik::client::UploadPage", "Keyboard settings")},
        {105, QT_TRANSLATE_NOOP("sarvik::client::UploadPage", "AUX I/O settings")},
        {106, QT_TRANSLATE_NOOP("sarvik::client::UploadPage", "Bruteforce protection")},
        {107, QT_TRANSLATE_NOOP("sarvik::client::UploadPage", "Power supply settings")},
        {110, QT_TRANSLATE_NOOP("sarvik::client::UploadPage", "Interlock configuration")},
        {120, QT_TRANSLATE_NOOP("sarvik::client::UploadPage", "Do not disturb")},
        {130, QT_TRANSLATE_NOOP("sarvik::client::UploadPage", "Multicard access")},
        {140, QT_TRANSLATE_NOOP("sarvik::client::UploadPage", "Random checking configuration")},
        {150, QT_TRANSLATE_NOOP("sarvik::client::UploadPage", "Access zones")},
        {180, QT_TRANSLATE_NOOP("sarvik::client::UploadPage", "Disaster plans")},
        {190, QT_TRANSLATE_NOOP("sarvik::client::UploadPage", "Calendar")},
        {191, QT_TRANSLATE_NOOP("sarvik::client::UploadPage", "Activity codes")}};
    return labels;
}

// True for a removal whose parameter is one of the given numbers. The category exclusions are
// built from it: (Removed, 207) matches {200, 207}, while (Modified, 207) does not.
bool isRemovalWith(const UploadPage::Change& change, std::initializer_list<int> params)
{
    return change.first == ChangeType::Removed
        && std::find(params.begin(), params.end(), int(change.second)) != params.end();
}

} // namespace

// A list category of users or cards: what it keeps, what it counts, how it
// titles itself and its entries.
struct UploadPage::ListCategory
{
    // Selects which part of a controller's changes the category reads; several categories may
    // share a type and split its keys between them.
    EntityType type;
    // A key belongs to the category when at least one of its changes has one of these types and
    // also passes params.
    QList<ChangeType> types;
    // Left unset, it accepts any parameter; an empty list would accept none.
    std::optional<QList<Param>> params;
    // One matching change keeps the whole key out, whatever its other changes are. An empty
    // function excludes nothing.
    Exclusion exclusion;
    // Kept untranslated, since the categories are built once; addListCategory translates it and
    // puts the total in place of %1.
    const char* title;
    // Gets the unfiltered changes of the type, so the text can name all labelled changes of a key
    // and not just those that brought it into the category.
    std::function<QString(const UploadPage&, const QString& key, const KeyChanges& all)> entry;
};

// Checks read access and subscribes to controller status updates. Models and widgets are made
// later, in initModels and initUi, which is why reloadData has to cope with a missing
// controllerModel.
UploadPage::UploadPage(std::shared_ptr<core::SessionServiceBundle> bundle,
                       std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                       std::shared_ptr<common::IEntitySignalService> entitySignalService,
                       std::shared_ptr<common::IUploadAPIService> uploadService, const QMap<QString, QVariant>& args)
    : PageBase(std::move(bundle), std::move(taskService), args), ui(new Ui::UploadPage),
      entitySignalService(std::move(entitySignalService)), uploadService(std::move(uploadService))
{
    // The parameters bear the same names as the members and have been moved from by now, so
    // without this-> the assertion would test empty pointers. The same holds for the subscription
    // below.
    Q_ASSERT(this->entitySignalService && this->uploadService);
    if (!authContext->requirePrivilege(common::Privilege::of<common::IUploadPage>(), Level::ReadAccess))
        setUnauthorized();
    // A state update refreshes only the communication states.
    lifecycle
        .reloadOnChange(*this->entitySignalService, [this] { lifecycle.reloads()->runInBackground(refreshStatus()); })
        .setFullReload([this] { revert(); })
        .setDelay(0)
        .follow(EntityType::ACUStatus, common::EntityChange::Updated);
}

// The form object is a plain struct and not a child of the page, so it needs its own delete; the
// widgets it points to belong to the page's object tree.
UploadPage::~UploadPage()
{
    delete ui;
    qCDebug(lcSarvikClient) << "Upload page destroyed.";
}

// Loading

PageBase::TaskPtr UploadPage::loadData()
{
    // Page data comes before the pending changes because onPendingChangesArrived compares the
    // stored controllers with the change map and carries their status over. No model is filled
    // here: initModels takes the controllers from the store.
    const auto page = uploadService->getDataForUploadPage();
    page->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { entityManager->loadData(data); });
    const auto pending = uploadService->getPendingChangeData();
    pending->onFinished(this, [this](const PendingMap& changes) { onPendingChangesArrived(changes); });
    return lifecycle.reloads()->listenThenRead(getTaskService()->createSequence({page, pending}));
}

PageBase::TaskPtr UploadPage::reloadData()
{
    // The model test comes first, so a call before initModels leaves reloadRunning untouched. The
    // exchange sets the flag and reads its old value in one step; a second reload during a running
    // one becomes a no-op task.
    if (!controllerModel || reloadRunning.exchange(true))
        return getTaskService()->createNoOpTask();
    // By id: the rows go with the model's items, the controllers stay.
    const QList<int> kept = selectedAcuIds;
    // Has to run while the rows still exist and uploadingAcuIds is still filled: the signal it
    // raises leads through onSelectionChanged, which looks up the entities of the deselected rows
    // and takes their branches and notes out of the tree. It also empties selectedAcuIds, hence
    // the copy above.
    ui->leftListView->selectionModel()->clearSelection();
    uploadingAcuIds.clear();
    uploadNoteItems.clear();
    selectedAcuIds.clear();
    moreItems.clear();
    controllerModel->clearItems();
    changeTreeModel->clearItems();

    // Same order as in loadData, with two additions: the list has to be refilled, as its model
    // already exists, and the upload state is asked for last.
    const auto page = uploadService->getDataForUploadPage();
    page->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { entityManager->loadData(data); });
    const auto pending = uploadService->getPendingChangeData();
    pending->onFinished(this, [this, kept](const PendingMap& changes) {
        onPendingChangesArrived(changes);
        refillControllers(kept);
    });
    const auto uploading = uploadService->isUploading();
    uploading->onFinished(this, [this](bool running) {
        uploadRunning = running;
        updateToolBar();
    });
    const auto sequence = getTaskService()->createSequence({page, pending, uploading});
    // Runs on success and failure alike. If the flag stayed set after a failure, later reloads and
    // status refreshes would all turn into no-ops.
    sequence->onEnded(this, [this](TaskPtr, bool) { reloadRunning.exchange(false); });
    return sequence;
}

// Takes over a new change map and brings the stored controllers in line with it. The page data
// must be in the store already.
void UploadPage::onPendingChangesArrived(const PendingMap& changes)
{
    pendingChanges = changes;
    QSet<int> listed;
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        listed.insert(it.key()->getId());
    // A controller that the page data names but the change map lacks is taken to be under upload.
    // With controllers 1, 2 and 3 in the store and 1 and 3 in the map, 2 goes into
    // uploadingAcuIds, once even if the map arrives again.
    for (const auto& acu : entityManager->getAll<db::ACU>(common::EntityQueryMethod::Current)) {
        if (acu && !listed.contains(acu->getId()) && !uploadingAcuIds.contains(acu->getId()))
            uploadingAcuIds << acu->getId();
    }
    // The map's own objects go into the store, so that the rows the
    // models hold find their changes by identity; each keeps the status
    // the page data gave its controller.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        const std::shared_ptr<db::ACU>& acu = it.key();
        const auto known = entityManager->getById<db::ACU>(acu->getId(), common::EntityQueryMethod::Current);
        // Read before the add below, after which the store answers with the map's object. A
        // controller the store did not know keeps whatever status it came with.
        const auto status = known ? known->getCurrentStatus() : nullptr;
        entityManager->add(int(db::ACU::type), acu);
        if (status)
            acu->setCurrentStatus(status);
    }
}

// The reload emptied the list.
void UploadPage::refillControllers(const QList<int>& selectedIds)
{
    controllerModel->addEntities(entityManager->getAll<db::ACU>(common::EntityQueryMethod::Current));
    // Collected first and applied in one go, so onSelectionChanged runs once with all the rows and
    // rebuilds the tree from them. Ids that no longer have a row are left unselected.
    QItemSelection selection;
    for (int row = 0; row < controllerModel->rowCount(); ++row) {
        const QModelIndex index = controllerModel->index(row, 0);
        const auto entity = controllerModel->getEntity(index);
        if (entity && selectedIds.contains(entity->getId()))
            selection.select(index, index);
    }
    ui->leftListView->selectionModel()->select(selection, QItemSelectionModel::Select);
}

// Drops the controller from the list as soon as its own upload has succeeded, without waiting for
// the whole transaction to end. An id that has no row leaves the list as it is; the upload state
// is asked for either way.
void UploadPage::onControllerUploaded(int acuId)
{
    for (int row = 0; row < controllerModel->rowCount(); ++row) {
        const auto entity = controllerModel->getEntity(controllerModel->index(row, 0));
        if (entity && entity->getId() == acuId) {
            controllerModel->removeEntity(entity);
            updateToolBar();
            // The removal has shifted the rows, so the loop must not go on with its old count.
            break;
        }
    }
    checkUploadState();
}

// Asks the service instead of deriving the state from the signals, as one controller's success
// does not tell whether others are still being uploaded. The answer arrives later; until then the
// tool bar shows the previous state.
void UploadPage::checkUploadState()
{
    const auto task = uploadService->isUploading();
    task->onFinished(this, [this](bool running) {
        uploadRunning = running;
        updateToolBar();
    });
    task->runManaged(this);
}

// Only the communication states are taken over; the ids told are not used.
PageBase::TaskPtr UploadPage::refreshStatus()
{
    // A running reload fetches the same page data, and the list is empty in the meantime, so there
    // is nothing to refresh.
    if (reloadRunning)
        return getTaskService()->createNoOpTask();
    const auto task = uploadService->getDataForUploadPage();
    // The data set is not loaded into the store as loadData does it. Doing so could replace the
    // controller objects that pendingChanges is keyed by, and changesOf would no longer find them.
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        ACUHelper::takeCommunicationStatuses(
            *entityManager, *data, [this](const std::shared_ptr<db::ACU>& acu) { controllerModel->updateEntity(acu); });
    });
    return task;
}

// Models and form

void UploadPage::initModels()
{
    // Without tool tips: Qt would read a stored name that looks like markup
    // as rich text.
    controllerModel = new core::EntityModel(
        entityManager, {new core::DefaultColumn(QString(), core::DefaultColumn::Plain, this)}, this);
    // Shows what loadData has put into the store. After a reload refillControllers does the same.
    controllerModel->addEntities(entityManager->getAll<db::ACU>(common::EntityQueryMethod::Current));
    controllerModel->setLargeRows(true);
    // Starts empty; selecting controllers fills it.
    changeTreeModel = new core::EntityModel(entityManager, {new core::ACUDetailsColumn(this)}, this);
    changeTreeModel->setLargeRows(true);
    // Rows sort by their number and so stay in the order they were created: categories follow the
    // order of the add calls in updatePendingChangeTree, and entries added later by "%1 more" come
    // after the earlier ones.
    changeTreeModel->setCustomOrderer([](core::EntityModelItem* a, core::EntityModelItem* b) {
        return a->auxData() < b->auxData() ? -1 : (a->auxData() > b->auxData() ? 1 : 0);
    });
}

// Binds the models to the views, then connects the signals, then restores the saved selection. The
// order matters: setModel gives the view a new selection model, so connecting earlier would listen
// to the wrong one, and restoring earlier would leave the tree empty.
void UploadPage::initUi(const db::SavedPage& savedPage)
{
    ui->setupUi(this);
    ui->leftLabel->setText(tr("Controllers"));
    ui->rightLabel->setText(tr("Pending Changes"));
    uihelper::setStyleProperty(ui->leftListWrapper, "page-pane", QStringLiteral("list-left"), true);
    uihelper::setStyleProperty({ui->leftLabel, ui->rightLabel}, "dialog-header", QStringLiteral("h1"));
    uihelper::setStyleProperty(ui->leftFooterMenu, "toolbar", QStringLiteral("gray"), true);
    ui->leftListView->setAccessibleName(tr("Controllers"));
    ui->rightTreeView->setAccessibleName(tr("Pending Changes"));

    ui->leftListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ui->leftListView->setModel(controllerModel);
    // One icon per communication status, all on the same row; the visibility rule shows the one
    // that equals the controller's status and hides the others.
    QList<core::DelegateWidget*> icons;
    for (const db::DeviceCommunicationStatus status : db::getAllDeviceCommunicationStatusValues()) {
        auto* icon = new core::IconDelegateWidget(AcuDelegates::getIconForCommunicationStatus(status), 24, 24, this);
        icon->setTooltip(core::translatedDescription(status, QStringLiteral("Enum: DeviceCommunicationStatus")));
        icon->setVisibilityRule([this, status](const QModelIndex& index) {
            const auto acu = std::dynamic_pointer_cast<db::ACU>(controllerModel->getEntity(index));
            if (!acu)
                return false;
            // A controller without a status object counts as having communication status 0.
            const auto current = acu->getCurrentStatus();
            return (current ? current->getCommunicationStatus() : db::DeviceCommunicationStatus(0)) == status;
        });
        icons << icon;
    }
    ui->leftListView->setItemDelegateForColumn(
        0,
        new core::WidgetStackerDelegate(
            {{core::WidgetStackerDelegate::Left, {}}, {core::WidgetStackerDelegate::Right, icons}}, this));
    core::openEditorsOnAccess(ui->leftListView, controllerModel);

    ui->rightTreeView->setModel(changeTreeModel);
    ui->rightTreeView->setHeaderHidden(true);

    connect(ui->leftListView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &UploadPage::onSelectionChanged);
    auto* meta = uploadService->getMeta();
    using Meta = common::details::IUploadAPIServiceMeta;
    // Success takes away just the one row, whereas a failure or the end of an upload reloads the
    // page, since the pending changes may then differ for several controllers.
    connect(meta, &Meta::uploadSuccess, this,
            [this](int acuId, int, const QStringList&) { onControllerUploaded(acuId); });
    connect(meta, &Meta::uploadFailure, this, [this] { revert(); });
    connect(meta, &Meta::uploadFinished, this, [this] {
        checkUploadState();
        revert();
    });
    connect(meta, &Meta::uploadStarted, this, [this] { checkUploadState(); });

    // Counterpart of serializeImpl, which stores the selected controllers as the filter's location
    // selection. A page saved without one opens with nothing selected.
    const db::SavedFilterFilter filter = uihelper::getPageFilter(savedPage, entityManager);
    if (const auto locations = filter.getLocationSelection()) {
        if (const auto acus = locations->getAcus())
            selectRowsFromArray(*ui->leftListView->selectionModel(), *acus);
    }
    initTreeDelegate();
    checkUploadState();

    InfoBar::createFor<common::IUploadPage>(adminPreferenceCache, mainWindow, layout(), this, QStringLiteral("default"),
                                            1, 0);
}

QHBoxLayout* UploadPage::getToolbarLayout()
{
    return ui->toolBar;
}

// Tool bar and uploads

void UploadPage::initToolBar()
{
    // Without full access smartToolBar and uploadAllButton are not set here, which is why their
    // later uses test for null. Monitoring needs no more than the page itself.
    if (authContext->requirePrivilege(common::Privilege::of<common::IUploadPage>(), Level::FullAccess)) {
        smartToolBar = SmartToolBar::SmartToolBarFactory(ui->leftFooterMenu);
        smartToolBar->addToolButton(
            UploadId, tr("Upload"), [this] { uploadAcus(false); }, [this] { return uploadState(); });
        uploadAllButton = addToolButton(
            UploadAllId, tr("Upload all"), [this] { uploadAcus(true); }, [this] { return uploadAllState(); }, nullptr,
            false, {});
    }
    // Opens the dialog with an empty request, so without an upload id or controllers. Its state
    // function gives no objection at any time.
    addToolButton(
        MonitorId, tr("Monitor uploads"), [this] { openUploadDialog({}); }, [] { return std::optional<QString>(); },
        nullptr, false, {});
    updateToolBar();
}

// The page has two bars, the one under the controller list with "Upload" and the one PageBase
// manages; both have to work out their button states again. Call it after any change of selection
// or of uploadingAcuIds.
void UploadPage::updateToolBar()
{
    if (smartToolBar)
        smartToolBar->updateToolBar();
    PageBase::updateToolBar();
}

// Gives the reason why the selection cannot be uploaded, or nullopt when it can. One controller
// under upload is enough to block the whole selection.
std::optional<QString> UploadPage::uploadState() const
{
    const QModelIndexList rows = ui->leftListView->selectionModel()->selectedRows(0);
    if (rows.isEmpty())
        return tr("No controller selected");
    for (const QModelIndex& index : rows) {
        const auto entity = controllerModel->getEntity(index);
        if (entity && uploadingAcuIds.contains(entity->getId()))
            return tr("Selection contains a controller which is updating");
    }
    return std::nullopt;
}

// Objects only when no controller is free. Not const, because it also sets the indicator style on
// the button while there is something left to upload.
std::optional<QString> UploadPage::uploadAllState()
{
    // Starting with true makes an empty list count as busy. The loop ends at the first free
    // controller: with ids 4, 5 and 6 and only 4 under upload, it stops at 5 and the button is
    // available.
    bool allBusy = true;
    for (int row = 0; row < controllerModel->rowCount() && allBusy; ++row) {
        const auto entity = controllerModel->getEntity(controllerModel->index(row, 0));
        allBusy = entity && uploadingAcuIds.contains(entity->getId());
    }
    if (uploadAllButton)
        uihelper::setStyleProperty(uploadAllButton, "indicator", !allBusy, true);
    if (allBusy)
        return tr("Selection contains a controller which is updating");
    return std::nullopt;
}

// For all, the ids come from the stored controllers and not from the list rows, so the selection
// plays no part.
void UploadPage::uploadAcus(bool all)
{
    QList<int> ids;
    if (all) {
        for (const auto& acu : entityManager->getAll<db::ACU>(common::EntityQueryMethod::Current)) {
            if (acu)
                ids << acu->getId();
        }
    } else {
        for (const QModelIndex& index : ui->leftListView->selectionModel()->selectedRows(0)) {
            if (const auto entity = controllerModel->getEntity(index))
                ids << entity->getId();
        }
    }
    startUpload(ids);
}

// Starts the upload on the service and opens the progress dialog once the task has finished. An
// empty list sends no request at all.
void UploadPage::startUpload(const QList<int>& acuIds)
{
    if (acuIds.isEmpty())
        return;
    // Shared by the callback that receives the upload id and the handler that opens the dialog,
    // both of which outlive this call. If no id has been delivered by then, the dialog is opened
    // with nullopt and the controller ids.
    const auto request = std::make_shared<std::optional<QUuid>>();
    const auto callback = common::Callback<std::optional<QUuid>>::create(
        this, [request](const std::optional<QUuid>& id) { *request = id; }, provideContext());
    const auto task = uploadService->initUpload(acuIds, authContext->getCallerContext(), callback);
    task->onFinished(this, [this, request, acuIds](TaskPtr) { openUploadDialog({*request, acuIds}); });
    task->onFailed(this, [this](TaskPtr failed) { showUploadRefusal(failed->getStoredException()); });
    task->runManaged(this);
}

// Tells the one expected refusal, nothing to upload, from everything else. Both parts of the error
// code have to match; an exception that holds no API error ends in the general message.
void UploadPage::showUploadRefusal(const std::exception_ptr& error)
{
    const auto refusal = common::APIException::extractFromExceptionPtrWithDetails(error);
    const auto& nothing = common::APIException::ResourceNotAvailable;
    if (refusal && refusal->first == nothing.first && refusal->second.first == nothing.second) {
        ModalMessageBox::exec({QMessageBox::Warning, this, tr("Nothing to upload"),
                               tr("No pending change found, nothing to upload."), QMessageBox::Ok, QMessageBox::Ok});
        return;
    }
    ModalMessageBox::exec({QMessageBox::Critical, this, tr("Unknown error"),
                           tr("Unknown error occurred during upload."), QMessageBox::Ok, QMessageBox::Ok});
}

void UploadPage::openUploadDialog(const common::IUploadDialog::Request& request)
{
    UIFactory::openAvailableDialogAfterSaveOrDiscard<common::IUploadDialog>(
        this, {request}, [this](common::IUploadDialog* dialog) { onUploadDialogOpened(dialog); },
        "The upload progress dialog");
}

// exec() blocks here with an event loop of its own, so upload signals still reach the page while
// the dialog is open. The tool bar is worked out again when it closes.
void UploadPage::onUploadDialogOpened(common::IUploadDialog* dialog)
{
    QDialog* window = dialog->dialog();
    window->setModal(true);
    window->exec();
    updateToolBar();
}

// Selection and tree

void UploadPage::onSelectionChanged(const QItemSelection& oldSel, const QItemSelection& newSel)
{
    // Qt passes the newly selected rows as the first argument and the deselected ones as the
    // second, so here oldSel holds what was added and newSel what was taken away. Both carry just
    // the difference, which is why selectedAcuIds keeps the complete selection.
    QList<int> added, removed;
    for (const QModelIndex& index : oldSel.indexes()) {
        const auto entity = controllerModel->getEntity(index);
        if (entity && !selectedAcuIds.contains(entity->getId())) {
            selectedAcuIds << entity->getId();
            added << entity->getId();
        }
    }
    for (const QModelIndex& index : newSel.indexes()) {
        const auto entity = controllerModel->getEntity(index);
        if (!entity)
            continue;
        selectedAcuIds.removeOne(entity->getId());
        removed << entity->getId();
    }
    updateToolBar();
    updatePendingChangeTree(added, removed);
}

// Applies a change of selection to the tree without touching the branches of controllers that stay
// selected. Takes copies of the lists because it strikes ids from them on the way.
void UploadPage::updatePendingChangeTree(QList<int> added, QList<int> removed)
{
    for (const int id : qAsConst(removed)) {
        if (uploadNoteItems.contains(id))
            changeTreeModel->removeAuxItem(uploadNoteItems.value(id));
    }
    for (const int id : qAsConst(added)) {
        if (!uploadingAcuIds.contains(id))
            continue;
        const auto acu = entityManager->getById<db::ACU>(id, common::EntityQueryMethod::Current);
        // addItem draws its number from nextAuxNumber, so the note's number is known beforehand.
        // No other row may be added between these two steps, or the map would point at the wrong
        // one.
        uploadNoteItems.insert(id, nextAuxNumber);
        addItem(tr("%1 is currently under upload.").arg(acu ? acu->getName() : QString::number(id)), QModelIndex());
    }
    // Controllers under upload have a note instead of a branch. Left in the lists, they would get
    // an entity row as well.
    for (const int id : qAsConst(uploadingAcuIds)) {
        added.removeAll(id);
        removed.removeAll(id);
    }
    // Reads the controllers from the store, which holds the change map's own objects; changesOf
    // depends on getting exactly these.
    const auto byIds = [this](const QList<int>& ids) {
        QVariantList values;
        for (const int id : ids)
            values << id;
        return entityManager->getMany<db::ACU>(common::Predicate(common::Predicate::InList, db::ACU::Id, values),
                                               common::EntityQueryMethod::Current);
    };
    if (!removed.isEmpty()) {
        changeTreeModel->removeEntities(byIds(removed));
        // The category rows disappear with their controller, so their "%1 more" numbers have to be
        // dropped too.
        forgetRemovedMoreItems();
    }
    if (added.isEmpty())
        return;
    changeTreeModel->addEntities(byIds(added));
    for (int row = 0; row < changeTreeModel->rowCount(); ++row) {
        const QModelIndex index = changeTreeModel->index(row, 0);
        const auto acu = std::dynamic_pointer_cast<db::ACU>(changeTreeModel->getEntity(index));
        // Controllers selected before already have their categories and would get them twice.
        if (!acu || !added.contains(acu->getId()))
            continue;
        addUserCategories(index, acu, CategoryLimit);
        addCardCategories(index, acu, CategoryLimit);
        addAccessGroupCategories(index, acu);
        addProfileCategories(index, acu, EntityType::TimeProfile, tr("Time profiles to upload"),
                             tr("Time profiles to remove"));
        addProfileCategories(index, acu, EntityType::DoorProfile, tr("Door profiles to upload"),
                             tr("Door profiles to remove"));
        addControllerSettings(index, acu);
        addNothingToUpload(index, acu);
        ui->rightTreeView->expand(index);
    }
}

// A controller that holds everything is no pending change: its row says
// so, as an upload of it would.
void UploadPage::addNothingToUpload(const QModelIndex& row, const std::shared_ptr<db::ACU>& acu)
{
    const ControllerChanges* changes = changesOf(acu);
    if (!changes)
        return;
    // A type can be present with no keys in it, so the row is added only after each type has been
    // looked at and found empty.
    for (const KeyChanges& keys : *changes) {
        if (!keys.isEmpty())
            return;
    }
    addItem(tr("Nothing to upload"), row);
}

// Looks the controller up by object identity, so another object with the same id finds nothing.
// Null means the map has no entry for it, which differs from an entry without changes. The pointer
// leads into pendingChanges and is good until the next map is taken over.
const UploadPage::ControllerChanges* UploadPage::changesOf(const std::shared_ptr<db::ACU>& acu) const
{
    const auto found = pendingChanges.constFind(acu);
    return found == pendingChanges.cend() ? nullptr : &found.value();
}

// Numbers identify rows across the whole tree. The count goes on after a reload, so an old number
// cannot come to mean a new row.
int UploadPage::takeNumber()
{
    return nextAuxNumber++;
}

// Tool tips are read as rich text when they look like it: every row's
// tool tip is its text made safe, so markup in a stored name stays text.
QModelIndex UploadPage::addItem(const QString& text, const QModelIndex& parent)
{
    const int number = takeNumber();
    changeTreeModel->setAuxItemTooltip(number, Qt::convertFromPlainText(text));
    return changeTreeModel->addAuxItem({text}, number, parent);
}

// Changes the text and tool tip but keeps the number, so the row holds its place in the order and
// moreItems entries that name it stay valid.
void UploadPage::setItemText(const QModelIndex& index, const QString& text)
{
    core::EntityModelItem* item = changeTreeModel->item(index);
    const int number = item->auxData();
    item->setAuxData({text}, number);
    changeTreeModel->setAuxItemTooltip(number, Qt::convertFromPlainText(text));
    changeTreeModel->updateAuxItem(number, index.parent());
}

// Returns the keys that have at least one change of a wanted type and parameter, each with just
// those changes. Unset types or params do not filter. A positive limit returns the first keys up
// to that number; with limit 0, skipShown leaves out the first CategoryLimit keys and returns the
// rest, otherwise all matches are returned.
UploadPage::KeyChanges UploadPage::filterPendingChanges(const KeyChanges& changes,
                                                        const std::optional<QList<ChangeType>>& types,
                                                        const std::optional<QList<Param>>& params,
                                                        const Exclusion& exclusion, int limit, bool skipShown)
{
    KeyChanges result;
    // With a category limit of 5 this starts at 6: the first five matching keys bring it down to
    // 1, the sixth brings it to 0 and is the first to be inserted, as are those after it. Without
    // skipShown it starts at 0 and nothing is left out.
    int countdown = skipShown ? CategoryLimit + 1 : 0;
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        QList<Change> kept = it.value();
        bool excluded = false;
        // Runs backwards so that removeAt does not shift entries still to be visited. The
        // exclusion is tested before the filter drops a change, and so also sees changes of types
        // and parameters the category does not want.
        for (int i = kept.size() - 1; i >= 0; --i) {
            if (exclusion && exclusion(kept.at(i)))
                excluded = true;
            if ((types && !types->contains(kept.at(i).first)) || (params && !params->contains(kept.at(i).second)))
                kept.removeAt(i);
        }
        if (kept.isEmpty() || excluded)
            continue;
        // The countdown plays no part here, so a caller may pass skipShown together with a limit,
        // as addListCategory does.
        if (limit > 0) {
            result.insert(it.key(), kept);
            if (result.size() == limit)
                return result;
            continue;
        }
        if (countdown >= 1)
            --countdown;
        if (countdown == 0)
            result.insert(it.key(), kept);
    }
    return result;
}

// Joins the translated labels of the changes, leaving out parameters the map does not know. The
// result is empty when none has a label.
QString UploadPage::labelsOf(const QList<Change>& changes, const QMap<int, const char*>& labels) const
{
    QStringList texts;
    for (const Change& change : changes) {
        if (const char* label = labels.value(int(change.second), nullptr))
            texts << tr(label);
    }
    // Sorted after translation, so the order follows the text the user reads and not the parameter
    // numbers.
    texts.sort(Qt::CaseSensitive);
    return texts.join(QStringLiteral(", "));
}

// Card keys hold the number as decimal text. Text that cannot be read as such counts as 0.
QString UploadPage::formattedCard(const QString& number) const
{
    return CardHelper::defaultFormattedFromNumber(settingsCache, authContext, number.toULongLong(nullptr, 10));
}

// Splits a key such as "12345([Anonymous Visitor])" into the number before the first bracket and
// the owner inside. Here the bracket is at 5, the owner is localised in the "Display name" context
// and the number is formatted. A key without a bracket is just a number.
QString UploadPage::cardWithOwner(const QString& key) const
{
    const int open = key.indexOf(QLatin1Char('('));
    if (open < 0)
        return formattedCard(key);
    // Takes off one closing bracket at the end, if there is one. Brackets within the owner
    // survive: "77(Pool (north))" gives "Pool (north)".
    const QString owner = key.mid(open + 1).chopped(key.endsWith(QLatin1Char(')')) ? 1 : 0);
    const QString context = owner == QLatin1String("[Anonymous Visitor]") ? QStringLiteral("Display name")
                                                                          : QStringLiteral("Special cards");
    return formattedCard(key.left(open)) + QStringLiteral(" (") + common::Localizer::localize(owner, context)
        + QStringLiteral(")");
}

// Holds the rules of the five user and card categories in one place. The kinds handed in must have
// an entry in the map, which only the assertion checks.
const UploadPage::ListCategory& UploadPage::listCategory(MoreKind kind)
{
    const auto name = [](const QString& key) {
        return common::Localizer::localize(key, QStringLiteral("Display name"));
    };
    const auto number = [](const UploadPage& page, const QString& key, const KeyChanges&) -> QString {
        return page.formattedCard(key);
    };
    // Built on the first call and shared by all pages from then on. The entry functions therefore
    // get the page as an argument and capture none; name is captured by value because the local it
    // comes from ends with this call.
    static const QMap<MoreKind, ListCategory> categories{
        {UsersToUpload,
         {EntityType::User,
          {ChangeType::Added, ChangeType::Modified},
          std::nullopt,
          {},
          QT_TR_NOOP("Users to upload (%1)"),
          [name](const UploadPage& page, const QString& key, const KeyChanges& all) -> QString {
              return name(key) + QStringLiteral(" - ") + page.labelsOf(all.value(key), userLabels());
          }}},
        {UsersToRemove,
         {EntityType::User,
          {ChangeType::Removed},
          std::nullopt,
          {},
          QT_TR_NOOP("Users to remove (%1)"),
          [name](const UploadPage&, const QString& key, const KeyChanges&) -> QString { return name(key); }}},
        {CardsToUpload,
         {EntityType::Card,
          {ChangeType::Added, ChangeType::Modified, ChangeType::Restored},
          std::nullopt,
          [](const Change& change) {
              // A card with a removal of parameter 200 or 207 is not offered as an upload, even if
              // it also has an added or modified change.
              return isRemovalWith(change, {200, 207});
          },
          QT_TR_NOOP("Cards to upload (%1)"),
          [](const UploadPage& page, const QString& key, const KeyChanges& all) -> QString {
              // A key without an owner shows the number alone, without the labels of its changes.
              if (!key.contains(QLatin1Char('(')))
                  return page.formattedCard(key);
              return page.cardWithOwner(key) + QStringLiteral(" - ") + page.labelsOf(all.value(key), cardLabels());
          }}},
        {CardsToRemove,
         {EntityType::Card,
          {ChangeType::Removed},
          QList<Param>{Param::Privileges},
          {},
          QT_TR_NOOP("Cards to remove (%1)"),
          number}},
        {CardsToInvalidate,
         {EntityType::Card,
          {ChangeType::Removed},
          QList<Param>{Param::Validity},
          [](const Change& change) { return isRemovalWith(change, {200}); },
          QT_TR_NOOP("Cards to invalidate (%1)"),
          number}}};
    Q_ASSERT(categories.contains(kind));
    return *categories.find(kind);
}

// Adds each category row blank and leaves the rest to addListCategory, which gives it a title or
// removes it. Creating the row first gives it a lower number than its entries and the category
// after it.
void UploadPage::addUserCategories(const QModelIndex& row, const std::shared_ptr<db::ACU>& acu, int limit)
{
    const ControllerChanges* changes = changesOf(acu);
    if (!changes || !changes->contains(EntityType::User))
        return;
    for (const MoreKind kind : {UsersToUpload, UsersToRemove})
        addListCategory(kind, acu, addItem(QString(), row), limit);
}

// Works like addUserCategories, with three categories that divide the card changes among them.
void UploadPage::addCardCategories(const QModelIndex& row, const std::shared_ptr<db::ACU>& acu, int limit)
{
    const ControllerChanges* changes = changesOf(acu);
    if (!changes || !changes->contains(EntityType::Card))
        return;
    for (const MoreKind kind : {CardsToUpload, CardsToRemove, CardsToInvalidate})
        addListCategory(kind, acu, addItem(QString(), row), limit);
}

// Fills one category row, in two passes. The first has a limit and adds the first entries plus a
// "%1 more" row; the second, from onMoreClicked, has limit 0 and adds those left out. The
// controller must have changes and the row must exist. A category that gets no entries loses its
// row.
void UploadPage::addListCategory(MoreKind kind, const std::shared_ptr<db::ACU>& acu, const QModelIndex& categoryItem,
                                 int limit)
{
    const ListCategory& category = listCategory(kind);
    const ControllerChanges* changes = changesOf(acu);
    Q_ASSERT(changes && categoryItem.isValid());
    const KeyChanges& all = (*changes)[category.type];
    // The number outlasts the index, which may go stale once rows are added or removed.
    const int categoryNumber = changeTreeModel->item(categoryItem)->auxData();
    // skipShown is always set but matters only with limit 0, so the same call serves the first
    // fill and the click.
    const KeyChanges shown =
        filterPendingChanges(all, category.types, category.params, category.exclusion, limit, true);
    if (shown.isEmpty()) {
        changeTreeModel->removeAuxItem(categoryNumber, categoryItem.parent());
        return;
    }
    QList<core::EntityModel::AuxItem> entries;
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        const int number = takeNumber();
        const QString text = category.entry(*this, it.key(), all);
        changeTreeModel->setAuxItemTooltip(number, Qt::convertFromPlainText(text));
        entries << core::EntityModel::AuxItem({text}, number);
    }
    // Counted without limit or skipping, as shown holds just a part of the keys. The title thus
    // gives the same total after both passes.
    const int count = Helper::countFilteredPendingChanges(
        filterPendingChanges(all, std::nullopt, category.params, category.exclusion, 0, false), category.types);
    // With 8 users and a limit of 5 the row reads "3 more". With limit 0 no such row is made,
    // since the rest has just been added.
    if (limit > 0 && limit < count) {
        const QString more = tr("%1 more").arg(count - limit);
        // The row uses the next free number without taking it; tool tip, entry and moreItems agree
        // only because takeNumber is not called until all three are done.
        changeTreeModel->setAuxItemTooltip(nextAuxNumber, Qt::convertFromPlainText(more));
        entries << core::EntityModel::AuxItem({more}, nextAuxNumber);
        moreItems.insert(nextAuxNumber, {kind, categoryNumber});
    }
    changeTreeModel->addAuxItems(entries, categoryItem);
    // The "%1 more" row's number is taken whether the row is there or not.
    takeNumber();
    // Replaces the blank text from the first pass, or sets the same title again after a click.
    setItemText(categoryItem, tr(category.title).arg(count));
}

// Lists access groups in full, without a "%1 more" row. With no exclusion, a group that has both a
// removal and another change appears in both categories.
void UploadPage::addAccessGroupCategories(const QModelIndex& row, const std::shared_ptr<db::ACU>& acu)
{
    const ControllerChanges* changes = changesOf(acu);
    if (!changes || !changes->contains(EntityType::AccessGroup))
        return;
    const KeyChanges& all = (*changes)[EntityType::AccessGroup];
    const KeyChanges upload = filterPendingChanges(all, QList<ChangeType>{ChangeType::Added, ChangeType::Modified},
                                                   std::nullopt, {}, 0, false);
    const KeyChanges remove =
        filterPendingChanges(all, QList<ChangeType>{ChangeType::Removed}, std::nullopt, {}, 0, false);
    if (!upload.isEmpty()) {
        const QModelIndex category = addItem(tr("Access groups to upload (%1)").arg(upload.size()), row);
        // The labels come from all changes of the group, not only from those that passed the
        // filter.
        for (auto it = upload.cbegin(); it != upload.cend(); ++it)
            addItem(it.key() + QStringLiteral(" - ") + labelsOf(all.value(it.key()), accessGroupLabels()), category);
    }
    if (!remove.isEmpty()) {
        const QModelIndex category = addItem(tr("Access groups to remove (%1)").arg(remove.size()), row);
        for (auto it = remove.cbegin(); it != remove.cend(); ++it)
            addItem(it.key(), category);
    }
}

// Serves time and door profiles alike, with titles the caller has translated. Entries are bare
// names, without labels.
void UploadPage::addProfileCategories(const QModelIndex& row, const std::shared_ptr<db::ACU>& acu, EntityType type,
                                      const QString& toUpload, const QString& toRemove)
{
    const ControllerChanges* changes = changesOf(acu);
    if (!changes || !changes->contains(type))
        return;
    const KeyChanges& all = (*changes)[type];
    // Unlike for access groups, a change of type None counts as an upload here.
    const QList<QPair<QString, KeyChanges>> categories{
        {toUpload,
         filterPendingChanges(all, QList<ChangeType>{ChangeType::None, ChangeType::Added, ChangeType::Modified},
                              std::nullopt, {}, 0, false)},
        {toRemove, filterPendingChanges(all, QList<ChangeType>{ChangeType::Removed}, std::nullopt, {}, 0, false)}};
    for (const auto& [title, keys] : categories) {
        if (keys.isEmpty())
            continue;
        // arg() applies to the short literal only, so a percent sign in the title is left alone.
        const QModelIndex category = addItem(title + QStringLiteral(" (%1)").arg(keys.size()), row);
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            addItem(it.key(), category);
    }
}

// Adds the controller's own settings, one row per key with its labelled changes below, and then
// one plain row per kind of area or configuration that has changes.
void UploadPage::addControllerSettings(const QModelIndex& row, const std::shared_ptr<db::ACU>& acu)
{
    const ControllerChanges* changes = changesOf(acu);
    if (!changes)
        return;
    const KeyChanges settings = changes->value(EntityType::ACU);
    for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
        // The number in brackets counts all changes of the key, while child rows are made just for
        // labelled ones: three changes, one without a label, read "(3)" with two rows below.
        const QModelIndex item = addItem(tr("Controller settings") + QStringLiteral(" - ") + it.key()
                                             + QStringLiteral(" (%1)").arg(it.value().size()),
                                         row);
        for (const Change& change : it.value()) {
            if (const char* label = settingsLabels().value(int(change.second), nullptr))
                addItem(tr(label), item);
        }
    }
    addConfigurationItem(row, *changes, EntityType::AntiPassbackAreaACU, tr("Anti-passback configuration"));
    addConfigurationItem(row, *changes, EntityType::AntiPassbackAreaGlobal, tr("Global anti-passback configuration"));
    addConfigurationItem(row, *changes, EntityType::MasterlockConfigACU, tr("Masterlock configuration"));
    addConfigurationItem(row, *changes, EntityType::MasterlockConfigGlobal, tr("Global masterlock configuration"));
    addConfigurationItem(row, *changes, EntityType(126), tr("Headcount limit configuration"));
    addConfigurationItem(row, *changes, EntityType::HeadcountAreaGlobal, tr("Global headcount limit configuration"));
    addConfigurationItem(row, *changes, EntityType::ParkingConfigACU, tr("Parking configuration"));
    addConfigurationItem(row, *changes, EntityType::ParkingConfigGlobal, tr("Global parking configuration"));
}

// Says that something of this type changed, without naming what. A type that is missing and one
// without keys both add no row.
void UploadPage::addConfigurationItem(const QModelIndex& row, const ControllerChanges& changes, EntityType type,
                                      const QString& title)
{
    if (!changes.value(type).isEmpty())
        addItem(title, row);
}

// Puts the "Show all" button on the tree. One button serves the whole column, and its rule shows
// it on rows whose number is in moreItems, so forgetting a number also hides its button.
void UploadPage::initTreeDelegate()
{
    auto* more = new core::ButtonDelegateWidget(MoreId, core::ButtonDelegateWidget::Push, this);
    more->setTooltip(tr("Show all"));
    more->setVisibilityRule([this](const QModelIndex& index) {
        const core::EntityModelItem* item = changeTreeModel->item(index);
        return item && !item->isEntity() && moreItems.contains(item->auxData());
    });
    connect(more, &core::ButtonDelegateWidget::clicked, this, &UploadPage::onMoreClicked);
    ui->rightTreeView->setItemDelegateForColumn(
        0,
        new core::WidgetStackerDelegate(
            {{core::WidgetStackerDelegate::Left, {more}}, {core::WidgetStackerDelegate::Right, {}}}, this));
    core::openEditorsOnAccess(ui->rightTreeView, changeTreeModel);
}

// The row is found by its own number, never by a remembered index: the
// rows around it may have been rebuilt since.
void UploadPage::onMoreClicked(const QModelIndex& index)
{
    const core::EntityModelItem* clicked = changeTreeModel->item(index);
    if (!clicked || clicked->isEntity() || !moreItems.contains(clicked->auxData()))
        return;
    const int number = clicked->auxData();
    // Taken out before anything else happens, so a second click on the same row ends at the test
    // above.
    const MoreItem more = moreItems.take(number);
    const QModelIndex category = changeTreeModel->indexOfAuxItem(more.categoryNumber);
    // The category's parent row is the controller. If the category has gone in the meantime there
    // is nothing to fill, and the click ends here.
    const auto acu = category.isValid()
        ? std::dynamic_pointer_cast<db::ACU>(changeTreeModel->getEntity(category.parent()))
        : nullptr;
    if (!acu)
        return;
    // Adds the entries the first pass left out. The "%1 more" row goes last, once the entries it
    // stood for are in place.
    addListCategory(more.kind, acu, category, 0);
    changeTreeModel->removeAuxItem(number);
}

// Drops numbers whose row has left the tree along with its controller. erase() returns the next
// entry, so the loop moves on by itself only when it keeps one.
void UploadPage::forgetRemovedMoreItems()
{
    for (auto it = moreItems.begin(); it != moreItems.end();) {
        if (changeTreeModel->indexOfAuxItem(it.key()).isValid())
            ++it;
        else
            it = moreItems.erase(it);
    }
}

// Saved state

db::SavedPage UploadPage::serializeImpl()
{
    // Before initialisation the list view has no model and so no selection to read; an empty page
    // is saved instead.
    if (!isInitialized())
        return db::SavedPage(0);
    db::SavedFilterFilter filter(0);
    // Stores the selected controllers, which initUi selects again when the page is restored. The
    // tree is not saved, as the selection rebuilds it.
    filter.initLocationSelection()->setAcus(selectedRowsToArray(*ui->leftListView->selectionModel()));
    return uihelper::wrapPageFilter(filter);
}

} // namespace sarvik::client
