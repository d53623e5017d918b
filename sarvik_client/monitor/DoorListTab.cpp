/*
 * Ties a list of pinned doors to one datasheet pane and a toolbar of door commands. Control runs
 * from the list's selection model through onDoorSelectionChanged(), which swaps hint and datasheet
 * and then emits doorSelectionChanged, on which the toolbar rechecks its actions. The selected
 * door is looked up anew by id for each command instead of being stored. The slot does nothing
 * until initUi() has built the widgets and set uiReady. The pane reuses a loaded datasheet and
 * replaces one still loading, so its signal handlers compare the panel they were made for with the
 * current one.
 */
#include "monitor/DoorListTab.h"

#include "ClientLogging.h"
#include "ui_DoorListTab.h"

#include "monitor/DoorDatasheet.h"

#include "entitymanager/EntityManager.h"
#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "helpers/doorhelper.h"
#include "helpers/uihelper.h"
#include "monitoring/PinnedDoorMenu.h"
#include "monitoring/PinnedDoorsModel.h"
#include "monitoring/PinnedDoorsWidget.h"
#include "session/IAuthContext.h"
#include "session/ITaskRegistry.h"
#include "session/SessionServiceBundle.h"
#include "ui/UIFactory.h"
#include "widgets/AdditionalToolButton.h"
#include "widgets/InfoBar.h"
#include "widgets/PlaceholderTutorial.h"
#include "widgets/SmartToolBar.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/IAssignDoorProfileDialog.h"
#include "sarvik/common/ui/IDoorDatasheet.h"
#include "sarvik/common/ui/IDoorProfilePage.h"
#include "sarvik/common/ui/IDoorsAndMapsPage.h"
#include "sarvik/db/Door.h"
#include "openers/DoorOpeners.h"

#include <QItemSelectionModel>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

namespace sarvik::client {

namespace {
using Level = db::AdminPrivilegeAccessLevel;

// Looks for a registered binding in the widget factory; without one the pane keeps its hint and
// the toolbar gives a reason.
bool datasheetBound()
{
    return UIFactory::dockableWidgetBindings.count(typeid(common::IDoorDatasheet)) > 0;
}

QMap<QString, QVariant> doorArguments(int doorId)
{
    return {{QStringLiteral("doorId"), doorId}};
}
} // namespace

DoorListTab::DoorListTab(std::shared_ptr<core::SessionServiceBundle> bundle,
                         std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                         std::shared_ptr<common::IMonitorAPIService> monitorService,
                         std::shared_ptr<core::ITaskRegistry> taskRegistry,
                         std::shared_ptr<common::IEntitySignalService> entitySignalService,
                         std::shared_ptr<core::IAlertsManager> alertsManager, common::ITabPageBase* tabPage)
    : TabBase(std::move(bundle), std::move(taskService), tabPage), ui(new Ui::DoorListTab),
      monitorService(std::move(monitorService)), taskRegistry(std::move(taskRegistry)),
      entitySignalService(std::move(entitySignalService)), alertsManager(std::move(alertsManager))
{
}

DoorListTab::~DoorListTab()
{
    // Cut before the child widgets go, so that a selection change signalled during their
    // destruction cannot run the slot on a half-destroyed tab.
    disconnect(selectionConnection);
    // The datasheets go with the children, once this is no longer a door
    // list: their ends must not reach it.
    for (QWidget* child : findChildren<QWidget*>())
        disconnect(child, &QObject::destroyed, this, nullptr);
    // Frees only the struct of pointers; the widgets in it belong to their Qt parents.
    delete ui;
}

QString DoorListTab::getName() const
{
    return tr("Door list");
}

TabBase::TaskPtr DoorListTab::loadData()
{
    const auto task = monitorService->getDataForDoorListTabPage(false, std::nullopt);
    // Bound to this tab, so the handler is dropped if the tab goes before the answer comes.
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { entityManager->loadData(data); });
    return task;
}

TabBase::TaskPtr DoorListTab::reloadData()
{
    return loadData();
}

