/*
 * Lets an operator swap one registered controller for another device and sends the choice to the
 * backend. initUi builds the form, reads the known serials from the entity store that loadData
 * fills, and starts a search; answers come in through signals and become rows, while a tick box
 * switches from that list to typed details. Source row n of the table model and entry n of
 * discovered describe the same device, and candidate depends on it. Confirming runs the checks in
 * accepting and the request in persist, both reading the choice through candidate.
 */
#include "settings/ControllerReplaceDialog.h"

#include "ClientLogging.h"
#include "widgets/SizeableTableView.h"

#include "ui_ControllerReplaceDialog.h"

#include "settings/DiscoveryDialog.h"

#include "entitymanager/EntityManager.h"
#include "text/ModalMessageBox.h"
#include "setup/tablehelper.h"
#include "helpers/uihelper.h"
#include "models/DiscoveryDialogTableModel.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "session/ISettingsCache.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/ACUHelper.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/RegexValidation.h"
#include "sarvik/common/details/ISettingsAPIServiceMeta.h"
#include "sarvik/db/ACU.h"

#include <QDebug>
#include <QHostAddress>
#include <QPushButton>
#include <QSortFilterProxyModel>

#include <utility>

namespace sarvik::client {

namespace {

constexpr int SerialColumn = 1;
constexpr int HardwareColumn = 3;

} // namespace

// The empty parentheses after new zero the generated form struct, so its widget pointers are null
// until setupUi runs. setControllerToReplace tests one of them for that reason.
ControllerReplaceDialog::ControllerReplaceDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                                 std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                                 std::shared_ptr<core::ITaskRegistry> taskRegistry,
                                                 std::shared_ptr<common::ISettingsService>,
                                                 std::shared_ptr<common::ISettingsAPIService> settings)
    : DialogBase(std::move(bundle), std::move(taskService), {}, nullptr), taskRegistry(std::move(taskRegistry)),
      settings(std::move(settings)), ui(new Ui::ControllerReplaceDialog())
{
    // The parameters share these names and have been moved from by now, so the check has to go
    // through this.
    Q_ASSERT(this->taskRegistry && this->settings);
    signalObject();
}

ControllerReplaceDialog::~ControllerReplaceDialog()
{
    delete ui;
}

// Usable before and after initUi: the values are kept in either case, and initUi calls it again to
// fill the label. Both texts go through one arg call, so a "%2" inside a name is not taken for a
// placeholder; name "Lobby" and serial "77" give "Lobby (77)".
void ControllerReplaceDialog::setControllerToReplace(int acuId, const QString& serialText, const QString& name)
{
    replacedId = acuId;
    replacedSerial = serialText;
    replacedName = name;
    // The opener may name the controller before the form is built.
    if (ui->selectedControllerLabel)
        ui->selectedControllerLabel->setText(QStringLiteral("%1 (%2)").arg(name, serialText));
}

DialogBase::TaskPtr ControllerReplaceDialog::loadData()
{
    // entityManager is the store that isRegistered, knownSerials and manualResponse look in, so
    // they depend on this load.
    const auto task = settings->getDataForControllersPage();
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { entityManager->loadData(data); });
    return task;
}

// The backend deletes the replaced controller and moves its configuration:
// no other operator may change controllers meanwhile.
void ControllerReplaceDialog::addLocks()
{
    lockManager.addLocks(
        {{{common::LockableResource::EntitySetKind, db::EntityType::ACU, -1}, common::ResourceLockType::Write}});
}

