#include "accesscontrol/DoorsTab.h"

#include "ClientLogging.h"
#include "ui_DoorsTab.h"

#include "accesscontrol/DoorProfileRulesOverview.h"

#include "entitymanager/EntityManager.h"
#include "helpers/doorhelper.h"
#include "setup/tablehelper.h"
#include "helpers/uihelper.h"
#include "models/EntityModel.h"
#include "models/columns/DefaultColumn.h"
#include "models/columns/RelatedEntityDefaultColumn.h"
#include "models/columns/RelationFieldColumn.h"
#include "session/IMainWindow.h"
#include "ui/UIFactory.h"
#include "widgets/SmartToolBar.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/ui/IEditFirstCardUsersDialog.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorProfileDoorRelation.h"
#include "setup/EntityTable.h"
#include "openers/DoorOpeners.h"

#include <QDebug>
#include <QPointer>

namespace sarvik::client {

namespace {

constexpr int EntityIdRole = Qt::UserRole + 1;

} // namespace

DoorsTab::DoorsTab(std::shared_ptr<core::SessionServiceBundle> bundle,
                   std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                   std::shared_ptr<common::IAccessControlAPIService> accessControl, common::ITabPageBase* tabPage)
    : TabBase(std::move(bundle), std::move(taskService), tabPage), ui(new Ui::DoorsTab),
      accessControl(std::move(accessControl))
{
    Q_ASSERT(this->accessControl);
}

DoorsTab::~DoorsTab()
{
    delete ui;
}

QString DoorsTab::getName() const
{
    return tr("Doors");
}

TabBase::TaskPtr DoorsTab::loadData()
{
    const auto task = accessControl->getDataForDoorProfilesPage();
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { entityManager->loadData(data); });
    return task;
}

TabBase::TaskPtr DoorsTab::reloadData()
{
    const auto task = accessControl->getDataForDoorProfilesPage();
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        entityManager->loadData(data);
        if (doorsModel)
            populateModel();
    });
    return task;
}

void DoorsTab::refresh()
{
    revert();
}

void DoorsTab::initModels()
{
    const auto manager = entityManager;
    doorsModel = new core::EntityModel(
        entityManager,
        {new core::DefaultColumn(tr("Door"), core::DefaultColumn::Plain, this),
         new core::RelatedEntityDefaultColumn(
             tr("Profile"),
             [manager](std::shared_ptr<db::Entity> entity) -> std::shared_ptr<db::Entity> {
                 const auto door = std::dynamic_pointer_cast<db::Door>(entity);
                 return door ? doorhelper::getCurrentDoorProfile(manager, door, false) : nullptr;
             },
             tr("(Controlled)"), this),
         new core::RelationFieldColumn(
             tr("Valid to"), db::DoorProfileDoorRelation::ValidTo,
             core::AbstractFieldColumn::DateTimeDisplay(QStringLiteral("yyyy.MM.dd. (hh:mm:59)"), tr("(unlimited)")),
             [](std::shared_ptr<db::Entity> entity)
                 -> QPair<std::shared_ptr<db::Entity>, std::shared_ptr<db::Relation>> {
                 const auto door = std::dynamic_pointer_cast<db::Door>(entity);
                 if (!door)
                     return {};
                 const auto current = doorhelper::getCurrentDoorProfileAndRelation(door);
                 return {current.first, current.second};
             },
             tr("(unlimited)"), QIcon(), this)},
        this);
    populateModel();
}

void DoorsTab::populateModel()
{
    doorsModel->clearItems();
    doorsModel->addEntities(entityManager->getAll<db::Door>(common::EntityQueryMethod::Current));
}