// The order matters: the toolbar connects to pinnedDoors, and onDoorSelectionChanged() uses the
// placeholder, so both must exist before uiReady is set.
void DoorListTab::initUi()
{
    ui->setupUi(this);
    uihelper::setStyleProperty(ui->doorsHeader, "dialog-header", QStringLiteral("h1"), false);
    uihelper::setStyleProperty(ui->detailsHeader, "dialog-header", QStringLiteral("h1"), false);

    pinnedDoors = new PinnedDoorsWidget({getTaskService(), entitySignalService, monitorService, authContext,
                                         alertsManager, lifecycle.session().mainWindow()},
                                        this, std::nullopt, this);
    ui->pinnedDoorsWidgetWrapper->layout()->addWidget(pinnedDoors);
    // Connected before initialize(), so that a finish signalled from within that call is not
    // missed.
    connect(pinnedDoors, &PinnedDoorsWidget::initializationFinished, this, &DoorListTab::onPinnedDoorsReady);
    pinnedDoors->setWrapping(true);
    pinnedDoors->initialize();

    // The hint is chosen once, from the doors held at this moment: with none, selecting is
    // impossible and the text points to the controllers menu.
    const bool anyDoor = !entityManager->getAll<db::Door>(common::EntityQueryMethod::Current).isEmpty();
    placeholder = new PlaceholderTutorial(anyDoor ? tr("Select a door from the list to inspect its datasheet")
                                                  : tr("Add a controller in the controllers menu to handle doors"),
                                          QStringLiteral(":images/placeholders/controllers.png"), this);
    ui->detailsWrapper->layout()->addWidget(placeholder);

    initToolBar();
    InfoBar::createFor<common::IDoorsAndMapsPage>(adminPreferenceCache, mainWindow, layout(), this,
                                                  QStringLiteral("DoorList"), 0, 0);
    // Selections made while the UI was being built were ignored by the slot; the call below
    // catches up with them.
    uiReady = true;
    onDoorSelectionChanged();
}

// Drops the former connection first, so a second run does not leave the slot connected twice.
void DoorListTab::onPinnedDoorsReady()
{
    disconnect(selectionConnection);
    selectionConnection = connect(pinnedDoors->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                                  &DoorListTab::onDoorSelectionChanged);
    const PinnedDoorsModel* doors = pinnedDoors->getModel();
    // Selecting after connecting lets the first door reach the slot like a click. An empty list
    // selects nothing, and the hint stays.
    if (doors->rowCount() > 0)
        pinnedDoors->selectionModel()->select(doors->index(0, 0), QItemSelectionModel::Select);
}

// Privileges are checked once, here, and decide whether a button exists at all. The callbacks
// returning an optional text are asked again later: a text says why the action cannot run now,
// nullopt that nothing stands in its way.
void DoorListTab::initToolBar()
{
    uihelper::setStyleProperty(ui->doorListToolbarWrapper, "toolbar", QStringLiteral("grey"), false);
    toolBar = SmartToolBar::SmartToolBarFactory(ui->doorListToolbarWrapper);
    const auto page = [this](const std::type_info& type, Level level) {
        return authContext->requirePrivilege(common::Privilege(std::type_index(type)), level);
    };
    if (page(typeid(common::IDoorsAndMapsPage), Level::ReadAccess))
        toolBar->addToolButton(
            uihelper::DoorDatasheet, tr("Door datasheet"), [this] { showDoorDatasheet(); },
            [this]() -> std::optional<QString> {
                // The missing door is told before the missing binding, as the user can mend it by
                // selecting one.
                if (const auto reason = noDoorReason())
                    return reason;
                if (!datasheetBound())
                    return tr("The door datasheet is not available yet");
                return std::nullopt;
            });
    if (authContext->requirePrivilege(common::Privilege::to(common::SpecialPrivilege::RemoteOpen), Level::ReadAccess))
        toolBar->addToolButton(
            uihelper::RemoteOpen, tr("Remote open"), [this] { remoteOpenDoor(); },
            [this] { return remoteOpenReason(); });
    // Assigning changes data and so asks for full access, where the two buttons above need read
    // access.
    if (page(typeid(common::IDoorProfilePage), Level::FullAccess)) {
        auto* more = AdditionalToolButton::createIcon(toolBar);
        more->addAction(
            uihelper::AssignProfile, tr("Assign profile"), [this] { assignDoorProfile(); },
            [this]() -> std::optional<QString> {
                if (!selectedDoor())
                    return tr("No door selected");
                return std::nullopt;
            },
            [] {});
    }
    connect(signalObject(), &common::details::IDoorListTabMeta::doorSelectionChanged, toolBar,
            &SmartToolBar::updateToolBar);
    // A reload can change the selected door's data, such as its kind, without any change of
    // selection, so the reasons must be asked again here too.
    connect(pinnedDoors, &PinnedDoorsWidget::dataReloaded, toolBar, &SmartToolBar::updateToolBar);
    toolBar->updateToolBar();
}