void ControllerReplaceDialog::initUi()
{
    ui->setupUi(this);
    // Names and serials are the operators' and the devices' texts, not markup.
    ui->selectedControllerLabel->setTextFormat(Qt::PlainText);
    if (replacedId != 0)
        setControllerToReplace(replacedId, replacedSerial, replacedName);
    uihelper::setStyleProperty(ui->progressBar, "type", QStringLiteral("discovery"), true);
    QPushButton* ok = ui->buttonBox->button(QDialogButtonBox::Ok);
    ok->setText(tr("Replace"));
    uihelper::setStyleProperty(ok, "highlight", QStringLiteral("default"), true);
    uihelper::setStyleProperty({ui->serialLabel, ui->customHostLabel, ui->ipAddressLabel, ui->netmaskLabel,
                                ui->gatewayLabel, ui->connectionModeLabel},
                               "dialog-header", QStringLiteral("h3"));
    uihelper::setStyleProperty(ui->manualCheckBox, "dialog-header", QStringLiteral("h2"), true);
    initTable();
    ui->replaceWarningLabel->setText(tr("Replaced controller will be deleted"));
    ui->lockedCheckbox->setEnabled(DiscoveryDialog::hasSystemPassword(*settingsCache));

    // The signals are connected before the first search starts at the end of this method, so no
    // early answer is missed.
    auto* meta = settings->getMeta();
    connect(meta, &common::details::ISettingsAPIServiceMeta::acuDiscovered, this,
            &ControllerReplaceDialog::onControllerDiscovered);
    connect(meta, &common::details::ISettingsAPIServiceMeta::discoveryPercentChanged, this,
            &ControllerReplaceDialog::onDiscoveryPercentChanged);
    connect(ui->lockedCheckbox, &QCheckBox::stateChanged, this, &ControllerReplaceDialog::on_startButton_clicked);
    connect(ui->manualCheckBox, &QCheckBox::stateChanged, this,
            [this](int state) { enableManualReplacement(state != 0); });
    connect(ui->customHostRadioButton, &QRadioButton::toggled, this, &ControllerReplaceDialog::onCustomHostToggled);
    connect(ui->copyNetworkCheckBox, &QCheckBox::stateChanged, this,
            &ControllerReplaceDialog::onManualIpAddressChanged);

    ui->serialLabel->setBuddy(ui->serialLineEdit);
    ui->customHostLabel->setBuddy(ui->customHostLineEdit);
    ui->ipAddressLabel->setBuddy(ui->ipAddressLineEdit);
    ui->netmaskLabel->setBuddy(ui->netmaskLineEdit);
    ui->gatewayLabel->setBuddy(ui->gatewayLineEdit);
    ui->tableView->setEnabled(true);
    for (QWidget* widget : manualWidgets())
        widget->setEnabled(false);
    onCustomHostToggled(false);
    // Taken before the search starts, because addRow passes the set to greyKnown for each row.
    known = DiscoveryDialog::knownSerials(*entityManager);
    on_startButton_clicked();
}

void ControllerReplaceDialog::initTable()
{
    model = new DiscoveryDialogTableModel(DiscoveryDialog::rowTitles(), this);
    proxy = new QSortFilterProxyModel(this);
    uihelper::initializeTable(ui->tableView, proxy, model, false);
    uihelper::setTableColumnWidth(ui->tableView, HardwareColumn, 40);
    ui->tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->tableView->setAccessibleName(tr("Selected controllers:"));
}

// Appends the device as the last source row. onControllerDiscovered has just put it at the same
// position in discovered; sorting happens in the proxy, so it leaves that match intact. Inserting
// anywhere else would make candidate return another device.
void ControllerReplaceDialog::addRow(const common::ACUDiscoveryResponse& response)
{
    const int row = model->rowCount();
    model->insertRow(row);
    const QVariantList values = DiscoveryDialog::rowValues(response);
    for (int column = 0; column < values.size(); ++column)
        model->setData(model->index(row, column), values.at(column), Qt::DisplayRole);
    ui->tableView->setTableName(QStringLiteral("ControllerReplaceDialog"), {1, 1, 1, 1, 1, 1, 1, 1, 0.7f}, true);
    mainWindow->registerSizeableTable(ui->tableView);
    ui->tableView->sortByColumn(SerialColumn, Qt::AscendingOrder);
    DiscoveryDialog::greyKnown(*model, row, known, response.serial_);
}

bool ControllerReplaceDialog::isRegistered(const QString& serial) const
{
    return bool(entityManager->getOne(db::EntityType::ACU,
                                      common::Predicate(common::Predicate::Equal, db::ACU::Serial, serial),
                                      common::EntityQueryMethod::Current));
}

// Registered controllers are never offered.
void ControllerReplaceDialog::onControllerDiscovered(const common::ACUDiscoveryResponse& response)
{
    if (!discovering)
        return;
    qCDebug(lcSarvikClient) << "Client: discovered " << response.macAddress_ << " at "
                            << response.ipAddress_.toString();
    ui->progressBar->setValue(100);
    if (isRegistered(response.serial_))
        return;
    // Serials are compared in upper case, so "ab1" and "AB1" make one row; a device that answers
    // twice is listed once.
    const QString serial = response.serial_.toUpper();
    for (const auto& shown : qAsConst(discovered)) {
        if (shown.serial_.toUpper() == serial)
            return;
    }
    common::ACUDiscoveryResponse kept = response;
    kept.selected_ = true;
    discovered << kept;
    addRow(kept);
}

