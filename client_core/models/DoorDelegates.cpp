#include "models/DoorDelegates.h"

#include "helpers/doorhelper.h"
#include "models/CustomRoles.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorCameraRelation.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorProfileDoorRelation.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ZoneDoorRelation.h"

#include <QIcon>
#include <QObject>

#include <functional>
#include <stdexcept>

namespace sarvik::client {

namespace {

using Row = DoorDelegates::Row;

std::shared_ptr<db::Door> doorOf(const Row& row)
{
    return row.type == int(db::EntityType::Door) && row.entity ? std::static_pointer_cast<db::Door>(row.entity)
                                                               : nullptr;
}

int sideOf(bool inside)
{
    return inside ? 1 : -1;
}

QVariant resourceIcon(const char* path)
{
    return QIcon(QString::fromLatin1(path));
}

QVariant entityIcon(const std::shared_ptr<db::Entity>& entity, db::EntityType type)
{
    return AbstractEntityModel::dataByEntity(entity, type, Qt::DecorationRole);
}

// A side cell's answers by role; the icon is made only when asked for.
struct SideCell
{
    QVariant display;
    std::function<QVariant()> icon;
    QVariant id;
    QVariant exit = {};
};

QVariant answer(const SideCell& cell, int role, bool withIcon)
{
    switch (role) {
    case Qt::DisplayRole:
        return cell.display;
    case Qt::DecorationRole:
        return withIcon ? cell.icon() : QVariant();
    case EntityIdRole:
        return cell.id;
    case ExitReaderRole:
        return cell.exit;
    default:
        return {};
    }
}

std::function<QVariant()> iconOf(const std::shared_ptr<db::Entity>& entity, db::EntityType type)
{
    return [entity, type] { return entityIcon(entity, type); };
}

std::function<QVariant()> iconAt(const char* path)
{
    return [path] { return resourceIcon(path); };
}

// Whether a reader of the door implies a zone on the side.
bool zoneImpliedByReaders(const db::Door& door, bool inside)
{
    bool insideExit = false, insideEntrance = false, outsideExit = false, outsideEntrance = false;
    for (const auto& [reader, relation] : door.getReaders<1>()) {
        if (!reader || !relation)
            continue;
        const bool exit = reader->getRole() == db::ReaderRole::Exit;
        const bool entrance = reader->getRole() == db::ReaderRole::Entrance;
        if (int(relation->getDirection()) == -1) {
            outsideExit = exit;
            outsideEntrance = entrance;
        } else {
            insideExit = exit;
            insideEntrance = entrance;
        }
    }
    return inside ? (insideExit || outsideEntrance) : (outsideExit || insideEntrance);
}

} // namespace

EntityTableColumn DoorDelegates::doorName(bool, std::shared_ptr<core::IAlertsManager> alerts)
{
    auto name = [alerts = std::move(alerts)](const Row& row, int role) -> QVariant {
        const auto door = doorOf(row);
        if (!door)
            return {};
        if (role == Qt::DisplayRole)
            return doorhelper::getDoorName(door);
        if (role == Qt::DecorationRole)
            return AbstractEntityModel::dataByEntity(door, db::EntityType::Door, Qt::DecorationRole, alerts.get());
        return {};
    };
    return {name, QStringLiteral(QT_TRANSLATE_NOOP("ColumnDelegate: Door", "Door"))};
}

EntityTableColumn DoorDelegates::doorInsideCamera(const QString& header, const QString& emptyText, bool withIcon)
{
    return {[=](const Row& row, int role) {
                return cameraColumnDelegate(row, false, true, role, emptyText, withIcon, true);
            },
            header};
}

EntityTableColumn DoorDelegates::doorOutsideCamera(const QString& header, const QString& emptyText, bool withIcon)
{
    return {[=](const Row& row, int role) {
                return cameraColumnDelegate(row, false, false, role, emptyText, withIcon, true);
            },
            header};
}

EntityTableColumn DoorDelegates::doorCameraShowOnAlert(bool outside, const QString& header, bool showValue)
{
    return {[=](const Row& row, int role) {
                return cameraColumnDelegate(row, true, !outside, role, QString(), false, showValue);
            },
            header};
}

EntityTableColumn DoorDelegates::doorInReader(const QString& header, const QString& emptyText, bool withIcon)
{
    return {[=](const Row& row, int role) { return readerColumnDelegate(row, true, role, emptyText, withIcon); },
            header};
}

EntityTableColumn DoorDelegates::doorOutReader(const QString& header, const QString& emptyText, bool withIcon)
{
    return {[=](const Row& row, int role) { return readerColumnDelegate(row, false, role, emptyText, withIcon); },
            header};
}

EntityTableColumn DoorDelegates::doorInsideZone(const QString& header, const QString& notSetText, bool checkReaders,
                                                const QString& impliedText, bool withIcon)
{
    return {[=](const Row& row, int role) {
                return zoneColumnDelegate(row, true, role, notSetText, checkReaders, impliedText, withIcon);
            },
            header};
}

EntityTableColumn DoorDelegates::doorOutsideZone(const QString& header, const QString& notSetText, bool checkReaders,
                                                 const QString& impliedText, bool withIcon)
{
    return {[=](const Row& row, int role) {
                return zoneColumnDelegate(row, false, role, notSetText, checkReaders, impliedText, withIcon);
            },
            header};
}

QVariant DoorDelegates::cameraColumnDelegate(const Row& row, bool alertMode, bool inside, int role,
                                             const QString& emptyText, bool withIcon, bool alertValueShown)
{
    const auto door = doorOf(row);
    if (!door)
        return {};
    const int side = sideOf(inside);
    for (const auto& [camera, relation] : door->getCameras<1>()) {
        if (!camera || !relation || int(relation->getDirection()) != side)
            continue;
        QVariant display;
        if (!alertMode)
            display = camera->getName();
        else if (alertValueShown)
            display = relation->getShowOnAlert() ? QObject::tr("Yes") : QObject::tr("No");
        return answer({display, iconOf(camera, db::EntityType::Camera), camera->getId()}, role, withIcon);
    }
    return answer(
        {alertMode ? QString(QLatin1String("")) : emptyText, iconAt(":/images/common-icons/blue-question_mark.png"), 0},
        role, withIcon);
}

QVariant DoorDelegates::readerColumnDelegate(const Row& row, bool inSide, int role, const QString& emptyText,
                                             bool withIcon)
{
    const auto door = doorOf(row);
    if (!door)
        return {};
    const int side = sideOf(inSide);
    for (const auto& [reader, relation] : door->getReaders<1>()) {
        if (!reader || !relation || int(relation->getDirection()) != side)
            continue;
        const bool exit = reader->getRole() == db::ReaderRole::Exit;
        const QString text = exit                           ? QObject::tr("(Exit) Reader")
            : reader->getRole() == db::ReaderRole::Entrance ? QObject::tr("(Entrance) Reader")
                                                            : QObject::tr("Reader");
        return answer({text, iconOf(reader, db::EntityType::Reader), reader->getId(), exit}, role, withIcon);
    }
    return answer({emptyText, iconAt(":/images/common-icons/blue-button.png"), 0, false}, role, withIcon);
}

QVariant DoorDelegates::zoneColumnDelegate(const Row& row, bool inside, int role, const QString& notSetText,
                                           bool checkReaders, const QString& impliedText, bool withIcon)
{
    const auto door = doorOf(row);
    if (!door)
        return {};
    const int side = sideOf(inside);
    for (const auto& [zone, relation] : door->getZones<1>()) {
        if (!zone || !relation)
            continue;
        const int direction = int(relation->getDirection());
        if (direction != side && direction != 0)
            continue;
        return answer({zone->getName(), iconOf(zone, db::EntityType::AccessZone), zone->getId()}, role, withIcon);
    }
    if (checkReaders && zoneImpliedByReaders(*door, inside))
        return answer({impliedText, iconOf(nullptr, db::EntityType::AccessZone), -1}, role, withIcon);
    return answer({notSetText, iconAt(":/images/common-icons/blue-question_mark.png"), 0}, role, withIcon);
}

QVariant DoorDelegates::profileColumnDelegate(const std::shared_ptr<EntityManager>& manager, const Row& row, int role)
{
    const auto door = doorOf(row);
    if (!door)
        return {};
    std::shared_ptr<db::DoorProfile> profile;
    try {
        profile = doorhelper::getCurrentDoorProfile(manager, door, true);
    } catch (const std::runtime_error&) {
        // A manager without the controlled profile: shown as controlled.
    }
    switch (role) {
    case Qt::DisplayRole:
        if (!profile)
            return QObject::tr("(Controlled)");
        return common::Localizer::localize(profile->getIsBuiltIn() ? QStringLiteral("(%1)").arg(profile->getName())
                                                                   : profile->getName(),
                                           QStringLiteral("Door profiles"));
    case EntityIdRole:
        return door->getId();
    case ColumnEntityIdRole:
        return profile ? profile->getId() : 2;
    default:
        return {};
    }
}

QVariant DoorDelegates::profileValidToColumnDelegate(const std::shared_ptr<EntityManager>&, const Row& row, int role)
{
    const auto door = doorOf(row);
    if (!door)
        return {};
    const auto [profile, relation] = doorhelper::getCurrentDoorProfileAndRelation(door);
    switch (role) {
    case Qt::DisplayRole:
        if (!relation || relation->getValidTo().isNull())
            return QObject::tr("(unlimited)");
        return relation->getValidTo().toString(QStringLiteral("yyyy.MM.dd. (hh:mm:59)"));
    case EntityIdRole:
        return door->getId();
    case ColumnEntityIdRole:
        return profile ? profile->getId() : 2;
    default:
        return {};
    }
}

} // namespace sarvik::client
