#include "monitoring/private/MonitoringRowActions.h"

#include "monitoring/private/MonitoringSelection.h"

#include "dialogs/DockableWidgetBase.h"
#include "helpers/doorhelper.h"
#include "helpers/uihelper.h"
#include "monitoring/PinnedDoorMenu.h"
#include "openers/AcuOpeners.h"
#include "openers/DoorOpeners.h"
#include "openers/EventContextMenu.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "session/SessionServiceBundle.h"
#include "text/ModalMessageBox.h"
#include "ui/UIFactory.h"
#include "ui/UndockedWindow.h"
#include "widgets/AdditionalToolButton.h"
#include "widgets/OverlayWaitingSpinner.h"
#include "widgets/SmartToolBar.h"

#include "qorb/common/AsyncTask.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/dto/EventProjection.h"
#include "sarvik/common/ui/IAlertCameraViewer.h"
#include "sarvik/common/ui/IControllerDatasheet.h"
#include "sarvik/common/ui/IControllersPage.h"
#include "sarvik/common/ui/IDoorDatasheet.h"
#include "sarvik/common/ui/IDoorsAndMapsPage.h"
#include "sarvik/common/ui/IMonitoringPageVexa.h"
#include "sarvik/common/ui/IUserDatasheet.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorCameraRelation.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeTerminal.h"

#include <QTableView>