// Null before the list exists and while its selected id is 0. Looking the door up on each call
// keeps callers from working with an entity from before a reload.
std::shared_ptr<db::Door> DoorListTab::selectedDoor() const
{
    const int id = pinnedDoors ? pinnedDoors->getSelectedDoorId() : 0;
    if (id == 0)
        return nullptr;
    return entityManager->getById<db::Door>(id, common::EntityQueryMethod::Current);
}

std::optional<QString> DoorListTab::noDoorReason() const
{
    if (!selectedDoor())
        return tr("No door is selected");
    return std::nullopt;
}

// Must agree with the checks at the start of remoteOpenDoor(), which refuse silently where this
// gives the text.
std::optional<QString> DoorListTab::remoteOpenReason() const
{
    const auto door = selectedDoor();
    if (!door)
        return tr("No door is selected");
    if (door->getKind() == db::DoorKind::Tripod)
        return tr("Selected door is a tripod");
    return std::nullopt;
}

// Both branches end in the signal, so the toolbar also hears of a selection that became empty.
void DoorListTab::onDoorSelectionChanged()
{
    if (!uiReady)
        return;
    if (const auto door = selectedDoor()) {
        placeholder->hide();
        placeholder->notifyDataChanged();
        showDatasheetOf(door->getId());
    } else {
        placeholder->show();
        // Hidden, not destroyed: the next selection can reuse the panel and the data it holds.
        if (datasheet)
            datasheet->widget()->hide();
    }
    emit signalObject()->doorSelectionChanged();
}

// One datasheet in the pane: it shows another door of its data set at once,
// and loads one it does not hold. Only a panel still loading is replaced.
void DoorListTab::showDatasheetOf(int doorId)
{
    // The caller has just hidden the hint, so each way out without a panel must show it again.
    if (!datasheetBound()) {
        placeholder->show();
        return;
    }
    if (datasheet && datasheetReady) {
        datasheet->widget()->show();
        if (datasheet->getDoorId() == doorId)
            return;
        // Only the concrete class can tell which doors it holds; for another implementation held
        // stays false and the door is loaded.
        const auto* sheet = dynamic_cast<const DoorDatasheet*>(datasheet);
        const bool held = sheet && sheet->holdsDoor(doorId);
        // If door 12 is held, setDoorId(12, false) draws it and no load follows. If door 40 is
        // not, setDoorId(40, true) skips the drawing, which would lack its data, and revert()
        // loads it.
        datasheet->setDoorId(doorId, !held);
        datasheet->widget()->setProperty("doorId", doorId);
        if (!held)
            datasheet->revert();
        return;
    }
    // Reached only while the panel is still loading: selecting the same door again must not
    // restart that load. The property set at creation tells which door it is for.
    if (datasheet && datasheet->widget()->property("doorId").toInt() == doorId) {
        datasheet->widget()->show();
        return;
    }
    // Deleted later, so the old panel can still signal after the pointer below has moved on to its
    // successor.
    if (datasheet)
        datasheet->widget()->deleteLater();
    datasheet = UIFactory::createDockedWidget<common::IDoorDatasheet>(
        this, {doorArguments(doorId), false, static_cast<QWidget*>(this)});
    if (!datasheet) {
        placeholder->show();
        return;
    }
    // May still be true from an earlier panel that was destroyed, since the handler for that
    // clears only the pointer.
    datasheetReady = false;
    QWidget* shown = datasheet->widget();
    shown->setProperty("doorId", doorId);
    connect(datasheet->signalObject(), &common::details::IDockableWidgetBaseMeta::initializationFinished, this,
            [this, shown] {
                // A replaced panel that finishes late must not mark its successor as ready.
                if (datasheet && datasheet->widget() == shown)
                    datasheetReady = true;
            });
    // Clears the pointer if the current panel is deleted from elsewhere; the end of a replaced one
    // leaves its successor alone.
    connect(shown, &QObject::destroyed, this, [this, shown] {
        if (datasheet && datasheet->widget() == shown)
            datasheet = nullptr;
    });
    datasheet->initialize();
    ui->detailsWrapper->layout()->addWidget(shown);
}

