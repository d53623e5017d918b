#include "maps/DoorMapObject.h"

#include "CoreLogging.h"
#include "text/AsyncMessageBox.h"
#include "helpers/doorhelper.h"
#include "maps/AlertCircle.h"
#include "maps/MapPictureCache.h"
#include "maps/MapWidget.h"
#include "monitoring/PinnedDoorMenu.h"
#include "session/IAlertsManager.h"
#include "session/IAuthContext.h"
#include "session/ITaskRegistry.h"
#include "ui/UndockedWindow.h"

#include "qorb/common/AsyncTask.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/common/ui/IAlertCameraViewer.h"
#include "sarvik/common/ui/IDoorsAndMapsPage.h"
#include "sarvik/common/ui/IMonitoringPageVexa.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/MapDoorRelation.h"
#include "openers/DoorOpeners.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QtDebug>

#include <algorithm>
#include <functional>

namespace sarvik::client {

namespace {

// The map shows the door already, masterlocks are not offered here, and the
// map's datasheet entry has a rule of its own.
bool offeredOnMap(PinnedDoorMenu::Command command)
{
    using Command = PinnedDoorMenu::Command;
    return command != Command::ShowOnMap && command != Command::MasterlockOn && command != Command::MasterlockOff
        && command != Command::Datasheet;
}

bool mayOpenDatasheet(const core::IAuthContext& auth)
{
    using Level = db::AdminPrivilegeAccessLevel;
    return auth.requirePrivilege(common::Privilege::of<common::IMonitoringPageVexa>(), Level::ReadAccess)
        || auth.requirePrivilege(common::Privilege::of<common::IUsersAndDepartmentsPage>(), Level::ReadAccess);
}

// The pinned doors' commands, with the datasheet after the door modes.
QList<PinnedDoorMenu::Entry> mapEntries(const db::Door& door, const core::IAuthContext& auth)
{
    QList<PinnedDoorMenu::Entry> entries;
    for (const auto& entry : PinnedDoorMenu::entries(door, auth)) {
        if (offeredOnMap(entry.command))
            entries << entry;
    }
    if (mayOpenDatasheet(auth)) {
        const auto cameras = std::find_if(entries.begin(), entries.end(), [](const PinnedDoorMenu::Entry& entry) {
            return entry.command == PinnedDoorMenu::Command::ViewCameras;
        });
        entries.insert(cameras,
                       {DoorMapObject::tr("Door datasheet"), PinnedDoorMenu::Command::Datasheet, std::nullopt});
    }
    return entries;
}

std::shared_ptr<db::DoorStatus> copyOf(const std::shared_ptr<db::DoorStatus>& status)
{
    return std::static_pointer_cast<db::DoorStatus>(status->clone());
}

} // namespace

DoorMapObject::DoorMapObject(MapWidget* widget, std::shared_ptr<db::Map> map, const DoorAndRelation& door,
                             QPixmap picture, int x, int y)
    : MapEntity(widget, std::move(map), std::move(picture), x, y), doorEntity(door.first),
      doorRelation(std::make_shared<db::MapDoorRelation>(door.second)),
      monitorService(widget->services().monitorService), alertsManager(widget->services().alertsManager)
{
    setLabel(doorhelper::getDoorName(doorEntity));
    const auto current = doorEntity ? doorEntity->getCurrentStatus() : nullptr;
    if (!current)
        qCDebug(lcPorvaneCore) << "Missing door status information: "
                               << (doorEntity ? doorEntity->getName() : QString());
    setStatus(current);
    MapEntity::setPosition(doorRelation->getPosX(), doorRelation->getPosY());
    setMask(currentMask());
    setColorization(unsigned(doorRelation->getColorization()));
}

DoorMapObject::~DoorMapObject()
{
    qCDebug(lcPorvaneCore) << "DoorMapObject destructor";
}

bool DoorMapObject::writeToMap(std::shared_ptr<db::Map> map)
{
    map->addDoor(doorEntity, std::make_shared<db::MapDoorRelation>(*doorRelation));
    return true;
}

void DoorMapObject::setPosition(int newX, int newY)
{
    MapEntity::setPosition(newX, newY);
    doorRelation->setPosX(newX);
    doorRelation->setPosY(newY);
}

int DoorMapObject::entityId() const
{
    return doorEntity ? doorEntity->getId() : -1;
}

void DoorMapObject::showContextMenu(MapWidget* widget, const QPoint& globalPosition)
{
    qCDebug(lcPorvaneCore) << "Context menu";
    setMapWidget(widget);
    const auto auth = widget->services().authContext;
    QMenu menu;
    MenuActions actions;
    for (const auto& entry : mapEntries(*doorEntity, *auth)) {
        QAction* action = menu.addAction(entry.text);
        if (entry.command == PinnedDoorMenu::Command::Datasheet)
            actions.insert(action, [this] { doorhelper::openDoorDatasheet(doorEntity, false, {}); });
        else if (entry.command == PinnedDoorMenu::Command::ViewCameras)
            actions.insert(action, [this] { viewCameras(doorEntity); });
        else
            actions.insert(action, [this, entry, auth] {
                runCommand(entry.text,
                           PinnedDoorMenu::request(entry, entityId(), *monitorService, auth->getCallerContext()));
            });
    }
    addEditingEntries(menu, actions, tr("Delete door from map"), tr("Door color"),
                      [this, widget] { deleteFromMap(widget); });
    if (alertsManager && alertsManager->hasAlertsOnDoor(entityId()))
        actions.insert(menu.addAction(tr("Dismiss alerts")),
                       [this] { alertsManager->dismissAlertsFromDoor(entityId()); });
    runMenu(menu, actions, globalPosition);
}

// Followed in the session's task list; a refusal is told as well.
void DoorMapObject::runCommand(const QString& name, std::shared_ptr<qorb::common::AsyncTask> task)
{
    MapWidget* map = mapWidget();
    if (!task || !map)
        return;
    const QString what = tr("%1: %2").arg(name, doorhelper::getDoorName(doorEntity));
    const QPointer<QWidget> parent(map);
    task->onFailed(QCoreApplication::instance(), [parent, what](std::shared_ptr<qorb::common::AsyncTask> failed) {
        AsyncMessageBox::Request warning{QMessageBox::Warning, parent, tr("Remote command failed"),
                                         PinnedDoorMenu::withReason(tr("%1 failed.").arg(what), failed)};
        warning.textFormat = Qt::PlainText; // the door's stored name
        AsyncMessageBox::show(warning, {});
    });
    map->services().taskRegistry->addTask(task, what, tr("%1 done.").arg(what), tr("%1 failed.").arg(what),
                                          tr("Sending to the controller..."), {}, false, true, std::nullopt);
}

void DoorMapObject::storeColorization(int value)
{
    doorRelation->setColorization(value);
}

int DoorMapObject::entityType() const
{
    return 24;
}

QString DoorMapObject::pictureResource() const
{
    return doorhelper::getDoorImageResource(alertsManager.get(), doorEntity, doorStatus);
}

QImage DoorMapObject::currentMask() const
{
    const QString mask = doorhelper::getDoorImageMask(doorEntity, doorStatus);
    return mask.isEmpty() ? QImage() : MapPictureCache::image(mask);
}

// Loaded through the shared cache, so a status change only swaps pixmaps.
// The colour stays: a live status is no change of the map to be saved.
void DoorMapObject::refreshImage()
{
    setPicture(MapPictureCache::pixmap(pictureResource()));
    setMask(currentMask());
    recolorMask();
}

std::shared_ptr<db::Door> DoorMapObject::door() const
{
    return doorEntity;
}

db::MapDoorRelation DoorMapObject::relation() const
{
    return *doorRelation;
}

std::shared_ptr<db::DoorStatus> DoorMapObject::status() const
{
    return doorStatus;
}

void DoorMapObject::setStatus(const std::shared_ptr<db::DoorStatus>& status)
{
    doorStatus = status ? copyOf(status) : std::make_shared<db::DoorStatus>();
}

void DoorMapObject::addAlertCircle(MapObject* circle)
{
    if (circle)
        circles << circle;
}

bool DoorMapObject::removeAlertCircle(MapObject* circle)
{
    return circles.removeAll(circle) > 0;
}

bool DoorMapObject::hasAlertCircle() const
{
    return !alertCircles().isEmpty();
}

QList<AlertCircle*> DoorMapObject::alertCircles() const
{
    QList<AlertCircle*> rings;
    for (MapObject* object : circles) {
        if (auto* ring = qobject_cast<AlertCircle*>(object))
            rings << ring;
    }
    return rings;
}

void DoorMapObject::deleteFromMap(MapWidget* widget)
{
    for (AlertCircle* ring : alertCircles())
        widget->removeMapObject(ring);
    circles.clear();
    widget->removeMapObject(this);
    emit widget->mapEntityChanged(this, Helper::Status::Removed);
    emit widget->unsavedChanges(true);
}

void DoorMapObject::viewCameras(std::shared_ptr<db::Door> door)
{
    const doorhelper::DoorCameras sides = doorhelper::getDoorCameras(door);
    undockedwindow::create<common::IAlertCameraViewer>(tr("%1 - Cameras").arg(doorhelper::getDoorName(door)),
                                                       {sides.outsideAddress, sides.insideAddress, sides.outsideName,
                                                        sides.insideName, static_cast<QWidget*>(nullptr)})
        ->show();
}

} // namespace sarvik::client