void DoorsTab::initUi()
{
    ui->setupUi(this);
    uihelper::initEntityTable(doorsModel, ui->tableView, {}, true);
    ui->tableView->setTableName(QStringLiteral("DoorsTab"), {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, true);
    if (mainWindow)
        mainWindow->registerSizeableTable(ui->tableView);
    connect(ui->tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DoorsTab::onSelectionChanged);
    overview = new DoorProfileRulesOverview(entityManager, this, 3);
    ui->previewWrapper->layout()->addWidget(overview);
    ui->previewGroup->hide();
    overview->setMinimumHeight(450);
    uihelper::setStyleProperty(ui->doorsHeader, "dialog-header", QStringLiteral("h1"), false);
    uihelper::setStyleProperty(ui->hideButton, "collapse-button", QStringLiteral("horizontal"), false);
    uihelper::setStyleProperty(ui->hideButton, "filterbutton", QStringLiteral("true"), false);
    uihelper::setStyleProperty(ui->hideButton, "state", QStringLiteral("collapsed"), false);
    uihelper::setStyleProperty(ui->hideButtonWrapper, "state", QStringLiteral("expanded"), false);
    uihelper::setStyleProperty(ui->hideButtonWrapper, "border", QStringLiteral("filterWrapper"), false);
    overview->hide();
    ui->hideButton->setText(tr("Show overview"));
    connect(ui->hideButton, &QPushButton::clicked, this, &DoorsTab::toggleOverview);

    toolBar = SmartToolBar::SmartToolBarFactory(ui->toolbarWrapper);
    toolBar->addToolButton(
        uihelper::FirstCard, tr("Managers"), [this] { editFirstcardUsers(); }, [this] { return exactlyOne(); });
    toolBar->addToolButton(
        uihelper::DoorDatasheet, tr("Door datasheet"), [this] { openDoorDatasheet(); },
        [this] { return exactlyOne(); });
    connect(ui->tableView->selectionModel(), &QItemSelectionModel::selectionChanged, toolBar,
            &SmartToolBar::updateToolBar);
    toolBar->updateToolBar();
}

std::optional<QString> DoorsTab::exactlyOne() const
{
    const auto* selection = ui->tableView->selectionModel();
    if (selection && selection->selectedRows(0).size() == 1)
        return std::nullopt;
    return tr("Not exactly one row selected");
}

void DoorsTab::toggleOverview()
{
    const QString state = ui->hideButton->property("state").toString();
    if (state == QLatin1String("collapsed")) {
        uihelper::setStyleProperty({ui->hideButton, ui->hideButtonWrapper}, "state", QStringLiteral("expanded"));
        ui->hideButton->setText(tr("Hide overview"));
        overview->show();
    } else if (state == QLatin1String("expanded")) {
        uihelper::setStyleProperty({ui->hideButton, ui->hideButtonWrapper}, "state", QStringLiteral("collapsed"));
        ui->hideButton->setText(tr("Show overview"));
        overview->hide();
    }
}

void DoorsTab::onSelectionChanged(const QItemSelection&, const QItemSelection&)
{
    emit signalObject()->selectionChanged();
    std::shared_ptr<db::DoorProfile> common;
    bool shared = true;
    const auto doors = getSelectedDoors();
    try {
        for (const auto& door : doors) {
            const auto profile = doorhelper::getCurrentDoorProfile(entityManager, door, true);
            if (!common)
                common = profile;
            else if (profile != common) {
                shared = false;
                break;
            }
        }
    } catch (const std::runtime_error& error) {
        // Without the built-in controlled profile a door without assignment has no rules to show.
        qCWarning(lcSarvikClient).noquote() << "The doors' profile cannot be shown:" << error.what();
        shared = false;
    }
    if (shared && common) {
        overview->setDoorProfile(common);
        ui->previewGroup->show();
    } else {
        ui->previewGroup->hide();
    }
}

QList<std::shared_ptr<db::Door>> DoorsTab::getSelectedDoors() const
{
    QList<std::shared_ptr<db::Door>> doors;
    if (!ui->tableView->selectionModel())
        return doors;
    for (const QModelIndex& row : ui->tableView->selectionModel()->selectedRows(0)) {
        const int id = doorsModel->data(row, EntityIdRole).toInt();
        if (const auto door = entityManager->getById<db::Door>(id, common::EntityQueryMethod::Current))
            doors << door;
    }
    return doors;
}

QList<int> DoorsTab::getSelectedDoorIds() const
{
    QList<int> ids;
    for (const auto& door : getSelectedDoors())
        ids << door->getId();
    return ids;
}

// The dialog reads its own copy of the doors; the tab shows the stored
// managers again once it has closed.
void DoorsTab::editFirstcardUsers()
{
    const QList<int> ids = getSelectedDoorIds();
    if (ids.isEmpty())
        return;
    const int doorId = ids.first();
    const QString title = tr("Select managers");
    UIFactory::openDialog<common::IEditFirstCardUsersDialog>(
        this, {}, [self = QPointer<DoorsTab>(this), doorId, title](common::IEditFirstCardUsersDialog* dialog) {
            QDialog* window = dialog->dialog();
            window->setWindowTitle(title);
            window->setModal(true);
            dialog->setDoorId(doorId);
            // The tab may go while the dialog runs.
            if (window->exec() == QDialog::Accepted && self)
                self->revert();
        });
}

void DoorsTab::openDoorDatasheet()
{
    const QList<int> ids = getSelectedDoorIds();
    if (!ids.isEmpty())
        doorhelper::openDoorDatasheet(entityManager->getById<db::Door>(ids.first()), true, {});
}

db::SavedComponent DoorsTab::serializeImpl()
{
    db::SavedComponent_Tables table(0);
    table.setSort({uihelper::serializeSorting(ui->tableView)});
    db::SavedComponent state(0);
    state.setTables({table});
    return state;
}

void DoorsTab::restore(const db::SavedComponent& state)
{
    uihelper::restoreSorting(ui->tableView, uihelper::getComponentTable(state, std::nullopt));
}

} // namespace sarvik::client