// percent is a fraction of 1: 0.25 shows as 25, with decimals cut off. Setting the range to 0 to
// 100 ends the busy display that the start of a search switched on.
void ControllerReplaceDialog::onDiscoveryPercentChanged(float percent)
{
    ui->progressBar->setRange(0, 100);
    ui->progressBar->setValue(int(percent * 100.0f));
    ui->progressBar->setEnabled(false);
    ui->startButton->setEnabled(true);
    ui->stopButton->setEnabled(false);
}

// Runs for the start button, once from initUi, and again when lockedCheckbox changes, since that
// choice goes into the request. setupUi connects this slot and on_stopButton_clicked to their
// buttons by name, so renaming a slot or a button cuts the link without a build error.
void ControllerReplaceDialog::on_startButton_clicked()
{
    const bool includeLocked = ui->lockedCheckbox->isChecked();
    discovering = true;
    const auto task = settings->startDiscovery(includeLocked);
    ui->progressBar->setEnabled(true);
    // A range of 0 to 0 makes QProgressBar show a busy indicator, as no percentage is known yet.
    ui->progressBar->setRange(0, 0);
    ui->progressBar->setValue(0);
    ui->startButton->setEnabled(false);
    ui->stopButton->setEnabled(true);
    // Rows and discovered are emptied together, before the task runs, or the row numbers would no
    // longer match the list.
    model->clearModel();
    discovered.clear();
    addManagedTaskBase(task, true, qorb::common::WaitOnExit);
    task->runUnmanaged();
}

// The search goes on until the backend ends it; its answers are ignored.
void ControllerReplaceDialog::on_stopButton_clicked()
{
    qCDebug(lcSarvikClient) << "Stop Clicked";
    discovering = false;
}

// Table and typed fields exclude each other. The selection is dropped on the way in and not
// restored on the way out, so after unticking the operator has to pick a row again.
void ControllerReplaceDialog::enableManualReplacement(bool checked)
{
    ui->tableView->setEnabled(!checked);
    if (checked)
        ui->tableView->clearSelection();
    for (QWidget* widget : manualWidgets())
        widget->setEnabled(checked);
    // The custom host fields hang on two choices; leaving manual mode disables them though the
    // radio button stays on, and coming back restores them.
    onCustomHostToggled(checked && ui->customHostRadioButton->isChecked());
}

QList<QWidget*> ControllerReplaceDialog::manualWidgets() const
{
    return {ui->serialLabel, ui->serialLineEdit, ui->localRadioButton, ui->customHostRadioButton};
}

QList<QWidget*> ControllerReplaceDialog::addressWidgets() const
{
    return {ui->ipAddressLabel,  ui->ipAddressLineEdit, ui->netmaskLabel,
            ui->netmaskLineEdit, ui->gatewayLabel,      ui->gatewayLineEdit};
}

// Address fields need both a custom host and no copying: with the host on and copyNetworkCheckBox
// ticked, the host line can be edited and the six address widgets cannot.
void ControllerReplaceDialog::onCustomHostToggled(bool checked)
{
    ui->customHostLabel->setEnabled(checked);
    ui->customHostLineEdit->setEnabled(checked);
    ui->copyNetworkCheckBox->setEnabled(checked);
    const bool typed = checked && !ui->copyNetworkCheckBox->isChecked();
    for (QWidget* widget : addressWidgets())
        widget->setEnabled(typed);
}

// state is a Qt::CheckState, 0 for unticked. The radio button need not be asked again, because the
// tick box can be clicked only while the custom host is on.
void ControllerReplaceDialog::onManualIpAddressChanged(int state)
{
    for (QWidget* widget : addressWidgets())
        widget->setEnabled(state == 0);
}

