#include "settings/DiscoveryDialog.h"

#include "ClientLogging.h"
#include "widgets/SizeableTableView.h"

#include "ui_DiscoveryDialog.h"

#include "entitymanager/EntityManager.h"
#include "helpers/ACUHelper.h"
#include "text/ModalMessageBox.h"
#include "setup/tablehelper.h"
#include "helpers/uihelper.h"
#include "models/CustomRoles.h"
#include "models/DiscoveryDialogTableModel.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "session/ISettingsCache.h"
#include "session/ITaskRegistry.h"
#include "widgets/InfoButton.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/ACUHelper.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/details/ISettingsAPIServiceMeta.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/SettingsDataKey.h"

#include <QCheckBox>
#include <QColor>
#include <QDebug>
#include <QHeaderView>
#include <QPushButton>
#include <QSortFilterProxyModel>

#include <utility>

namespace sarvik::client {

namespace {

constexpr int TickColumn = 0;
constexpr int DiscoveryTypeColumn = 1;
constexpr int DiscoverySerialColumn = 2;
constexpr int RowHeight = 35;
const QColor KnownColour(128, 128, 128, 255);

} // namespace

DiscoveryDialog::DiscoveryDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                 std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                 std::shared_ptr<core::ITaskRegistry> taskRegistry,
                                 std::shared_ptr<common::ISettingsService>,
                                 std::shared_ptr<common::ISettingsAPIService> settings)
    : DialogBase(std::move(bundle), std::move(taskService), {}, nullptr), taskRegistry(std::move(taskRegistry)),
      settings(std::move(settings)), ui(new Ui::DiscoveryDialog())
{
    Q_ASSERT(this->taskRegistry && this->settings);
    signalObject();
}

DiscoveryDialog::~DiscoveryDialog()
{
    delete ui;
}

QStringList DiscoveryDialog::rowTitles()
{
    return {tr("Type"),     tr("Serial"),     tr("MAC"),      tr("Hardware"),
            tr("Firmware"), tr("IP address"), tr("UDP port"), tr("Protocol")};
}

QVariantList DiscoveryDialog::rowValues(const common::ACUDiscoveryResponse& response)
{
    return {common::ACUHelper::getTypeStringFromSerial(response.serial_),
            response.serial_,
            response.macAddress_,
            response.hardwareVersion_,
            response.firmwareVersion_,
            response.ipAddress_.toString(),
            int(response.udpPort_),
            response.protocol_ != 0 ? QStringLiteral("UDP") : QStringLiteral("RS485")};
}

void DiscoveryDialog::greyKnown(DiscoveryDialogTableModel& model, int row, const QSet<QString>& knownSerials,
                                const QString& serial)
{
    if (!knownSerials.contains(serial.toUpper()))
        return;
    for (int column = model.columnCount() - 1; column >= 0; --column)
        model.setData(model.index(row, column), KnownColour, Qt::ForegroundRole);
}

QSet<QString> DiscoveryDialog::knownSerials(EntityManager& store)
{
    QSet<QString> serials;
    for (const auto& acu : store.getAll<db::ACU>(common::EntityQueryMethod::Current))
        serials.insert(acu->getSerial().toUpper());
    return serials;
}

bool DiscoveryDialog::hasSystemPassword(const core::ISettingsCache& cache)
{
    const auto key = db::SettingsDataKey::ControllerPasswordDigest;
    return cache.hasKey(key) && !cache.getValue(key).toString().isEmpty();
}

void DiscoveryDialog::followInitialization(QWidget* owner, const std::shared_ptr<core::ITaskRegistry>& registry,
                                           const std::shared_ptr<common::ISettingsAPIService>& settings,
                                           const QList<common::ACUDiscoveryResponse>& sent,
                                           const QMap<QString, int>& ids)
{
    QMap<int, QString> serials;
    for (const auto& response : sent) {
        if (ids.contains(response.serial_))
            serials.insert(ids.value(response.serial_), response.serial_);
    }
    for (auto it = serials.cbegin(); it != serials.cend(); ++it)
        ACUHelper::registerAcuInitTask(registry, settings->monitorAcuInitialization(it.key()),
                                       tr("Initialize controller: %1").arg(it.value()));
    ACUHelper::showInitializationInfo(owner);
}

DialogBase::TaskPtr DiscoveryDialog::loadData()
{
    const auto task = settings->getDataForControllersPage();
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { entityManager->loadData(data); });
    return task;
}

