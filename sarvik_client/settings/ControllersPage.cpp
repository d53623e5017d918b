#include "settings/ControllersPage.h"

#include "app/ClientLogging.h"
#include "widgets/SizeableTableView.h"

#include "ui_ControllersPage.h"

#include "entitymanager/EntityManager.h"
#include "helpers/ACUHelper.h"
#include "text/ModalMessageBox.h"
#include "setup/tablehelper.h"
#include "helpers/uihelper.h"
#include "models/AcuDelegates.h"
#include "models/CustomRoles.h"
#include "models/EntityTableModel.h"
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
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUStatus.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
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

constexpr int NameColumn = 0;
constexpr int TypeColumn = 1;
constexpr int FirmwareColumn = 5;
constexpr int AddressColumn = 6;
const QString WarningIcon = QStringLiteral(":/images/compatibility/warning.png");

bool needsFirmwareUpgrade(const db::ACU& acu)
{
    return acu.getNeedsFirmwareUpgrade() || acu.getHasServiceFirmware();
}

// The controller answers from another address than the one configured.
bool hasAddressMismatch(const db::ACU& acu)
{
    return acu.getIsInitialized() && acu.getCustomHost().isEmpty() && acu.getIpAddress() != 0
        && acu.getLastKnownIpAddress() != acu.getIpAddress();
}

QString dotted(int address)
{
    return QHostAddress(quint32(address)).toString();
}

ModalMessageBox::Request box(QWidget* parent, const QString& title, const QString& text,
                             QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                             QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    return {QMessageBox::Warning, parent, title, text, buttons, defaultButton};
}

} // namespace

ControllersPage::ControllersPage(std::shared_ptr<core::SessionServiceBundle> bundle,
                                 std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                 std::shared_ptr<common::IEntitySignalService> entitySignals,
                                 std::shared_ptr<common::ISettingsAPIService> settings,
                                 std::shared_ptr<common::IUploadAPIService> upload, const QMap<QString, QVariant>& args)
    : PageBase(std::move(bundle), std::move(taskService), args), entitySignals(std::move(entitySignals)),
      settings(std::move(settings)), upload(std::move(upload)), ui(new Ui::ControllersPage())
{
    Q_ASSERT(this->entitySignals && this->settings && this->upload);
    if (!authContext->requirePrivilege(common::Privilege::of<common::IControllersPage>(),
                                       db::AdminPrivilegeAccessLevel::ReadAccess))
        setUnauthorized();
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
    return authContext->requirePrivilege(common::Privilege::of<common::IControllersPage>(),
                                         db::AdminPrivilegeAccessLevel::FullAccess);
}

PageBase::TaskPtr ControllersPage::loadData()
{
    const auto task = settings->getDataForControllersPage();
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        entityManager->loadData(data);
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
    const auto task = settings->getDataForControllersPage();
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        const QList<int> selected = selectedIds();
        entityManager->loadData(data);
        if (placeholder)
            placeholder->notifyDataChanged();
        selectControllers(selected);
        operations->updateOperations();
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
        const QSet<int> before = std::exchange(otherPassword, QSet<int>(ids.begin(), ids.end()));
        if (!model)
            return;
        for (const int id : before + otherPassword)
            model->forceUdateEntity(int(db::ACU::type), id);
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
    const auto task = settings->getDataForControllersPage();
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        ACUHelper::takeCommunicationStatuses(*entityManager, *data, [this](const std::shared_ptr<db::ACU>& acu) {
            model->forceUdateEntity(int(db::ACU::type), acu->getId());
        });
        updateToolBar();
    });
    return task;
}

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
    // Cached: the model asks its role providers only for the roles it does not cache.
    model = std::make_shared<EntityTableModel>(entityManager, true);
    model->addColumns({AcuDelegates::acuName(false), AcuDelegates::acuType, AcuDelegates::acuSerial,
                       AcuDelegates::acuMAC, AcuDelegates::acuHardwareVersion, AcuDelegates::acuFirmwareVersion,
                       AcuDelegates::acuIPAddress, AcuDelegates::acuUDPPort, AcuDelegates::acuCommStatus},
                      QStringLiteral("ColumnDelegate: ACU"));
    model->addConstraint(AbstractEntityModel::typeConstraint({int(db::ACU::type)}, false),
                         AbstractEntityModel::OnUpdate | AbstractEntityModel::OnAdd);
    model->addEntities(entityManager->getAll<db::ACU>(common::EntityQueryMethod::Current));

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
    connect(ui->tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ControllersPage::onSelectionChanged);
}

