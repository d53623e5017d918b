#include "accesscontrol/DoorProfileHistoryDialog.h"

#include "ui_DoorProfileHistoryDialog.h"

#include "accesscontrol/DoorProfileHistoryModel.h"

#include "entitymanager/EntityManager.h"
#include "setup/tablehelper.h"
#include "helpers/uihelper.h"
#include "models/EntityModel.h"
#include "models/EntityModelItem.h"
#include "session/IAuthContext.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IDoorProfilePage.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/IHistoric.h"

#include <QHeaderView>
#include <QPushButton>
#include <QSortFilterProxyModel>

namespace sarvik::client {

namespace {

constexpr int SortRole = Qt::UserRole + 31;
constexpr int FromColumn = 1;

bool isDeleted(const std::shared_ptr<db::Entity>& entity)
{
    const auto* historic = dynamic_cast<const db::IHistoric*>(entity.get());
    return historic && historic->isHistoricEnded();
}

// Doors not deleted first, each group by name.
int orderDoors(core::EntityModelItem* first, core::EntityModelItem* second)
{
    if (!first->isEntity() || !second->isEntity())
        return 0;
    const auto a = std::dynamic_pointer_cast<db::Door>(first->entity());
    const auto b = std::dynamic_pointer_cast<db::Door>(second->entity());
    if (!a || !b)
        return 0;
    if (isDeleted(a) != isDeleted(b))
        return isDeleted(a) ? 1 : -1;
    return a->getName() < b->getName() ? -1 : 1;
}

} // namespace

DoorProfileHistoryDialog::DoorProfileHistoryDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                                   std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                                   std::shared_ptr<common::IAccessControlAPIService> accessControl,
                                                   const QMap<QString, QVariant>& pageArgs)
    : DialogBase(std::move(bundle), taskService, pageArgs, nullptr), taskService(taskService),
      accessControl(std::move(accessControl)), ui(new Ui::DoorProfileHistoryDialog),
      doorId(pageArgs.value(QStringLiteral("DoorId"), 0).toInt())
{
    Q_ASSERT(this->accessControl);
    if (!authContext->requirePrivilege(common::Privilege::of<common::IDoorProfilePage>(),
                                       db::AdminPrivilegeAccessLevel::ReadAccess))
        setUnauthorized();
}

DoorProfileHistoryDialog::~DoorProfileHistoryDialog()
{
    delete ui;
}

DialogBase::TaskPtr DoorProfileHistoryDialog::loadData()
{
    const auto task = accessControl->getDataForDoorProfileHistoryDialog();
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { entityManager->loadData(data); });
    return task;
}

// Nothing is saved here.
DialogBase::TaskPtr DoorProfileHistoryDialog::persist()
{
    return taskService->createNoOpTask();
}

void DoorProfileHistoryDialog::initModels()
{
    doors = new core::EntityModel(entityManager, this);
    doors->setLargeRows(true);
    doors->setCustomOrderer(orderDoors);
    doors->addEntities(entityManager->getAll<db::Door>(common::EntityQueryMethod::All));
    history = new DoorProfileHistoryModel(this);
}

void DoorProfileHistoryDialog::initUi()
{
    ui->setupUi(this);
    uihelper::setStyleProperty(ui->doorsHeader, "dialog-header", QStringLiteral("h2"), true);
    uihelper::setStyleProperty(ui->buttonBox->button(QDialogButtonBox::Ok), "highlight", QStringLiteral("default"),
                               true);
    ui->doorListView->setModel(doors);
    ui->doorListView->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(ui->doorListView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DoorProfileHistoryDialog::onDoorSelected);
    proxy = new QSortFilterProxyModel(this);
    proxy->setSortRole(SortRole);
    uihelper::initializeTable(ui->historyTableView, proxy, history, true);
    // A period's start is read whole.
    ui->historyTableView->horizontalHeader()->setSectionResizeMode(FromColumn, QHeaderView::ResizeToContents);
    if (const auto door = entityManager->getById<db::Door>(doorId, common::EntityQueryMethod::All)) {
        const QModelIndex index = doors->indexOfEntity(door);
        if (index.isValid())
            ui->doorListView->selectionModel()->select(index, QItemSelectionModel::Select);
    }
}

void DoorProfileHistoryDialog::onDoorSelected()
{
    const QModelIndexList selected = ui->doorListView->selectionModel()->selectedIndexes();
    history->setDoor(selected.isEmpty() ? nullptr
                                        : std::dynamic_pointer_cast<db::Door>(doors->getEntity(selected.first())));
    ui->historyTableView->sortByColumn(FromColumn, Qt::AscendingOrder);
}

} // namespace sarvik::client