// Registering changes no stored controller the dialog would have to lock.
void DiscoveryDialog::addLocks() {}

void DiscoveryDialog::initUi()
{
    ui->setupUi(this);
    uihelper::setStyleProperty(ui->progressBar, "type", QStringLiteral("discovery"), true);
    QPushButton* ok = ui->buttonBox->button(QDialogButtonBox::Ok);
    ok->setText(tr("Add selected controllers"));
    uihelper::setStyleProperty(ok, "highlight", QStringLiteral("default"), true);
    initTable();
    ui->progressBar->setEnabled(false);
    ui->lockedCheckbox->setEnabled(hasSystemPassword(*settingsCache));
    auto* meta = settings->getMeta();
    connect(meta, &common::details::ISettingsAPIServiceMeta::acuDiscovered, this,
            &DiscoveryDialog::onControllerDiscovered);
    connect(meta, &common::details::ISettingsAPIServiceMeta::discoveryPercentChanged, this,
            &DiscoveryDialog::onDiscoveryPercentChanged);
    connect(ui->lockedCheckbox, &QCheckBox::stateChanged, this, &DiscoveryDialog::on_startButton_clicked);
    known = knownSerials(*entityManager);
    on_startButton_clicked();
    auto* info = new InfoButton(
        tr("If it is not permited, the discovery won't show the already added controllers.If you permit it, the "
           "already added controllers will be displayed at the end of the list."),
        ui->lockedAcuInfoWrapper);
    ui->lockedAcuInfoWrapper->layout()->addWidget(info);
}

void DiscoveryDialog::initTable()
{
    tableView = ui->tableView;
    model = new DiscoveryDialogTableModel(QStringList{QStringLiteral("[✔]")} + rowTitles(), this);
    proxy = new QSortFilterProxyModel(this);
    proxy->setSortRole(SorterRole);
    uihelper::initializeTable(ui->tableView, proxy, model, false);
    ui->tableView->setTableName(QStringLiteral("DiscoveryDialog"), {1, 1, 1, 1, 1, 1, 1, 1, 1, 0.7f}, true);
    ui->tableView->horizontalHeader()->setSectionResizeMode(TickColumn, QHeaderView::Fixed);
    ui->tableView->setColumnWidth(TickColumn, 65);
    mainWindow->registerSizeableTable(ui->tableView);
    ui->tableView->sortByColumn(DiscoverySerialColumn, Qt::AscendingOrder);
    ui->tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->tableView->setSelectionMode(QAbstractItemView::MultiSelection);
    ui->tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->tableView->hideColumn(DiscoveryTypeColumn);
    ui->tableView->setAccessibleName(tr("Controllers:"));
    connect(ui->tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DiscoveryDialog::onSelectionChanged);
}

void DiscoveryDialog::addRow(const common::ACUDiscoveryResponse& response)
{
    const int row = model->rowCount();
    model->insertRow(row);
    for (int each = 0; each < model->rowCount(); ++each)
        tableView->setRowHeight(each, RowHeight);
    const QVariantList values = QVariantList{QString()} + rowValues(response);
    for (int column = 0; column < values.size(); ++column)
        model->setData(model->index(row, column), values.at(column), Qt::DisplayRole);
    greyKnown(*model, row, known, response.serial_);

    QWidget* holder = uihelper::createSelectorCheckbox(nullptr);
    auto* box = holder->findChild<QCheckBox*>();
    box->setAccessibleName(tr("Add %1").arg(response.serial_));
    connect(box, &QCheckBox::clicked, this, [this, box] { onTicked(box); });
    tableView->setIndexWidget(proxy->mapFromSource(model->index(row, TickColumn)), holder);
}

QCheckBox* DiscoveryDialog::checkBoxAt(int proxyRow) const
{
    QWidget* holder = tableView->indexWidget(proxy->index(proxyRow, TickColumn));
    return holder ? holder->findChild<QCheckBox*>() : nullptr;
}

void DiscoveryDialog::onTicked(QCheckBox* box)
{
    ipChecked = false;
    for (int row = proxy->rowCount() - 1; row >= 0; --row) {
        if (checkBoxAt(row) != box)
            continue;
        if (box->isChecked()) {
            tableView->selectRow(row);
        } else {
            const QItemSelection range(proxy->index(row, 0), proxy->index(row, proxy->columnCount() - 1));
            tableView->selectionModel()->select(range, QItemSelectionModel::Deselect);
        }
        return;
    }
}