common::ACUDiscoveryResponse ControllerReplaceDialog::manualResponse() const
{
    common::ACUDiscoveryResponse response;
    response.serial_ = ui->serialLineEdit->text();
    response.protocol_ = 1;
    if (ui->copyNetworkCheckBox->isChecked()) {
        // With copying on, the network settings come from the replaced controller's record. If the
        // store has no such record, the three addresses stay as default constructed.
        if (const auto acu = entityManager->getById<db::ACU>(replacedId, common::EntityQueryMethod::Current)) {
            response.ipAddress_ = QHostAddress(quint32(acu->getIpAddress()));
            response.netmask_ = QHostAddress(quint32(acu->getNetmask()));
            response.gateway_ = QHostAddress(quint32(acu->getGateway()));
        }
    } else {
        response.ipAddress_ = QHostAddress(ui->ipAddressLineEdit->text());
        response.netmask_ = QHostAddress(ui->netmaskLineEdit->text());
        response.gateway_ = QHostAddress(ui->gatewayLineEdit->text());
    }
    response.name_ = replacedName;
    if (ui->customHostRadioButton->isChecked())
        response.customHost_ = ui->customHostLineEdit->text();
    response.selected_ = true;
    return response;
}

std::optional<common::ACUDiscoveryResponse> ControllerReplaceDialog::candidate() const
{
    if (ui->manualCheckBox->isChecked())
        return manualResponse();
    const QModelIndexList rows = ui->tableView->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    // The view shows sorted rows, so view row 0 may be source row 2; discovered has to be indexed
    // by the source row.
    const int source = proxy->mapToSource(rows.first()).row();
    if (source < 0 || source >= discovered.size())
        return std::nullopt;
    return discovered.at(source);
}

// A device described by hand is checked before it goes out: the backend
// would store whatever it is sent.
QString ControllerReplaceDialog::manualEntryProblem() const
{
    if (!common::RegexValidation::exactMatch(common::RegexValidation::REGEX_ACUSERIAL, ui->serialLineEdit->text()))
        return tr("The serial number is not valid.");
    // Copied settings come from the stored record, so whatever is left in the typed address fields
    // does not matter here.
    if (ui->copyNetworkCheckBox->isChecked())
        return {};
    for (const QLineEdit* field : {ui->ipAddressLineEdit, ui->netmaskLineEdit, ui->gatewayLineEdit}) {
        if (!common::RegexValidation::exactMatch(common::RegexValidation::REGEX_IPADDRESS, field->text()))
            return tr("The IP address, netmask and gateway must be valid addresses.");
    }
    return {};
}

void ControllerReplaceDialog::warn(const QString& text)
{
    ModalMessageBox::exec({QMessageBox::Warning, this, tr("Warning"), text, QMessageBox::Ok, QMessageBox::NoButton});
}

// Checks run in order and the first that fails stops the rest, with the base class asked last.
// Nothing is remembered from here: persist calls candidate anew.
bool ControllerReplaceDialog::accepting()
{
    const bool manual = ui->manualCheckBox->isChecked();
    const auto chosen = candidate();
    if (!chosen) {
        warn(tr("Please, select a controller from the list."));
        return false;
    }
    // The opener may pass a sentence in place of a missing serial. That text fails the pattern,
    // and the types are then not compared, as there is nothing to compare with.
    if (common::RegexValidation::exactMatch(common::RegexValidation::REGEX_ACUSERIAL, replacedSerial)
        && !common::ACUHelper::isControllerTypesCompatible(replacedSerial, chosen->serial_)) {
        warn(tr("Selected controller's type is different."));
        return false;
    }
    // Discovery has already left out registered devices; a typed serial gets its test here.
    if (isRegistered(chosen->serial_)) {
        warn(tr("Selected controllers are already registred. Please remove them first!"));
        return false;
    }
    if (replacedId <= 0)
        return false;
    if (manual && ui->customHostRadioButton->isChecked() && ui->customHostLineEdit->text().isEmpty()) {
        warn(tr("The custom host must be provided, if the option is selected."));
        return false;
    }
    if (manual) {
        const QString problem = manualEntryProblem();
        if (!problem.isEmpty()) {
            warn(problem);
            return false;
        }
    }
    return DialogBase::accepting();
}

DialogBase::TaskPtr ControllerReplaceDialog::persist()
{
    const auto chosen = candidate();
    if (!chosen)
        return getTaskService()->createNoOpTask();
    const auto task = settings->replaceAcu(replacedId, *chosen, authContext->getCallerContext());
    // sent is a copy because chosen is gone by the time the task finishes.
    task->onFinished(this, [this, sent = *chosen](QMap<QString, int> ids) {
        DiscoveryDialog::followInitialization(mainWindow->widget(), taskRegistry, settings, {sent}, ids);
    });
    return task;
}

} // namespace sarvik::client
