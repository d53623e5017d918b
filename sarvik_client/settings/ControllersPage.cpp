/*
 * Shows the registered controllers in a sortable table and runs the operator's work on them, from
 * discovery and editing to resets and firmware upgrades. Rows come from the settings service into
 * a model the page owns from its construction; a proxy sorts them, and selections travel as
 * controller ids, since row numbers change with sorting and reloads. Changes to controllers set
 * controllersChanged and bring a full reload, while status updates alone refresh the communication
 * column. Deleting, resetting and upgrading ask first, and their requests run as tasks whose
 * callbacks show an error, reload the page or register progress tasks.
 */
#include "settings/ControllersPage.h"

#include "ClientLogging.h"
#include "widgets/SizeableTableView.h"

#include "ui_ControllersPage.h"

#include "helpers/ACUHelper.h"
#include "text/ModalMessageBox.h"
#include "setup/tablehelper.h"
#include "helpers/uihelper.h"
#include "models/CustomRoles.h"
#include "settings/ControllersPageModel.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "session/ITaskRegistry.h"
#include "ui/ReloadOnChange.h"
#include "ui/UIFactory.h"
#include "widgets/AdditionalToolButton.h"
#include "widgets/DecoratedTableDelegate.h"
#include "widgets/InfoBar.h"
#include "widgets/OperationsDelegate.h"
#include "widgets/OverlayWaitingSpinner.h"
#include "widgets/PlaceholderTutorial.h"
#include "widgets/SmartToolBar.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/RegexValidation.h"
#include "sarvik/common/details/IUploadAPIServiceMeta.h"
#include "sarvik/common/ui/IControllerEditorDialog.h"
#include "sarvik/common/ui/IControllerReplaceDialog.h"
#include "sarvik/common/ui/IDiscoveryDialog.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/DeviceCommunicationStatus.h"
#include "sarvik/db/SettingsDataKey.h"
#include "openers/AcuOpeners.h"

#include <QDebug>
#include <QHostAddress>
#include <QIcon>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QTimer>

#include <utility>

