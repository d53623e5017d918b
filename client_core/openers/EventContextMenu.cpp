#include "openers/EventContextMenu.h"

#include "CoreLogging.h"

#include "helpers/EventHelper.h"

#include "helpers/ACUHelper.h"
#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "helpers/doorhelper.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "session/ITaskRegistry.h"
#include "session/SessionServiceBundle.h"
#include "ui/UndockedWindow.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/ACUHelper.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/dto/EventProjection.h"
#include "sarvik/common/ui/IAlertCameraViewer.h"
#include "sarvik/common/ui/ICamerasPage.h"
#include "sarvik/common/ui/IControllersPage.h"
#include "sarvik/common/ui/IDoorDatasheet.h"
#include "sarvik/common/ui/IDoorsAndMapsPage.h"
#include "sarvik/common/ui/ISurveillancePage.h"
#include "sarvik/common/ui/IUserDatasheet.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorCameraRelation.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/MasterlockConfigACU.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeTerminal.h"
#include "openers/DoorOpeners.h"
#include "openers/AcuOpeners.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMap>
#include <QMenu>
#include <QRegExp>
#include <QtDebug>

#include <algorithm>
#include <functional>
#include <tuple>

namespace sarvik::client {

using common::Privilege;
using common::SpecialPrivilege;
using db::AdminPrivilegeAccessLevel;
using DoorPtr = std::shared_ptr<db::Door>;

namespace {

// What the menu's conditions read, derived once from the row.
struct Facts
{
    bool singleDoor = false;
    bool protectedZone = false;
    bool notOpenMode = false;
    bool bistable = false;
    bool camera = false;
    int mapCount = 0;
    bool inwardMasterlock = false;
    bool outwardMasterlock = false;
    bool commonMasterlock = false;
    int inwardNumber = 0;
    int outwardNumber = 0;
    bool usersPresent = false;
    bool guest = false;
};

bool inProtectedZone(const DoorPtr& door)
{
    for (const auto& zone : door->getAllZones()) {
        if (zone && zone->getIsProtected())
            return true;
    }
    return false;
}

void readMasterlocks(const DoorPtr& door, Facts& facts)
{
    for (const auto& [reader, relation] : door->getReaders<1>()) {
        const auto config = reader ? reader->getMasterlockConfig() : nullptr;
        if (!config || config->getIsDisabled() || !relation)
            continue;
        if (relation->getDirection() == db::DoorReaderRelationDirection::In) {
            facts.inwardMasterlock = true;
            facts.inwardNumber = config->getNumber();
        } else if (relation->getDirection() == db::DoorReaderRelationDirection::Out) {
            facts.outwardMasterlock = true;
            facts.outwardNumber = config->getNumber();
        }
    }
    // One masterlock, or both with the same number, is offered as one pair.
    const bool inward = facts.inwardMasterlock;
    const bool outward = facts.outwardMasterlock;
    if (facts.singleDoor && (inward != outward || (inward && outward && facts.inwardNumber == facts.outwardNumber))) {
        facts.commonMasterlock = true;
        facts.inwardMasterlock = false;
        facts.outwardMasterlock = false;
    }
}

Facts factsOf(const QList<DoorPtr>& doors, const QList<std::shared_ptr<db::User>>& users,
              const QList<std::shared_ptr<db::WorktimeTerminal>>& terminals)
{
    Facts facts;
    facts.singleDoor = doors.size() == 1;
    facts.protectedZone = std::any_of(doors.begin(), doors.end(), inProtectedZone);
    facts.camera = std::any_of(terminals.begin(), terminals.end(),
                               [](const auto& terminal) { return terminal->getCameraCount() >= 1; });
    for (const DoorPtr& door : doors) {
        if (const auto status = door->getCurrentStatus()) {
            const auto operation = common::ACUHelper::doorModeToOperation(status->getCurrentMode());
            facts.notOpenMode = facts.notOpenMode || operation != db::DoorTimelineOperation::Open;
            facts.bistable = facts.bistable || door->getKind() == db::DoorKind::Bistable;
        }
        facts.camera = facts.camera || door->getCameraCount() >= 1;
        if (door->getMap())
            ++facts.mapCount;
        readMasterlocks(door, facts);
    }
    facts.usersPresent = !users.isEmpty();
    facts.guest = std::any_of(users.begin(), users.end(), [](const auto& user) { return user->getIsGuest(); });
    return facts;
}

// The first run of at least two digits, perhaps with one dot between
// digits; the text itself when there is none.
QString cardNumberOf(const QString& text)
{
    QRegExp number(QStringLiteral("[0-9]+\\.?[0-9]+"));
    return number.indexIn(text) >= 0 ? number.cap(0) : text;
}

void copyToClipboard(const QString& text)
{
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

// Whether the operator goes on with all of them; asked only for more than one.
bool confirmAll(int count, const char* title, const char* question, QMessageBox::Icon icon = QMessageBox::Question)
{
    if (count <= 1)
        return true;
    const ModalMessageBox::Request request{icon,
                                           nullptr,
                                           EventHelper::tr(title),
                                           EventHelper::tr(question).arg(count),
                                           QMessageBox::Ok | QMessageBox::Cancel,
                                           QMessageBox::NoButton};
    return ModalMessageBox::exec(request) != QMessageBox::Cancel;
}

// A window of its own; logged when no such window is registered.
template <typename I>
void openWindow(const QString& title, typename I::Arguments arguments, bool activate = false)
{
    try {
        QWidget* window = undockedwindow::create<I>(title, arguments);
        window->show();
        if (activate)
            window->activateWindow();
    } catch (const std::runtime_error& error) {
        qCWarning(lcPorvaneCore) << "Window not opened:" << title << error.what();
    }
}

QString failureReason(const std::exception_ptr& error)
{
    if (const auto api = common::APIException::extractFromExceptionPtrWithDetails(error))
        return api->second.second.isEmpty() ? api->second.first : api->second.second;
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return EventHelper::tr("Unknown error");
}

// Registers the command's task with the session's task registry, which
// runs it, and shows its failure when it fails.
void runCommand(core::ITaskRegistry& tasks, const std::shared_ptr<qorb::common::AsyncTask>& task, const QString& name)
{
    // A command whose controller answered false did not happen either.
    if (const auto answer = std::dynamic_pointer_cast<qorb::common::AsyncFunction<bool>>(task)) {
        answer->onFinished(
            [](bool done) {
                if (!done)
                    throw std::runtime_error("The controller refused the command.");
            },
            false);
    }
    task->onFailed(
        [name](std::shared_ptr<qorb::common::AsyncTask> failed) {
            AsyncMessageBox::Request warning{
                QMessageBox::Warning, nullptr, EventHelper::tr("Remote command failed"),
                EventHelper::tr("%1 failed: %2").arg(name, failureReason(failed->getStoredException()))};
            warning.textFormat = Qt::PlainText; // the door's stored name
            AsyncMessageBox::show(warning, {});
        },
        true);
    tasks.addTask(task, name, EventHelper::tr("The command has been carried out."),
                  EventHelper::tr("The command has failed."), EventHelper::tr("Sending the command..."), {}, false,
                  true, std::nullopt);
}

class ContextMenu
{
public:
    ContextMenu(const EventContextMenu::Services& services, QList<DoorPtr> doors,
                QList<std::shared_ptr<db::User>> users, QList<std::shared_ptr<db::WorktimeTerminal>> terminals,
                std::map<int, QString> controllers)
        : doors(std::move(doors)), users(std::move(users)), terminals(std::move(terminals)),
          controllers(std::move(controllers)), monitor(services.monitor), auth(services.auth),
          mainWindow(services.mainWindow), tasks(services.tasks),
          facts(factsOf(this->doors, this->users, this->terminals))
    {
    }

    void addDoorCommands();
    void addDatasheetsAndViews();
    void addMasterlocks();
    void addCopies(const QString& cardNumber, const QString& location);
    void exec(const QPoint& position);
    ~ContextMenu() { menu->deleteLater(); }
    ContextMenu(const ContextMenu&) = delete;
    ContextMenu& operator=(const ContextMenu&) = delete;

private:
    void add(const QString& text, std::function<void()> handler);
    bool page(const std::type_info& type, AdminPrivilegeAccessLevel level) const
    {
        return auth->requirePrivilege(Privilege(std::type_index(type)), level);
    }
    bool special(const SpecialPrivilege& privilege) const
    {
        return auth->requirePrivilege(Privilege::to(privilege), AdminPrivilegeAccessLevel::FullAccess);
    }
    bool remoteControlAllowed() const
    {
        return special(SpecialPrivilege::RemoteOpen)
            && (!facts.protectedZone || special(SpecialPrivilege::RemoteOpenProtected));
    }
    void remoteOpen(const QString& text, std::optional<int> direction);
    void masterlock(const QString& text, std::optional<db::DoorReaderRelationDirection> direction, bool activate);
    void resetLocation();
    void openUserDatasheets();
    void openDoorDatasheets();
    void openControllerDatasheets();
    void openCameraViewers();

    QList<DoorPtr> doors;
    QList<std::shared_ptr<db::User>> users;
    QList<std::shared_ptr<db::WorktimeTerminal>> terminals;
    std::map<int, QString> controllers;
    std::shared_ptr<common::IMonitorAPIService> monitor;
    std::shared_ptr<core::IAuthContext> auth;
    std::shared_ptr<core::IMainWindow> mainWindow;
    std::shared_ptr<core::ITaskRegistry> tasks;
    Facts facts;
    QMenu* menu = new QMenu();
    QMap<QAction*, std::function<void()>> handlers;
};

void ContextMenu::add(const QString& text, std::function<void()> handler)
{
    handlers.insert(menu->addAction(text), std::move(handler));
}

void ContextMenu::addDoorCommands()
{
    if (!facts.singleDoor || !(facts.notOpenMode || facts.bistable) || !remoteControlAllowed())
        return;
    if (doors.first()->getKind() == db::DoorKind::Tripod) {
        add(EventHelper::tr("Remote turn inwards"), [this] { remoteOpen(EventHelper::tr("Remote turn inwards"), 1); });
        add(EventHelper::tr("Remote turn outwards"),
            [this] { remoteOpen(EventHelper::tr("Remote turn outwards"), -1); });
    } else {
        add(EventHelper::tr("Remote open"), [this] { remoteOpen(EventHelper::tr("Remote open"), std::nullopt); });
    }
    if (facts.bistable) {
        add(EventHelper::tr("Remote close"), [this] {
            const DoorPtr& door = doors.first();
            runCommand(*tasks, monitor->remoteClose(door->getId(), auth->getCallerContext()),
                       EventHelper::tr("%1: %2").arg(EventHelper::tr("Remote close"), doorhelper::getDoorName(door)));
        });
    }
}

void ContextMenu::addDatasheetsAndViews()
{
    using Level = AdminPrivilegeAccessLevel;
    if (facts.usersPresent && special(SpecialPrivilege::ResetLocation))
        add(EventHelper::tr("Reset location"), [this] { resetLocation(); });
    if (facts.usersPresent && !facts.guest && page(typeid(common::IUsersAndDepartmentsPage), Level::ReadAccess))
        add(EventHelper::tr("User datasheet"), [this] { openUserDatasheets(); });
    if (!doors.isEmpty()
        && (page(typeid(common::IControllersPage), Level::ReadAccess)
            || page(typeid(common::IDoorsAndMapsPage), Level::ReadAccess)))
        add(EventHelper::tr("Door datasheet"), [this] { openDoorDatasheets(); });
    if (!controllers.empty() && page(typeid(common::IControllersPage), Level::ReadAccess))
        add(EventHelper::tr("Controller datasheet"), [this] { openControllerDatasheets(); });
    if (facts.camera
        && (page(typeid(common::ICamerasPage), Level::ReadAccess)
            || page(typeid(common::ISurveillancePage), Level::ReadAccess) || special(SpecialPrivilege::ViewAnyCameras)))
        add(EventHelper::tr("View cameras"), [this] { openCameraViewers(); });
    if (facts.mapCount == 1 && facts.singleDoor && page(typeid(common::IDoorsAndMapsPage), Level::ReadAccess)) {
        add(EventHelper::tr("Show on map"), [this] {
            for (const DoorPtr& door : doors) {
                if (door->getMap())
                    return doorhelper::showOnMap(*mainWindow, door->getId());
            }
        });
    }
}

void ContextMenu::addMasterlocks()
{
    if (!facts.singleDoor || !remoteControlAllowed())
        return;
    using Direction = db::DoorReaderRelationDirection;
    const auto pair = [this](const char* on, const char* off, std::optional<Direction> direction) {
        add(EventHelper::tr(on), [this, on, direction] { masterlock(EventHelper::tr(on), direction, true); });
        add(EventHelper::tr(off), [this, off, direction] { masterlock(EventHelper::tr(off), direction, false); });
    };
    if (facts.commonMasterlock)
        pair(QT_TRANSLATE_NOOP("sarvik::client::EventHelper", "Activate masterlock"),
             QT_TRANSLATE_NOOP("sarvik::client::EventHelper", "Deactivate masterlock"), std::nullopt);
    if (facts.inwardMasterlock)
        pair(QT_TRANSLATE_NOOP("sarvik::client::EventHelper", "Activate masterlock inwards"),
             QT_TRANSLATE_NOOP("sarvik::client::EventHelper", "Deactivate masterlock inwards"), Direction::In);
    if (facts.outwardMasterlock)
        pair(QT_TRANSLATE_NOOP("sarvik::client::EventHelper", "Activate masterlock outwards"),
             QT_TRANSLATE_NOOP("sarvik::client::EventHelper", "Deactivate masterlock outwards"), Direction::Out);
}

void ContextMenu::addCopies(const QString& cardNumber, const QString& location)
{
    const QString card = cardNumberOf(cardNumber);
    if (card != QLatin1String("0") && card != QLatin1String("-") && !card.isEmpty()
        && special(SpecialPrivilege::ViewCardNumbers))
        add(EventHelper::tr("Copy card number to clipboard"), [card] { copyToClipboard(card); });
    if (location != QLatin1String("-") && !location.isEmpty())
        add(EventHelper::tr("Copy location to clipboard"), [location] { copyToClipboard(location); });
}

void ContextMenu::exec(const QPoint& position)
{
    if (handlers.isEmpty())
        return;
    QAction* chosen = menu->exec(position);
    if (!chosen)
        return;
    const auto handler = handlers.value(chosen);
    if (!handler) {
        qCCritical(lcPorvaneCore) << "Something went wrong with the menu...";
        return;
    }
    handler();
}

void ContextMenu::remoteOpen(const QString& text, std::optional<int> direction)
{
    const DoorPtr& door = doors.first();
    runCommand(*tasks, monitor->remoteOpen(door->getId(), auth->getCallerContext(), direction),
               EventHelper::tr("%1: %2").arg(text, doorhelper::getDoorName(door)));
}

void ContextMenu::masterlock(const QString& text, std::optional<db::DoorReaderRelationDirection> direction,
                             bool activate)
{
    const DoorPtr& door = doors.first();
    runCommand(*tasks, monitor->remoteMasterlock(door->getId(), direction, activate, auth->getCallerContext()),
               EventHelper::tr("%1: %2").arg(text, doorhelper::getDoorName(door)));
}

void ContextMenu::resetLocation()
{
    const bool one = users.size() == 1;
    const ModalMessageBox::Request request{
        QMessageBox::Warning,
        nullptr,
        one ? EventHelper::tr("Reset user's location?") : EventHelper::tr("Reset users' location?"),
        one ? EventHelper::tr(
            "You have selected 1 user. Are you sure you want to reset the last known location of this user?")
            : EventHelper::tr(
                  "You have selected %1 users. Are you sure you want to reset the last known location of these users?")
                  .arg(users.size()),
        QMessageBox::Ok | QMessageBox::Cancel,
        QMessageBox::NoButton};
    if (ModalMessageBox::exec(request) == QMessageBox::Cancel)
        return;
    QList<int> ids;
    for (const auto& user : users)
        ids << user->getId();
    runCommand(*tasks, monitor->resetLocation(ids, auth->getCallerContext()), EventHelper::tr("Reset location"));
}

void ContextMenu::openUserDatasheets()
{
    if (!confirmAll(
            users.size(), QT_TRANSLATE_NOOP("sarvik::client::EventHelper", "Open all user datasheets?"),
            QT_TRANSLATE_NOOP("sarvik::client::EventHelper",
                              "You have selected %1 users. Would you like to open the datasheet of all users?")))
        return;
    for (const auto& user : users) {
        const QMap<QString, QVariant> arguments{{QStringLiteral("userId"), user->getId()}};
        openWindow<common::IUserDatasheet>(QObject::tr("%1 - User datasheet").arg(user->getDisplayName()),
                                           {arguments, true, mainWindow->mainWindowWidget()});
    }
}

void ContextMenu::openDoorDatasheets()
{
    if (!confirmAll(
            doors.size(), QT_TRANSLATE_NOOP("sarvik::client::EventHelper", "Open all door datasheets?"),
            QT_TRANSLATE_NOOP("sarvik::client::EventHelper",
                              "You have selected %1 doors. Would you like to open the datasheet of all doors?")))
        return;
    for (const DoorPtr& door : doors) {
        const QMap<QString, QVariant> arguments{{QStringLiteral("doorId"), door->getId()}};
        openWindow<common::IDoorDatasheet>(QObject::tr("%1 - Door datasheet").arg(doorhelper::getDoorName(door)),
                                           {arguments, true, static_cast<QWidget*>(nullptr)});
    }
}

void ContextMenu::openControllerDatasheets()
{
    if (!confirmAll(int(controllers.size()),
                    QT_TRANSLATE_NOOP("sarvik::client::EventHelper", "Open all controller datasheets?"),
                    QT_TRANSLATE_NOOP("sarvik::client::EventHelper",
                                      "You have selected %1 controllers. Would you "
                                      "like to open the datasheet of all controllers?")))
        return;
    for (const auto& [id, name] : controllers)
        AcuOpeners::openACUDatasheet(id, name, {});
}

void ContextMenu::openCameraViewers()
{
    if (!confirmAll(terminals.size() + doors.size(),
                    QT_TRANSLATE_NOOP("sarvik::client::EventHelper", "Open all camera viewers?"),
                    QT_TRANSLATE_NOOP("sarvik::client::EventHelper",
                                      "You have selected %1 locations. Would you like "
                                      "to open the camera viewers of all locations?")))
        return;
    const auto openViewer = [](const QString& title, const QString& addressA, const QString& addressB,
                               const QString& nameA, const QString& nameB) {
        openWindow<common::IAlertCameraViewer>(
            title, {addressA, addressB, nameA, nameB, static_cast<QWidget*>(nullptr)}, true);
    };
    for (const auto& terminal : terminals) {
        if (const auto camera = terminal->getCamera())
            openViewer(EventHelper::tr("%1 - Camera").arg(terminal->getName()), camera->getRtspUrl(), QString(),
                       camera->getName(), QString());
    }
    for (const DoorPtr& door : doors) {
        const auto cameras = door->getCameras<1>();
        if (cameras.isEmpty())
            continue;
        const doorhelper::DoorCameras sides = doorhelper::getDoorCameras(door);
        openViewer(EventHelper::tr("%1 - Cameras").arg(door->getName()), sides.outsideAddress, sides.insideAddress,
                   sides.outsideName, sides.insideName);
    }
}

} // namespace

EventContextMenu::Services EventContextMenu::Services::of(const core::SessionServiceBundle& session,
                                                          std::shared_ptr<common::IMonitorAPIService> monitor)
{
    return {std::move(monitor), session.authContext(), session.mainWindow(), session.taskRegistry()};
}

void EventContextMenu::showContextMenu(const Services& services, QList<std::shared_ptr<db::Door>> doors,
                                       QList<std::shared_ptr<db::User>> users,
                                       QList<std::shared_ptr<db::WorktimeTerminal>> terminals,
                                       std::map<int, QString> controllers, const QPoint& position, QString cardNumber,
                                       bool, QString location)
{
    ContextMenu menu(services, std::move(doors), std::move(users), std::move(terminals), std::move(controllers));
    menu.addDoorCommands();
    menu.addDatasheetsAndViews();
    menu.addMasterlocks();
    menu.addCopies(cardNumber, location);
    menu.exec(position);
}

} // namespace sarvik::client