void ControllersPage::addRoleProviders()
{
    using Row = AbstractEntityModel::InnerStructure;
    const auto acuOf = [](const Row& row) { return std::dynamic_pointer_cast<db::ACU>(row.entity); };
    model->addRoleDelegate(DecoratedTableDelegate::RightIconsRole, [acuOf](const QModelIndex& index, const Row& row) {
        const auto acu = acuOf(row);
        if (!acu)
            return QVariant();
        const bool warn = (index.column() == FirmwareColumn && needsFirmwareUpgrade(*acu))
            || (index.column() == AddressColumn && hasAddressMismatch(*acu));
        return warn ? QVariant(QVariantList{QIcon(WarningIcon)}) : QVariant();
    });
    model->addRoleDelegate(Qt::ToolTipRole, [acuOf](const QModelIndex& index, const Row& row) {
        const auto acu = acuOf(row);
        if (!acu)
            return QVariant();
        if (index.column() == FirmwareColumn) {
            if (acu->getHasServiceFirmware())
                return QVariant(tr("Unable to load firmware. Please upgrade firmware."));
            if (acu->getNeedsFirmwareUpgrade())
                return QVariant(tr("New firmware version is available."));
        }
        if (index.column() == AddressColumn && hasAddressMismatch(*acu))
            return QVariant(tr("Controller seems to be at address: %1").arg(dotted(acu->getLastKnownIpAddress())));
        return QVariant();
    });
    model->addRoleDelegate(WarningTextRole, [this, acuOf](const QModelIndex& index, const Row& row) {
        const auto acu = acuOf(row);
        if (!acu || index.column() != NameColumn)
            return QVariant();
        QStringList problems;
        if (!acu->getIsInitialized())
            problems << tr("Controller is not yet initialized. Use 'Replace' or 'Reset and upload' to do the "
                           "initialization.");
        if (otherPassword.contains(acu->getId()))
            problems << tr("Controller's password is different than the system password. Try 'Reset and upload' "
                           "to resolve this issue.");
        return problems.isEmpty() ? QVariant() : QVariant(problems.join(QLatin1Char('\n')));
    });
}

QHBoxLayout* ControllersPage::getToolbarLayout()
{
    return ui->toolBar;
}

void ControllersPage::initToolBar()
{
    smartToolBar = SmartToolBar::SmartToolBarFactory(ui->tableToolbarWrapper);
    const auto always = [] { return std::optional<QString>(); };
    const auto one = [this] { return oneSelectedState(); };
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
    QList<int> ids;
    if (!ui->tableView->selectionModel())
        return ids;
    for (const QModelIndex& row : ui->tableView->selectionModel()->selectedRows(NameColumn))
        ids << proxy->data(proxy->index(row.row(), NameColumn), EntityIdRole).toInt();
    return ids;
}

std::shared_ptr<db::ACU> ControllersPage::controller(int id) const
{
    return entityManager->getById<db::ACU>(id, common::EntityQueryMethod::Current);
}

QList<std::shared_ptr<db::ACU>> ControllersPage::selectedControllers() const
{
    QList<std::shared_ptr<db::ACU>> controllers;
    for (const int id : selectedIds()) {
        if (const auto acu = controller(id))
            controllers << acu;
    }
    return controllers;
}