// Opens a datasheet through the helper, apart from the pane. The checks are repeated because the
// slot is public and can be called without the button.
void DoorListTab::showDoorDatasheet()
{
    const auto door = selectedDoor();
    if (!door || !datasheetBound())
        return;
    doorhelper::openDoorDatasheet(door, true, {});
}

// Goes from the local checks to the service call and then hands the task to the registry, which
// reports its progress. The failure handler is attached before that.
void DoorListTab::remoteOpenDoor()
{
    const auto door = selectedDoor();
    if (!door || door->getKind() == db::DoorKind::Tripod)
        return;
    // Only a protected zone is refused here; the backend judges the rest of
    // the rights, and its refusal is told as any other failure.
    if (PinnedDoorMenu::inProtectedZone(*door)
        && !authContext->requirePrivilege(common::Privilege::to(common::SpecialPrivilege::RemoteOpenProtected),
                                          Level::ReadAccess)) {
        ModalMessageBox::exec({QMessageBox::Warning, this, tr("Access denied"),
                               tr("Door belongs to a protected zone. A special permisson needed for opening remotely."),
                               QMessageBox::Ok, QMessageBox::Ok});
        return;
    }
    const QString name = doorhelper::getDoorName(door);
    const auto task = monitorService->remoteOpen(door->getId(), authContext->getCallerContext(), std::nullopt);
    task->onFailed(this, [this, name](TaskPtr failed) {
        // The server's own message is added on a second line when the failure was an API
        // exception; otherwise the general sentence stands alone.
        const auto error = common::APIException::extractFromExceptionPtr(failed->getStoredException());
        const QString text = tr("Remote open: %1 failed.").arg(name);
        AsyncMessageBox::warning(this, tr("Remote command failed"),
                                 error ? text + QStringLiteral("\n") + error->second : text);
    });
    taskRegistry->addTask(task, tr("Remote open: %1").arg(name), tr("The door was opened."),
                          tr("The door could not be opened."), tr("Opening the door..."), {}, false, true,
                          std::nullopt);
}

void DoorListTab::assignDoorProfile()
{
    const auto door = selectedDoor();
    if (!door)
        return;
    // The id is copied into the callback, which may run much later, after the user has saved or
    // discarded open changes.
    const int doorId = door->getId();
    const QMap<QString, QVariant> args{{QStringLiteral("preSelectedDoorId"), doorId}};
    const QString title = tr("Assign door profile");
    UIFactory::openDialogAfterSaveOrDiscard<common::IAssignDoorProfileDialog>(
        this, {args}, [self = QPointer<DoorListTab>(this), title, doorId](common::IAssignDoorProfileDialog* dialog) {
            QDialog* window = dialog->dialog();
            window->setWindowTitle(title);
            window->setModal(true);
            // Blocks until the dialog closes. Its result is not looked at, so the reload follows a
            // cancel as well.
            window->exec();
            // The tab may go while the dialog runs.
            if (self)
                self->selectDoorAfterReload(doorId);
        });
}

// With the selection cleared, selecting the same door after the reload counts as a change again.
void DoorListTab::selectDoorAfterReload(int doorId)
{
    pinnedDoors->clearSelection();
    revert(
        [this, doorId](TaskPtr) {
            // The zero delay puts the lookup in the next pass of the event loop, after the
            // handlers still running for this load.
            QTimer::singleShot(0, this, [this, doorId] {
                const QModelIndex index = pinnedDoors->getModel()->indexOfDoor(doorId);
                // The door may be gone after the reload; nothing is selected then.
                if (!index.isValid())
                    return;
                pinnedDoors->selectionModel()->select(index, QItemSelectionModel::Select);
                // Called outright because select() signals nothing if the row is already selected.
                onDoorSelectionChanged();
                placeholder->notifyDataChanged();
            });
        },
        KeepAndReload);
}

// Works only after initUi() has made the list; a provider given earlier is dropped with a warning,
// not kept for later.
void DoorListTab::setPinnedDoorContextMenuProvider(ContextMenuProvider provider)
{
    if (!pinnedDoors) {
        qCWarning(lcSarvikClient)
            << "DoorListTab: Tried to set pinned door context menu provider before UI initialization";
        return;
    }
    pinnedDoors->registerContextMenuProvider(std::move(provider));
}

} // namespace sarvik::client