namespace sarvik::client {

namespace {

using Row = ControllersPageModel::Row;
constexpr int NameColumn = ControllersPageModel::NameColumn;
constexpr int TypeColumn = ControllersPageModel::TypeColumn;
constexpr int FirmwareColumn = ControllersPageModel::FirmwareColumn;
constexpr int AddressColumn = ControllersPageModel::AddressColumn;
const QString WarningIcon = QStringLiteral(":/images/compatibility/warning.png");

bool needsFirmwareUpgrade(const Row& row)
{
    return ControllersPageModel::needsFirmwareUpgrade(row);
}

bool hasAddressMismatch(const Row& row)
{
    return ControllersPageModel::hasAddressMismatch(row);
}

QString dotted(int address)
{
    return QHostAddress(quint32(address)).toString();
}

// Builds a request with the warning icon; a box with another icon, like the question in
// removeController, has to list the fields itself. Without a default button given, NoButton leaves
// the choice to the message box.
ModalMessageBox::Request box(QWidget* parent, const QString& title, const QString& text,
                             QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                             QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    return {QMessageBox::Warning, parent, title, text, buttons, defaultButton};
}

} // namespace

// Upload signals and entity changes are wired up here, before initUi and initToolBar, so the
// callbacks cannot count on widgets being there.
ControllersPage::ControllersPage(std::shared_ptr<core::SessionServiceBundle> bundle,
                                 std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                 std::shared_ptr<common::IEntitySignalService> entitySignals,
                                 std::shared_ptr<common::ISettingsAPIService> settings,
                                 std::shared_ptr<common::IUploadAPIService> upload, const QMap<QString, QVariant>& args)
    : PageBase(std::move(bundle), std::move(taskService), args), entitySignals(std::move(entitySignals)),
      settings(std::move(settings)), upload(std::move(upload)), ui(new Ui::ControllersPage()),
      // The data may arrive before the table is built.
      model(std::make_shared<ControllersPageModel>())
{
    Q_ASSERT(this->entitySignals && this->settings && this->upload);
    // Reading rights are enough to open the page. Without them it is marked unauthorised, and the
    // connections below are made all the same.
    if (!authContext->requirePrivilege(common::Privilege::of<common::IControllersPage>(),
                                       db::AdminPrivilegeAccessLevel::ReadAccess))
        setUnauthorized();
    // smartToolBar is null until initToolBar runs, and an upload may start or end before that. The
    // tool bar must be told because deleting is refused while uploading is set.
    const auto uploadChanged = [this] {
        if (smartToolBar)
            smartToolBar->updateToolBar();
    };
    auto* uploads = this->upload->getMeta();
    connect(uploads, &common::details::IUploadAPIServiceMeta::uploadStarted, this, [this, uploadChanged] {
        uploading = true;
        uploadChanged();
    });
    connect(uploads, &common::details::IUploadAPIServiceMeta::uploadFinished, this, [this, uploadChanged] {
        uploading = false;
        uploadChanged();
    });
    // Whoever changes controllers, the page reloads; state updates refresh only the communication column.
    lifecycle
        .reloadOnChange(*this->entitySignals,
                        [this] {
                            // The ACU subscription below sets the flag and reloadData clears it. A
                            // status update that comes in while a controller change is still
                            // waiting therefore leads to the full reload and not to the smaller
                            // one.
                            if (controllersChanged)
                                revert();
                            else
                                lifecycle.reloads()->runInBackground(refreshStatus());
                        })
        .setFullReload([this] { revert(); })
        .setDelay(0)
        .follow(db::EntityType::ACU, common::EntityChange::AnyCompleted,
                [this](const QList<int>&) { return controllersChanged = true; })
        .follow(db::EntityType::ACUStatus, common::EntityChange::Updated);
}

ControllersPage::~ControllersPage()
{
    delete ui;
}

// Controllers report the MD5 digest of their password; an unset system
// password is the empty one.
bool ControllersPage::hasFullAccess() const
{
    // Decides which tools initToolBar offers and whether a double click opens the editor; the
    // constructor asks for read access alone.
    return authContext->requirePrivilege(common::Privilege::of<common::IControllersPage>(),
                                         db::AdminPrivilegeAccessLevel::FullAccess);
}

// The page reads the columns it shows, not whole controllers.
PageBase::TaskPtr ControllersPage::loadData()
{
    const auto task = settings->getControllersPageRows();
    task->onFinished(this, [this](QList<Row> rows) {
        model->setControllers(rows);
        // The upload signals tell of changes from now on; an upload that was running before the
        // page opened has to be asked for. Until the answer comes, uploading keeps the value it
        // had.
        const auto query = upload->isUploading();
        query->onFinished(this, [this](bool running) {
            uploading = running;
            if (smartToolBar)
                smartToolBar->updateToolBar();
        });
        query->runUnmanaged();
    });
    return lifecycle.reloads()->listenThenRead(withPasswordVerdicts(task));
}

// The base's revert has the next loadData replace the store, so a failed
// reload keeps what the operator saw.
PageBase::TaskPtr ControllersPage::reloadData()
{
    // This reload reads what the controllers' notices told.
    controllersChanged = false;
    // The flag was cleared before this read was created, so a change announced while the rows are
    // on their way sets it again and is not lost.
    const auto task = settings->getControllersPageRows();
    task->onFinished(this, [this](QList<Row> rows) {
        // Noted before the rows are replaced and selected again afterwards. Ids are used because a
        // controller may now stand in another row; one that has been deleted is skipped by
        // selectControllers.
        const QList<int> selected = selectedIds();
        model->setControllers(rows);
        if (placeholder)
            placeholder->notifyDataChanged();
        selectControllers(selected);
        operations->updateOperations();
        // The tool bar follows the rows as well as the selection: a controller that has received
        // its firmware no longer needs an upgrade though it is still selected.
        updateToolBar();
    });
    const auto both = withPasswordVerdicts(task);
    both->addMaintainedObject(makeOverlaySpinnerOn(ui->statusRefreshLabel, true, tr("Please wait..."), false), false);
    return both;
}

// The backend compares the passwords; the page hears only which controllers
// report another one than the system's.
PageBase::TaskPtr ControllersPage::withPasswordVerdicts(const TaskPtr& pageData)
{
    const auto verdicts = settings->getControllersWithOtherPassword();
    verdicts->onFinished(this, [this](QList<int> ids) {
        // exchange stores the new set and yields the old one. Both are refreshed, since rows that
        // lost the mark must be redrawn as well as those that gained it: with {3, 5} before and
        // {5, 8} now, controllers 3, 5 and 8 are refreshed.
        const QSet<int> before = std::exchange(otherPassword, QSet<int>(ids.begin(), ids.end()));
        if (model)
            model->refresh(before + otherPassword);
    });
    return getTaskService()->createParallel({pageData, verdicts});
}

// One reload at a time: a change told while one runs starts one more after it.
void ControllersPage::onControllersChanged(const QList<int>&)
{
    controllersChanged = true;
    lifecycle.reloads()->request();
}

// Only the communication states are taken over; the next reload brings the rest.
PageBase::TaskPtr ControllersPage::refreshStatus()
{
    const auto task = settings->getControllersPageRows();
    task->onFinished(this, [this](QList<Row> rows) {
        model->takeCommunicationStatuses(rows);
        updateToolBar();
    });
    return task;
}

// Saves the sort order and nothing else: one table in one component in one page. initTable reads
// it back through getPageTable, so the nesting has to stay the same on both sides.
db::SavedPage ControllersPage::serializeImpl()
{
    db::SavedComponent_Tables table(0);
    table.setSort({uihelper::serializeSorting(ui->tableView)});
    db::SavedComponent state(0);
    state.setTables({table});
    db::SavedPage page(0);
    page.setPageData(state);
    return page;
}

void ControllersPage::initUi(const db::SavedPage& savedPage)
{
    ui->setupUi(this);
    uihelper::setStyleProperty(ui->statusRefreshInfoLabel, "dialog-information", QStringLiteral("type1"), true);
    uihelper::setStyleProperty(ui->controllersHeader, "dialog-header", QStringLiteral("h1"), true);
    ui->tableView->setAccessibleName(tr("Controllers"));
    initTable(savedPage);
    placeholder = new PlaceholderTutorial(
        this, tr("No controllers yet. Find controllers with discovery, or add them manually."),
        QStringLiteral(":images/placeholders/controllers.png"), ui->tableView, [this] { return model->rowCount() < 1; },
        true);
    ui->contentLayout->insertWidget(1, placeholder);
    InfoBar::createFor<common::IControllersPage>(adminPreferenceCache, mainWindow, layout(), this,
                                                 QStringLiteral("default"), 1, 0);
}

void ControllersPage::initTable(const db::SavedPage& savedPage)
{
    proxy = std::make_shared<QSortFilterProxyModel>();
    uihelper::initializeTable(ui->tableView, proxy, model, false);
    ui->tableView->setTableName(QStringLiteral("ControllersPage"), {1.5f, 1, 1, 1, 1, 1, 1, 1, 1}, true);
    mainWindow->registerSizeableTable(ui->tableView);
    addRoleProviders();
    uihelper::restoreSorting(ui->tableView, uihelper::getPageTable(savedPage));

    operations = std::make_shared<OperationsDelegate>(model, proxy, nullptr, [](const QModelIndex&) { return false; });
    operations->setupForView(ui->tableView, NameColumn, {uihelper::Menu(76), uihelper::Menu(116)}, std::nullopt);

    proxy->setSortRole(SorterRole);
    ui->tableView->sortByColumn(NameColumn, Qt::AscendingOrder);
    ui->tableView->hideColumn(TypeColumn);
    ui->tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A view gets a new selection model when its model is set, so this connection has to come
    // after initializeTable; made earlier, it would hang on an object no longer used.
    connect(ui->tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ControllersPage::onSelectionChanged);
}

// Registers functions the model calls when a view asks for an icon, a tooltip or the warning text;
// an empty QVariant means there is none. They read the state at that moment, which is why a change
// to otherPassword must be followed by a refresh of the rows.
void ControllersPage::addRoleProviders()
{
    model->setRoleHandler(DecoratedTableDelegate::RightIconsRole, [](const QModelIndex& index, const Row& acu) {
        const bool warn = (index.column() == FirmwareColumn && needsFirmwareUpgrade(acu))
            || (index.column() == AddressColumn && hasAddressMismatch(acu));
        return warn ? QVariant(QVariantList{QIcon(WarningIcon)}) : QVariant();
    });
    model->setRoleHandler(Qt::ToolTipRole, [](const QModelIndex& index, const Row& acu) {
        // Service firmware is tested first: a controller that has it and also needs an upgrade
        // shows the loading failure, not the hint about a new version.
        if (index.column() == FirmwareColumn) {
            if (acu.hasServiceFirmware)
                return QVariant(tr("Unable to load firmware. Please upgrade firmware."));
            if (acu.needsFirmwareUpgrade)
                return QVariant(tr("New firmware version is available."));
        }
        if (index.column() == AddressColumn && hasAddressMismatch(acu))
            return QVariant(tr("Controller seems to be at address: %1").arg(dotted(acu.lastKnownIpAddress)));
        return QVariant();
    });
    model->setRoleHandler(WarningTextRole, [this](const QModelIndex& index, const Row& acu) {
        if (index.column() != NameColumn)
            return QVariant();
        QStringList problems;
        // An uninitialised controller gets one of two texts. The waiting text needs both a due
        // reset and the offline state; with either missing, the operator is told to act. A
        // different password adds a further message, so a cell can hold two of them.
        if (!acu.isInitialized && acu.resetUploadDue
            && acu.communicationStatus == int(db::DeviceCommunicationStatus::Offline))
            problems << tr("Controller is not yet initialized: it does not answer. Its reset waits for it and "
                           "uploads its configuration once it answers.");
        else if (!acu.isInitialized)
            problems << tr("Controller is not yet initialized. Use 'Replace' or 'Reset and upload' to do the "
                           "initialization.");
        if (otherPassword.contains(acu.acuId))
            problems << tr("Controller's password is different than the system password. Try 'Reset and upload' "
                           "to resolve this issue.");
        return problems.isEmpty() ? QVariant() : QVariant(problems.join(QLatin1Char('\n')));
    });
}

QHBoxLayout* ControllersPage::getToolbarLayout()
{
    return ui->toolBar;
}

// State functions return nullopt when the action can be used and otherwise the reason why not.
// Their answers are taken over by updateToolBar, so a change to whatever they depend on, such as
// the selection or uploading, must be followed by that call.
void ControllersPage::initToolBar()
{
    smartToolBar = SmartToolBar::SmartToolBarFactory(ui->tableToolbarWrapper);
    const auto always = [] { return std::optional<QString>(); };
    const auto one = [this] { return oneSelectedState(); };
    // Without full access the method ends here after two tools: the editing tools, the shortcuts
    // and the menu behind the extra button are not created.
    if (!hasFullAccess()) {
        addToolButton(uihelper::Operation30, tr("Test communication"), [this] { testCommunication(); }, always, nullptr,
                      false, {});
        smartToolBar->addToolButton(
            uihelper::AcuDatasheet, tr("Controller datasheet"), [this] { showDatasheet(); }, one);
        smartToolBar->updateToolBar();
        return;
    }
    addToolButton(uihelper::Operation29, tr("Discovery"), [this] { discovery(); }, always, nullptr, false, {});
    addToolButton(uihelper::Operation30, tr("Test communication"), [this] { testCommunication(); }, always, nullptr,
                  false, {});
    smartToolBar->addToolButton(
        uihelper::Add, tr("New controller"), [this] { newController(); }, always);
    smartToolBar->addToolButton(
        uihelper::Edit, tr("Edit"), [this] { editControllerWizard(); }, one);
    smartToolBar->addToolButton(
        uihelper::Delete2, tr("Delete"), [this] { removeController(); }, [this] { return deleteState(); });
    smartToolBar->addToolButton(
        uihelper::AcuDatasheet, tr("Controller datasheet"), [this] { showDatasheet(); }, one);
    smartToolBar->addAlternativeShortcut(uihelper::Add, QKeySequence(QKeySequence::New));
    smartToolBar->addAlternativeShortcut(uihelper::Delete2, QKeySequence(QKeySequence::Delete));

    const auto nothing = [] {};
    AdditionalToolButton* more = AdditionalToolButton::createIcon(smartToolBar);
    // The identifiers do not match the titles in this menu: ResetAndUpload stands for replacing,
    // Revert for reset and upload, ResetAndUpload2 for reboot. Go by the title and the function
    // called.
    more->addAction(
        uihelper::ResetAndUpload, tr("Replace controller"), [this] { replaceController(); }, one, nothing);
    more->addAction(
        uihelper::Revert, tr("Reset and upload"), [this] { resetAndUploadController(); },
        [this] { return anySelectedState(); }, nothing);
    more->addAction(
        uihelper::ResetAndUpload2, tr("Reboot"), [this] { rebootController(); }, [this] { return anySelectedState(); },
        nothing);
    more->addAction(
        uihelper::Up, tr("Upgrade firmware"), [this] { upgradeFirmware(); }, [this] { return firmwareState(); },
        nothing);
    smartToolBar->updateToolBar();
}

void ControllersPage::onSelectionChanged(const QItemSelection&, const QItemSelection&)
{
    if (smartToolBar)
        smartToolBar->updateToolBar();
}

QList<int> ControllersPage::selectedIds() const
{
    // Works from the view's selection to ids: selectedRows yields rows selected in full, and the
    // id is read through the proxy, because these are view rows. An empty list also comes back
    // while the view has no model yet.
    QList<int> ids;
    if (!ui->tableView->selectionModel())
        return ids;
    for (const QModelIndex& row : ui->tableView->selectionModel()->selectedRows(NameColumn))
        ids << proxy->data(proxy->index(row.row(), NameColumn), EntityIdRole).toInt();
    return ids;
}

// Returns a copy, not the model's pointer: callers keep it across message boxes and dialogs, and a
// reload in the meantime replaces the model's rows.
std::optional<ControllersPage::Row> ControllersPage::controller(int id) const
{
    const Row* row = model->controller(id);
    return row ? std::optional<Row>(*row) : std::nullopt;
}

QList<ControllersPage::Row> ControllersPage::selectedControllers() const
{
    QList<Row> controllers;
    for (const int id : selectedIds()) {
        if (const auto acu = controller(id))
            controllers << *acu;
    }
    return controllers;
}

// Whole rows, added to what is selected, wherever the rows are now.
void ControllersPage::selectControllers(const QList<int>& ids)
{
    // All ranges are gathered first and selected in one go, which gives one selectionChanged and
    // one tool bar update instead of one per controller. A range runs from column 0 to the last,
    // hidden ones included, because selectedRows passes over partly selected rows.
    QItemSelection rows;
    for (const int id : ids) {
        const QModelIndex source = model->indexOf(id);
        if (!source.isValid())
            continue;
        const QModelIndex first = proxy->mapFromSource(source.siblingAtColumn(0));
        rows.select(first, first.siblingAtColumn(proxy->columnCount() - 1));
    }
    if (!rows.isEmpty())
        ui->tableView->selectionModel()->select(rows, QItemSelectionModel::Select);
}

std::optional<QString> ControllersPage::oneSelectedState() const
{
    const int count = selectedIds().size();
    if (count == 0)
        return tr("No controller selected");
    if (count > 1)
        return tr("Multiple controllers selected");
    return std::nullopt;
}

std::optional<QString> ControllersPage::anySelectedState() const
{
    if (selectedIds().isEmpty())
        return tr("No controller selected");
    return std::nullopt;
}

std::optional<QString> ControllersPage::deleteState() const
{
    if (selectedIds().isEmpty())
        return tr("No controller selected");
    if (uploading)
        return tr("You cannot delete Controllers while uploading!");
    return std::nullopt;
}

std::optional<QString> ControllersPage::firmwareState() const
{
    if (selectedIds().isEmpty())
        return tr("No controller selected");
    // One controller that needs the upgrade is enough, even in a mixed selection; upgradeFirmware
    // leaves the others out.
    for (const auto& acu : selectedControllers()) {
        if (needsFirmwareUpgrade(acu))
            return std::nullopt;
    }
    return tr("Selected controlles do not need a firmware upgrade");
}

void ControllersPage::discovery()
{
    qCDebug(lcSarvikClient) << "Discovery Start";
    // exec runs its own event loop, and the page may be closed while the dialog is open. QPointer
    // turns null when that happens, so the page is touched only after a check.
    UIFactory::openDialogAfterSaveOrDiscard<common::IDiscoveryDialog>(
        this, {}, [self = QPointer<ControllersPage>(this)](common::IDiscoveryDialog* dialog) {
            QDialog* window = dialog->dialog();
            window->setModal(true);
            if (window->exec() == QDialog::Accepted && self)
                self->revert();
        });
}

void ControllersPage::testCommunication()
{
    const auto task = settings->testCommunication();
    task->onFinished(this, [this](TaskPtr) { revert(); });
    task->runManaged(this);
}

void ControllersPage::newController()
{
    const auto task = settings->getFreeIPCount();
    task->onFinished(this, [this](qint32 free) {
        if (free == 0) {
            ModalMessageBox::exec(box(this, tr("Warning"), tr("No IP addresses left in the IP pool.")));
            return;
        }
        // An empty argument map opens the editor for a new controller; editControllerWizard passes
        // the id to edit.
        UIFactory::openDialogAfterSaveOrDiscard<common::IControllerEditorDialog>(
            this, {QMap<QString, QVariant>()},
            [self = QPointer<ControllersPage>(this)](common::IControllerEditorDialog* dialog) {
                if (self)
                    self->onNewControllerDialogInitialized(dialog);
            });
    });
    task->onFailed(this, [this](TaskPtr failed) { handleLoadDataFailure(failed); });
    runManaged(*this, task, this, qorb::common::CancelOnExit);
}

// The page learns of a saved controller through its subscriptions.
void ControllersPage::onNewControllerDialogInitialized(common::IControllerEditorDialog* dialog)
{
    QDialog* window = dialog->dialog();
    window->setWindowTitle(tr("New controller"));
    window->setModal(true);
    window->exec();
}

// Connected by setupUi through its name, like other on_object_signal slots. The tool bar's one-row
// rule does not apply here, and with several rows selected the first one is edited. The access
// check is repeated because the double click works without the Edit tool.
void ControllersPage::on_tableView_doubleClicked(const QModelIndex&)
{
    if (hasFullAccess())
        editControllerWizard();
}

void ControllersPage::editControllerWizard()
{
    const QList<int> ids = selectedIds();
    if (ids.isEmpty())
        return;
    const QString title = tr("Edit controller");
    UIFactory::openDialogAfterSaveOrDiscard<common::IControllerEditorDialog>(
        this, {QMap<QString, QVariant>{{QStringLiteral("id"), ids.first()}}},
        [title](common::IControllerEditorDialog* dialog) {
            QDialog* window = dialog->dialog();
            window->setWindowTitle(title);
            window->setModal(true);
            window->exec();
        });
}

void ControllersPage::removeController()
{
    // deleteState refuses this too, but the tool bar shows the state of its last update, so the
    // flag is read again when the action runs.
    if (uploading) {
        ModalMessageBox::exec(
            box(this, tr("Cannot delete Controller"), tr("You cannot delete Controllers while uploading!")));
        return;
    }
    if (ModalMessageBox::exec({QMessageBox::Question, this, tr("Warning"),
                               tr("Controller(s) will be deleted. Continue?"), QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::NoButton})
        != QMessageBox::Yes)
        return;
    // Events a controller holds that are not stored yet go with it: the operator is told how many first.
    const QList<int> ids = selectedIds();
    // Nothing is deleted yet. The ids are fixed here and captured by value, so a selection changed
    // before the answer comes does not alter what is deleted.
    const auto counts = settings->getUndeliveredEventCounts(ids, authContext->getCallerContext());
    counts->onFinished(this, [this, ids](QMap<int, int> undelivered) {
        // An empty map means no events are waiting, and the second question is skipped.
        if (undelivered.isEmpty() || agreesToLose(undelivered))
            removeControllers(ids);
    });
    counts->onFailed(this, [this](TaskPtr failed) {
        const auto error = common::APIException::extractFromExceptionPtr(failed->getStoredException());
        ModalMessageBox::exec(box(this, tr("Cannot delete Controller"),
                                  error && !error->second.isEmpty() ? error->second : tr("Unknown error")));
    });
    runManaged(*this, counts, nullptr, qorb::common::CancelOnExit);
}

bool ControllersPage::agreesToLose(const QMap<int, int>& undelivered)
{
    // Adds one line per controller. tr puts the count in for %n and arg the name and serial, so
    // "Gate", "77" and 3 give "Gate - 77: 3 event(s)" untranslated. A controller that has left the
    // model keeps its line and count with an empty name and serial. No is the default button, so
    // Enter does not delete.
    QString text = tr("These controllers hold events that are not stored yet; deleted, they lose them:");
    for (auto it = undelivered.cbegin(); it != undelivered.cend(); ++it) {
        const auto acu = controller(it.key());
        text += QLatin1Char('\n')
            + tr("%1 - %2: %n event(s)", nullptr, it.value())
                  .arg(acu ? acu->name : QString(), acu ? acu->serial : QString());
    }
    text += QStringLiteral("\n\n") + tr("Delete them all the same?");
    return ModalMessageBox::exec({QMessageBox::Warning, this, tr("Events not stored yet"), text,
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No})
        == QMessageBox::Yes;
}

void ControllersPage::removeControllers(const QList<int>& ids)
{
    // The rows go at once, before the backend has answered; the reload when the task ends replaces
    // this guess with what is really stored.
    model->removeControllers(ids);
    const auto task = settings->removeAcu(ids, authContext->getCallerContext());
    task->onFailed(this, onFailedLockHandler());
    // A failed delete reloads as well: the rows removed here come back.
    task->onEnded(this, [this](TaskPtr, bool) { revert(); });
    runManaged(*this, task, nullptr, qorb::common::CancelOnExit);
}

void ControllersPage::showDatasheet()
{
    const QList<int> ids = selectedIds();
    if (ids.isEmpty())
        return;
    const auto acu = controller(ids.first());
    AcuOpeners::openACUDatasheet(ids.first(), acu ? acu->name : QString(), {});
}

void ControllersPage::openDatasheet()
{
    showDatasheet();
}

void ControllersPage::replaceController()
{
    const QList<int> ids = selectedIds();
    if (ids.isEmpty() || ids.first() <= 0)
        return;
    const int id = ids.first();
    UIFactory::openDialogAfterSaveOrDiscard<common::IControllerReplaceDialog>(
        this, {}, [self = QPointer<ControllersPage>(this), id](common::IControllerReplaceDialog* dialog) {
            QDialog* window = dialog->dialog();
            window->setModal(true);
            if (!self)
                return;
            // The row is looked up when the dialog opens, not when the tool was clicked, so a
            // reload in between is taken into account. If the controller has gone, the dialog gets
            // an empty name and the substitute text.
            const auto acu = self->controller(id);
            const QString serial = acu ? acu->serial : QString();
            // The substitute text does not match the serial pattern; ControllerReplaceDialog
            // relies on that to leave out its comparison of types.
            const QString serialText =
                common::RegexValidation::exactMatch(common::RegexValidation::REGEX_ACUSERIAL, serial)
                ? serial
                : tr("Serial number is not provided yet.");
            dialog->setControllerToReplace(id, serialText, acu ? acu->name : QString());
            if (window->exec() == QDialog::Accepted && self)
                self->revert();
        });
}

// Every entry starts with a line break, so the result can be put right behind a question; for
// "Gate" with serial "77" it adds the line "Gate - 77". An empty list adds nothing.
QString ControllersPage::listed(const QList<Row>& controllers)
{
    QString text;
    for (const auto& acu : controllers)
        text += QLatin1Char('\n') + acu.name + QStringLiteral(" - ") + acu.serial;
    return text;
}

// Keys are unique and ascending; they go to the backend as ids, and the serials title the progress
// tasks later. Keeping serials here means no row has to be looked up once the request is done.
QMap<int, QString> ControllersPage::serialMap(const QList<Row>& controllers)
{
    QMap<int, QString> serials;
    for (const auto& acu : controllers)
        serials.insert(acu.acuId, acu.serial);
    return serials;
}

void ControllersPage::resetAndUploadController()
{
    const auto controllers = selectedControllers();
    for (const auto& acu : controllers) {
        if (!acu.isActive) {
            ModalMessageBox::exec(
                box(this, tr("Cannot reset controllers"), tr("Controllers without a valid serial cannot be reset.")));
            return;
        }
    }
    if (controllers.isEmpty())
        return;
    if (ModalMessageBox::exec(
            box(this, tr("Reset controllers?"),
                tr("Are you sure you want to reset all the selected controllers?") + listed(controllers),
                QMessageBox::Yes | QMessageBox::No))
        == QMessageBox::No)
        return;
    // The first request is not forced, so the backend can still object to uncollected events.
    resetAndUpload(serialMap(controllers), false);
}

// Uncollected events make the backend refuse (code 1) until the operator
// agrees to lose them; the same request is then forced.
void ControllersPage::resetAndUpload(const QMap<int, QString>& serials, bool force)
{
    const auto task = settings->resetAndUploadAcus(serials.keys(), authContext->getCallerContext(), force);
    task->onFinished(this, [this, serials](TaskPtr) { monitorInitialization(serials); });
    task->onFailed(this, [this, serials, force](TaskPtr failed) {
        const auto error = common::APIException::extractFromExceptionPtr(failed->getStoredException());
        // Code 1 after a forced request goes to the error box below, so the question is asked once
        // and the call cannot repeat without end.
        if (error && error->first == 1 && !force) {
            if (ModalMessageBox::exec(box(this, tr("Warning"),
                                          tr("Several controllers have events, which have not been collected yet. "
                                             "These events will be lost if you continue. Are you sure you want to "
                                             "reset all the selected controllers?"),
                                          QMessageBox::Yes | QMessageBox::No, QMessageBox::No))
                == QMessageBox::Yes)
                resetAndUpload(serials, true);
            return;
        }
        // The backend names the controller and the cause (one that does not answer, a store refusal).
        const auto details = common::APIException::extractFromExceptionPtrWithDetails(failed->getStoredException());
        const QString why = details && !details->second.second.isEmpty() ? details->second.second
            : error && !error->second.isEmpty()                          ? error->second
                                                                         : tr("Unknown error");
        ModalMessageBox::exec(box(
            this, tr("Error"), tr("Unable to reset and upload the selected controllers.") + QLatin1Char('\n') + why));
    });
    runManaged(*this, task, nullptr, qorb::common::CancelOnExit);
}

void ControllersPage::monitorInitialization(const QMap<int, QString>& serials)
{
    // One progress task per controller, titled with its serial, so each can succeed or fail
    // separately; the notice follows once for all of them.
    for (auto it = serials.cbegin(); it != serials.cend(); ++it)
        ACUHelper::registerAcuInitTask(taskRegistry, settings->monitorAcuInitialization(it.key()),
                                       tr("Reset controller: %1").arg(it.value()));
    ACUHelper::showInitializationInfo(this);
}

void ControllersPage::rebootController()
{
    const QList<int> ids = selectedIds();
    // All rows are checked before the first command goes out, so a refusal leaves no controller
    // rebooted. An id the model does not know passes the check and is still sent.
    for (const int id : ids) {
        const auto acu = controller(id);
        if (acu && !acu->isActive) {
            ModalMessageBox::exec(box(this, tr("Cannot reboot controllers"),
                                      tr("Controllers without a valid serial cannot be rebooted.")));
            return;
        }
    }
    // The set removes duplicate ids and gives no fixed order of reboots.
    for (const int id : QSet<int>(ids.cbegin(), ids.cend()))
        settings->rebootAcu(id, false)->runUnmanaged();
}

void ControllersPage::upgradeFirmware()
{
    QList<Row> controllers;
    for (const auto& acu : selectedControllers()) {
        // Being up to date is tested before being active. An inactive controller that needs no
        // upgrade is passed over and does not block the others, while an inactive one that needs
        // it stops the whole request.
        if (!needsFirmwareUpgrade(acu))
            continue;
        if (!acu.isActive) {
            ModalMessageBox::exec(box(this, tr("Cannot upgrade controllers"),
                                      tr("Controllers without a valid serial cannot be upgraded.")));
            return;
        }
        controllers << acu;
    }
    if (controllers.isEmpty())
        return;
    if (ModalMessageBox::exec(box(this, tr("Update firmware?"),
                                  tr("Are you sure you want to update firmware on the following controllers?")
                                      + listed(controllers) + tr("\n\nThis operation cannot be undone. Continue?"),
                                  QMessageBox::Yes | QMessageBox::No))
        == QMessageBox::No)
        return;
    const QMap<int, QString> serials = serialMap(controllers);
    const auto task = settings->upgradeFirmware(serials.keys(), authContext->getCallerContext(), nullptr);
    task->onFinished(this, [this, serials](TaskPtr) { monitorFirmwareUpgrade(serials); });
    task->onFailed(this, [this](TaskPtr) {
        ModalMessageBox::exec(box(this, tr("Error"), tr("Unable to update firmware on the selected controllers.")));
    });
    runManaged(*this, task, nullptr, qorb::common::CancelOnExit);
}

void ControllersPage::monitorFirmwareUpgrade(const QMap<int, QString>& serials)
{
    // Success and failure are reported per controller, because each has a registry task of its
    // own.
    for (auto it = serials.cbegin(); it != serials.cend(); ++it)
        taskRegistry->addTask(settings->monitorAcuFirmwareUpgrade(it.key()), tr("Firmware upgrade: %1").arg(it.value()),
                              tr("Controller firmware has been successfully upgraded."),
                              tr("Controller firmware upgrade failed."),
                              tr("Controller will not work until upgrade is completed."), {}, true, true, std::nullopt);
}

} // namespace sarvik::client