// Whole rows, added to what is selected, wherever the rows are now.
void ControllersPage::selectControllers(const QList<int>& ids)
{
    QItemSelection rows;
    for (const int id : ids) {
        const QModelIndex source = model->findEntity(int(db::ACU::type), id);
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
    for (const auto& acu : selectedControllers()) {
        if (needsFirmwareUpgrade(*acu))
            return std::nullopt;
    }
    return tr("Selected controlles do not need a firmware upgrade");
}

void ControllersPage::discovery()
{
    qCDebug(lcSarvikClient) << "Discovery Start";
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
    const QList<int> ids = selectedIds();
    for (const int id : ids) {
        if (const auto acu = controller(id))
            acu->remove();
    }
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
    AcuOpeners::openACUDatasheet(ids.first(), acu ? acu->getName() : QString(), {});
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
            const auto acu = self->controller(id);
            const QString serial = acu ? acu->getSerial() : QString();
            const QString serialText =
                common::RegexValidation::exactMatch(common::RegexValidation::REGEX_ACUSERIAL, serial)
                ? serial
                : tr("Serial number is not provided yet.");
            dialog->setControllerToReplace(id, serialText, acu ? acu->getName() : QString());
            if (window->exec() == QDialog::Accepted && self)
                self->revert();
        });
}

QString ControllersPage::listed(const QList<std::shared_ptr<db::ACU>>& controllers)
{
    QString text;
    for (const auto& acu : controllers)
        text += QLatin1Char('\n') + acu->getName() + QStringLiteral(" - ") + acu->getSerial();
    return text;
}

QMap<int, QString> ControllersPage::serialMap(const QList<std::shared_ptr<db::ACU>>& controllers)
{
    QMap<int, QString> serials;
    for (const auto& acu : controllers)
        serials.insert(acu->getId(), acu->getSerial());
    return serials;
}

void ControllersPage::resetAndUploadController()
{
    const auto controllers = selectedControllers();
    for (const auto& acu : controllers) {
        if (!acu->getIsActive()) {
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
        ModalMessageBox::exec(box(this, tr("Error"), tr("Unable to reset and upload the selected controllers.")));
    });
    runManaged(*this, task, nullptr, qorb::common::CancelOnExit);
}

void ControllersPage::monitorInitialization(const QMap<int, QString>& serials)
{
    for (auto it = serials.cbegin(); it != serials.cend(); ++it)
        ACUHelper::registerAcuInitTask(taskRegistry, settings->monitorAcuInitialization(it.key()),
                                       tr("Reset controller: %1").arg(it.value()));
    ACUHelper::showInitializationInfo(this);
}

void ControllersPage::rebootController()
{
    const QList<int> ids = selectedIds();
    for (const int id : ids) {
        const auto acu = controller(id);
        if (acu && !acu->getIsActive()) {
            ModalMessageBox::exec(box(this, tr("Cannot reboot controllers"),
                                      tr("Controllers without a valid serial cannot be rebooted.")));
            return;
        }
    }
    for (const int id : QSet<int>(ids.cbegin(), ids.cend()))
        settings->rebootAcu(id, false)->runUnmanaged();
}

void ControllersPage::upgradeFirmware()
{
    QList<std::shared_ptr<db::ACU>> controllers;
    for (const auto& acu : selectedControllers()) {
        if (!needsFirmwareUpgrade(*acu))
            continue;
        if (!acu->getIsActive()) {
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
    for (auto it = serials.cbegin(); it != serials.cend(); ++it)
        taskRegistry->addTask(settings->monitorAcuFirmwareUpgrade(it.key()), tr("Firmware upgrade: %1").arg(it.value()),
                              tr("Controller firmware has been successfully upgraded."),
                              tr("Controller firmware upgrade failed."),
                              tr("Controller will not work until upgrade is completed."), {}, true, true, std::nullopt);
}

} // namespace sarvik::client