void DiscoveryDialog::onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    ipChecked = false;
    for (const QModelIndex& index : selected.indexes() + deselected.indexes()) {
        if (index.column() != TickColumn)
            continue;
        if (QCheckBox* box = checkBoxAt(index.row()))
            box->setChecked(tableView->selectionModel()->isSelected(index));
    }
}

void DiscoveryDialog::onControllerDiscovered(const common::ACUDiscoveryResponse& response)
{
    qCDebug(lcSarvikClient) << "Client: discovered " << response.serial_ << ", MAC:" << response.macAddress_ << " at "
                            << response.ipAddress_.toString();
    if (discoveredSerials.contains(response.serial_)) {
        qCDebug(lcSarvikClient) << "This client is already discovered on another interface:" << response.serial_;
        return;
    }
    discoveredSerials.insert(response.serial_);
    common::ACUDiscoveryResponse kept = response;
    kept.selected_ = true;
    ui->progressBar->setValue(100);
    discovered << kept;
    addRow(kept);
}

void DiscoveryDialog::onDiscoveryPercentChanged(float percent)
{
    ui->progressBar->setRange(0, 100);
    ui->progressBar->setValue(int(percent * 100.0f));
    ui->progressBar->setEnabled(false);
    ui->startButton->setEnabled(true);
}

void DiscoveryDialog::on_startButton_clicked()
{
    const bool includeLocked = ui->lockedCheckbox->isChecked();
    ui->progressBar->setEnabled(true);
    ui->progressBar->setRange(0, 0);
    ui->progressBar->setValue(0);
    ui->startButton->setEnabled(false);
    model->clearModel();
    discovered.clear();
    discoveredSerials.clear();
    ipChecked = false;
    settings->startDiscovery(includeLocked)->runUnmanaged();
}

// Source rows follow the discovered list: rows are only ever appended.
QList<common::ACUDiscoveryResponse> DiscoveryDialog::tickedResponses() const
{
    QList<common::ACUDiscoveryResponse> ticked;
    for (int row = 0; row < proxy->rowCount(); ++row) {
        const QCheckBox* box = checkBoxAt(row);
        const int source = proxy->mapToSource(proxy->index(row, TickColumn)).row();
        if (box && box->isChecked() && source >= 0 && source < discovered.size())
            ticked << discovered.at(source);
    }
    return ticked;
}

bool DiscoveryDialog::accepting()
{
    if (ipChecked)
        return DialogBase::accepting();
    const int wanted = tickedResponses().size();
    const auto task = settings->getFreeIPCount();
    task->onFinished(this, [this, wanted](qint32 free) {
        if (wanted <= free) {
            ipChecked = true;
            accept();
            return;
        }
        ModalMessageBox::exec(
            {QMessageBox::Warning, this, tr("Warning"),
             tr("Not enough IP addresses left in the IP pool. There is only %1 free IP adresses.").arg(free),
             QMessageBox::Ok, QMessageBox::NoButton});
    });
    reportSaveFailure(task);
    addManagedTaskBase(task, true, qorb::common::CancelOnExit);
    task->runUnmanaged();
    return false;
}

DialogBase::TaskPtr DiscoveryDialog::persist()
{
    QStringList inUse;
    QList<common::ACUDiscoveryResponse> registration;
    for (const auto& response : tickedResponses()) {
        const auto stored = entityManager->getOne(
            db::EntityType::ACU, common::Predicate(common::Predicate::Equal, db::ACU::Serial, response.serial_),
            common::EntityQueryMethod::Current);
        if (stored)
            inUse << response.serial_;
        else
            registration << response;
    }
    if (!inUse.isEmpty())
        ModalMessageBox::exec({QMessageBox::Warning, this, tr("Controller already exists"),
                               tr("There are controllers with serial numbers already in use. Only the new "
                                  "controllers will be added."),
                               QMessageBox::Ok, QMessageBox::NoButton});
    if (registration.isEmpty())
        return getTaskService()->createNoOpTask();
    const auto task = settings->registerControllers(registration, authContext->getCallerContext());
    // The tasks outlive the dialog: they belong to the registry.
    task->onFinished(this, [this, registration](QMap<QString, int> ids) {
        followInitialization(mainWindow->widget(), taskRegistry, settings, registration, ids);
    });
    return task;
}

} // namespace sarvik::client