namespace sarvik::client::core {

namespace {

using Level = db::AdminPrivilegeAccessLevel;

constexpr int CardColumn = 3;

template <typename I>
bool isDockBound()
{
    return UIFactory::dockableWidgetBindings.count(typeid(I)) > 0;
}

template <typename I>
bool isPageBound()
{
    return UIFactory::pageBindings.count(typeid(I)) > 0;
}

} // namespace

MonitoringRowActions::MonitoringRowActions(DockableWidgetBase& dock, const SessionServiceBundle& session,
                                           const MonitoringSelection& selection, Services services)
    : dock(dock), session(session), selection(selection), services(std::move(services))
{
}

void MonitoringRowActions::addDatasheetButtons(SmartToolBar& toolBar)
{
    const auto canRead = [auth = services.authContext](const common::Privilege& privilege) {
        return auth->requirePrivilege(privilege, Level::ReadAccess);
    };
    const auto usersPage = common::Privilege::of<common::IUsersAndDepartmentsPage>();
    const auto doorsPage = common::Privilege::of<common::IDoorsAndMapsPage>();
    const auto controllersPage = common::Privilege::of<common::IControllersPage>();
    const auto monitoringPage = common::Privilege::of<common::IMonitoringPageVexa>();
    if (canRead(usersPage))
        toolBar.addToolButton(
            uihelper::UserDatasheet, tr("Open user datasheet"), [this] { openUserDatasheets(); },
            [this, canRead, usersPage]() -> std::optional<QString> {
                if (selection.userIds().isEmpty())
                    return tr("No users selected");
                if (selection.hasGuests())
                    return tr("Guests found in selection");
                if (!canRead(usersPage))
                    return tr("Read privilege required to Users and departments page");
                if (!isDockBound<common::IUserDatasheet>())
                    return tr("The user datasheet is not available yet");
                return std::nullopt;
            });
    // One rule shows and enables the door datasheet.
    const auto doorDatasheetAllowed = [canRead, monitoringPage, doorsPage] {
        return canRead(monitoringPage) || canRead(doorsPage);
    };
    if (doorDatasheetAllowed())
        toolBar.addToolButton(
            uihelper::DoorDatasheet, tr("Open door datasheet"), [this] { openDoorDatasheets(); },
            [this, doorDatasheetAllowed]() -> std::optional<QString> {
                if (selection.doorIds().isEmpty())
                    return tr("No doors selected");
                if (!doorDatasheetAllowed())
                    return tr("Read privilege required to Monitoring page or Doors and maps page");
                if (!isDockBound<common::IDoorDatasheet>())
                    return tr("The door datasheet is not available yet");
                return std::nullopt;
            });
    if (canRead(controllersPage))
        toolBar.addToolButton(
            uihelper::AcuDatasheet, tr("Open controller datasheet"), [this] { openControllerDatasheets(); },
            [this, canRead, controllersPage]() -> std::optional<QString> {
                if (selection.controllers().empty())
                    return tr("No controllers selected");
                if (!canRead(controllersPage))
                    return tr("Read privilege required to Controllers page");
                if (!isDockBound<common::IControllerDatasheet>())
                    return tr("The controller datasheet is not available yet");
                return std::nullopt;
            });
}

void MonitoringRowActions::addResetLocationLink(AdditionalToolButton& button)
{
    if (!services.authContext->requirePrivilege(common::Privilege::to(common::SpecialPrivilege::ResetLocation),
                                                Level::FullAccess))
        return;
    button.addAction(
        tr("Reset location"), uihelper::Location3, [this] { resetLocation(); },
        [this]() -> std::optional<QString> {
            if (selection.userIds().isEmpty())
                return tr("No user selected");
            return std::nullopt;
        },
        [] {});
}

void MonitoringRowActions::addShowOnMapLink(AdditionalToolButton& button)
{
    if (!services.authContext->requirePrivilege(common::Privilege::of<common::IDoorsAndMapsPage>(), Level::ReadAccess))
        return;
    button.addAction(
        tr("Show door on map"), uihelper::ShowOnMap, [this] { showOnMap(); },
        [this]() -> std::optional<QString> {
            const QList<int> doors = selection.doorIds();
            if (doors.size() != 1)
                return tr("Exactly one door must be selected");
            const auto door = selection.found<db::Door>({doors.first()}).value(0);
            if (!door || !door->getMap())
                return tr("Selected door is not on any of the maps");
            if (!isPageBound<common::IDoorsAndMapsPage>())
                return tr("The doors and maps page is not available yet");
            return std::nullopt;
        },
        [] {});
}

void MonitoringRowActions::addViewCamerasLink(AdditionalToolButton& button)
{
    button.addAction(
        tr("View cameras"), uihelper::ViewCameras, [this] { viewCameras(); },
        [this]() -> std::optional<QString> {
            if (!PinnedDoorMenu::mayViewCameras(*services.authContext))
                return tr("You have no right to view cameras");
            const QString none = tr("Selection does not have a camera");
            const QList<int> doors = selection.doorIds();
            const QList<int> terminals = selection.terminalIds();
            if (!doors.isEmpty()) {
                const auto door = selection.found<db::Door>({doors.first()}).value(0);
                if (!door || door->getCameras().isEmpty())
                    return none;
            } else if (!terminals.isEmpty()) {
                const auto terminal = selection.found<db::WorktimeTerminal>({terminals.first()}).value(0);
                if (!terminal || !terminal->getCamera())
                    return none;
            } else {
                return none;
            }
            if (!isDockBound<common::IAlertCameraViewer>())
                return tr("The camera viewer is not available yet");
            return std::nullopt;
        },
        [] {});
}

bool MonitoringRowActions::askToOpenMany(int count, const QString& title, const QString& text)
{
    if (count <= 1)
        return true;
    return ModalMessageBox::exec({QMessageBox::Question, &dock, title, text.arg(count),
                                  QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton})
        != QMessageBox::Cancel;
}

void MonitoringRowActions::openUserDatasheets()
{
    if (!services.authContext->requirePrivilege(common::Privilege::of<common::IUsersAndDepartmentsPage>(),
                                                Level::ReadAccess))
        return;
    const QList<int> ids = selection.userIds();
    if (ids.isEmpty()
        || !askToOpenMany(ids.size(), tr("Open all user datasheets?"),
                          tr("You have selected %1 users. Would you like to open the datasheet of all users?")))
        return;
    for (const int id : ids) {
        const auto user = selection.found<db::User>({id}).value(0);
        if (!user) {
            ModalMessageBox::ask(&dock, QMessageBox::Warning, tr("Deleted user"),
                                 tr("Tried to open datasheet for a deleted user."), QMessageBox::Ok);
            continue;
        }
        const QMap<QString, QVariant> args{{QStringLiteral("userId"), id}};
        undockedwindow::create<common::IUserDatasheet>(
            tr("%1 - User datasheet").arg(user->getDisplayName()),
            {args, true, services.mainWindow ? services.mainWindow->widget() : static_cast<QWidget*>(nullptr)})
            ->show();
    }
}

void MonitoringRowActions::openDoorDatasheets()
{
    const auto& auth = *services.authContext;
    if (!auth.requirePrivilege(common::Privilege::of<common::IMonitoringPageVexa>(), Level::ReadAccess)
        && !auth.requirePrivilege(common::Privilege::of<common::IDoorsAndMapsPage>(), Level::ReadAccess))
        return;
    const QList<int> ids = selection.doorIds();
    if (ids.isEmpty()
        || !askToOpenMany(ids.size(), tr("Open all door datasheets?"),
                          tr("You have selected %1 doors. Would you like to open the datasheet of all doors?")))
        return;
    for (const auto& door : selection.found<db::Door>(ids))
        doorhelper::openDoorDatasheet(door, true, {});
}

void MonitoringRowActions::openControllerDatasheets()
{
    const auto controllers = selection.controllers();
    if (controllers.empty()
        || !askToOpenMany(
            int(controllers.size()), tr("Open all controller datasheets?"),
            tr("You have selected %1 controllers. Would you like to open the datasheet of all controllers?")))
        return;
    for (const auto& [id, name] : controllers)
        AcuOpeners::openACUDatasheet(id, name, {});
}

void MonitoringRowActions::resetLocation()
{
    const QList<int> ids = selection.userIds();
    if (ids.isEmpty())
        return;
    const bool one = ids.size() == 1;
    const QString title = one ? tr("Reset user's location?") : tr("Reset all users' location?");
    const QString text = one
        ? tr("You have selected 1 user. Are you sure you want to reset the last known location of this user?")
        : tr("You have selected %1 users. Are you sure you want to reset the last known location of these users?")
              .arg(ids.size());
    if (ModalMessageBox::exec(
            {QMessageBox::Warning, &dock, title, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton})
        == QMessageBox::Cancel)
        return;
    const auto task = services.monitorService->resetLocation(ids, services.authContext->getCallerContext());
    task->addMaintainedObject(makeOverlaySpinnerOn(&dock, true, tr("Please wait..."), false), true);
    task->runManaged(&dock);
}

void MonitoringRowActions::showOnMap()
{
    const QList<int> ids = selection.doorIds();
    if (ids.size() == 1)
        doorhelper::showOnMap(*session.mainWindow(), ids.first());
}

void MonitoringRowActions::viewCameras()
{
    const QList<int> terminalIds = selection.terminalIds();
    const QList<int> doorIds = selection.doorIds();
    if ((terminalIds.isEmpty() && doorIds.isEmpty())
        || !askToOpenMany(
            terminalIds.size() + doorIds.size(), tr("Open all camera viewers?"),
            tr("You have selected %1 locations. Would you like to open the camera viewer of all locations?")))
        return;
    const auto open = [](const QString& title, const QString& outside, const QString& inside,
                         const QString& outsideName, const QString& insideName) {
        QWidget* window = undockedwindow::create<common::IAlertCameraViewer>(
            title, {outside, inside, outsideName, insideName, static_cast<QWidget*>(nullptr)});
        window->show();
        window->activateWindow();
    };
    for (const auto& terminal : selection.found<db::WorktimeTerminal>(terminalIds))
        if (const auto camera = terminal->getCamera())
            open(tr("%1 - Camera").arg(terminal->getName()), camera->getRtspUrl(), {}, camera->getName(), {});
    for (const auto& door : selection.found<db::Door>(doorIds)) {
        const auto cameras = door->getCameras<1>();
        if (cameras.isEmpty())
            continue;
        const doorhelper::DoorCameras sides = doorhelper::getDoorCameras(door);
        open(tr("%1 - Cameras").arg(doorhelper::getDoorName(door)), sides.outsideAddress, sides.insideAddress,
             sides.outsideName, sides.insideName);
    }
}

void MonitoringRowActions::showContextMenu(QTableView& table, const QPoint& pos)
{
    const auto doors = selection.found<db::Door>(selection.doorIds());
    const auto terminals = selection.found<db::WorktimeTerminal>(selection.terminalIds());
    const auto users = selection.found<db::User>(selection.userIds());
    const auto controllers = selection.controllers();
    QString card;
    const QModelIndex at = table.indexAt(pos);
    if (at.isValid())
        card = at.model()->index(at.row(), CardColumn).data().toString();
    EventContextMenu::showContextMenu(EventContextMenu::Services::of(session, services.monitorService), doors, users,
                                      terminals, controllers, table.viewport()->mapToGlobal(pos), card, true,
                                      QStringLiteral("-"));
}

} // namespace sarvik::client::core
