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

QVariant iconIf(bool withIcon, const QVariant& icon)
{
    return withIcon ? icon : QVariant();
}

QVariant resourceIcon(const char* path)
{
    return QIcon(QString::fromLatin1(path));
}

QVariant entityIcon(const std::shared_ptr<db::Entity>& entity, db::EntityType type)
{
    return AbstractEntityModel::dataByEntity(entity, type, Qt::DecorationRole);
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

EntityTableColumn DoorDelegates::doorName(bool)
{
    auto name = [](const Row& row, int role) -> QVariant {
        const auto door = doorOf(row);
        if (!door)
            return {};
        if (role == Qt::DisplayRole)
            return doorhelper::getDoorName(door);
        if (role == Qt::DecorationRole)
            return entityIcon(door, db::EntityType::Door);
        return {};
    };
    return {name, QStringLiteral(QT_TRANSLATE_NOOP("ColumnDelegate: Door", "Door"))};
}

EntityTableColumn DoorDelegates::doorInsideCamera(const QString& header, const QString& emptyText, bool withIcon)
{
    return {[=](const Row& row, int role) { return cameraColumnDelegate(row, false, true, role, emptyText, withIcon, true); },
            header};
}

EntityTableColumn DoorDelegates::doorOutsideCamera(const QString& header, const QString& emptyText, bool withIcon)
{
    return {[=](const Row& row, int role) { return cameraColumnDelegate(row, false, false, role, emptyText, withIcon, true); },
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
    return {[=](const Row& row, int role) { return readerColumnDelegate(row, true, role, emptyText, withIcon); }, header};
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
        switch (role) {
        case Qt::DisplayRole:
            if (!alertMode)
                return camera->getName();
            if (!alertValueShown)
                return {};
            return relation->getShowOnAlert() ? QObject::tr("Yes") : QObject::tr("No");
        case Qt::DecorationRole:
            return iconIf(withIcon, entityIcon(camera, db::EntityType::Camera));
        case EntityIdRole:
            return camera->getId();
        default:
            return {};
        }
    }
    switch (role) {
    case Qt::DisplayRole:
        return alertMode ? QString(QLatin1String("")) : emptyText;
    case Qt::DecorationRole:
        return iconIf(withIcon, resourceIcon(":/images/common-icons/blue-question_mark.png"));
    case EntityIdRole:
        return 0;
    default:
        return {};
    }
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
        switch (role) {
        case Qt::DisplayRole:
            if (exit)
                return QObject::tr("(Exit) Reader");
            return reader->getRole() == db::ReaderRole::Entrance ? QObject::tr("(Entrance) Reader")
                                                                 : QObject::tr("Reader");
        case Qt::DecorationRole:
            return iconIf(withIcon, entityIcon(reader, db::EntityType::Reader));
        case EntityIdRole:
            return reader->getId();
        case ExitReaderRole:
            return exit;
        default:
            return {};
        }
    }
    switch (role) {
    case Qt::DisplayRole:
        return emptyText;
    case Qt::DecorationRole:
        return iconIf(withIcon, resourceIcon(":/images/common-icons/blue-button.png"));
    case EntityIdRole:
        return 0;
    case ExitReaderRole:
        return false;
    default:
        return {};
    }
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
        switch (role) {
        case Qt::DisplayRole:
            return zone->getName();
        case Qt::DecorationRole:
            return iconIf(withIcon, entityIcon(zone, db::EntityType::AccessZone));
        case EntityIdRole:
            return zone->getId();
        default:
            return {};
        }
    }
    if (checkReaders && zoneImpliedByReaders(*door, inside)) {
        switch (role) {
        case Qt::DisplayRole:
            return impliedText;
        case Qt::DecorationRole:
            return iconIf(withIcon, entityIcon(nullptr, db::EntityType::AccessZone));
        case EntityIdRole:
            return -1;
        default:
            return {};
        }
    }
    switch (role) {
    case Qt::DisplayRole:
        return notSetText;
    case Qt::DecorationRole:
        return iconIf(withIcon, resourceIcon(":/images/common-icons/blue-question_mark.png"));
    case EntityIdRole:
        return 0;
    default:
        return {};
    }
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
