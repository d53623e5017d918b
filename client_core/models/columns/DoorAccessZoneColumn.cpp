/*
 * Shows the zone on one side of a door, or the zone of a worktime terminal. The data method sends
 * terminals to terminalData and the rest to doorData, and both let zoneColumn_ render a zone they
 * find. A door without a matching zone is judged by its readers: their directions and roles decide
 * between "(outside)" and "(not set)".
 */
#include "models/columns/DoorAccessZoneColumn.h"

#include "models/columns/DefaultColumn.h"

#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/WorktimeTerminal.h"
#include "sarvik/db/ZoneDoorRelation.h"
#include "sarvik/db/ZoneTerminalRelation.h"

#include <QIcon>

namespace sarvik::client::core {

namespace {

constexpr auto currentZones = common::EntityQueryMethod::Current;

QIcon zoneIcon(bool isProtected)
{
    return QIcon(isProtected ? QStringLiteral(":/images/common-icons/blue-location_protected.png")
                             : QStringLiteral(":/images/common-icons/blue-location.png"));
}

QIcon questionMarkIcon()
{
    return QIcon(QStringLiteral(":/images/common-icons/blue-question_mark.png"));
}

} // namespace

// The inner column gets no QObject parent, as the unique_ptr is its owner.
DoorAccessZoneColumn::DoorAccessZoneColumn(Direction direction, QObject* parent)
    : EntityModelColumn(direction == From ? tr("From zone") : tr("To zone"), parent), direction_(direction),
      zoneColumn_(std::make_unique<DefaultColumn>(QString(), DefaultColumn::Plain, nullptr))
{
}

// Defined here because the header only forward-declares DefaultColumn, and a unique_ptr needs the
// complete type to delete it.
DoorAccessZoneColumn::~DoorAccessZoneColumn() = default;

QVariant DoorAccessZoneColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    if (!entity)
        return {};
    if (entity->getType() == db::EntityType::WorktimeTerminal)
        return terminalData(entity, role);
    return doorData(entity, role);
}

QVariant DoorAccessZoneColumn::terminalData(const std::shared_ptr<db::Entity>& entity, int role)
{
    const auto terminal = std::dynamic_pointer_cast<db::WorktimeTerminal>(entity);
    if (!terminal || (role != Qt::DisplayRole && role != Qt::DecorationRole))
        return {};
    // The zone is fetched only if at least one is counted. The column's direction plays no part,
    // so From and To show the same zone for a terminal.
    const auto zone =
        terminal->getZoneCount(common::ConstantPredicate::All, common::RelationQueryMethod::Current, currentZones) < 1
        ? nullptr
        : terminal->getZone(currentZones);
    if (role == Qt::DisplayRole)
        return zone ? zoneColumn_->data(zone, Qt::DisplayRole) : QVariant(tr("(not set)"));
    return zone ? zoneIcon(zone->getIsProtected()) : questionMarkIcon();
}

QVariant DoorAccessZoneColumn::doorData(const std::shared_ptr<db::Entity>& entity, int role)
{
    const auto door = std::dynamic_pointer_cast<db::Door>(entity);
    if (!door)
        return {};
    // Matches the direction stored in the zone relation: -1 for From, 1 for To. A stored 0, or a
    // missing relation, fits both columns.
    const int wanted = direction_ == From ? -1 : 1;
    const auto zones = door->getAllZones<1>(common::RelationQueryMethod::Current, currentZones);
    for (const auto& [zone, relation] : zones) {
        const int stored = relation ? static_cast<int>(relation->getDirection()) : 0;
        // The first fitting zone wins and answers every role through the inner column; the
        // fallback below knows only the text and the icon.
        if (zone && (stored == wanted || stored == 0))
            return zoneColumn_->data(zone, role);
    }
    if (role != Qt::DisplayRole && role != Qt::DecorationRole)
        return {};

    // The last reader of each side decides whether that side has an entry or
    // an exit reader.
    bool outExit = false, outEntrance = false, inExit = false, inEntrance = false;
    const auto readers = door->getAllReaders<1>(common::RelationQueryMethod::Current, currentZones);
    for (const auto& [reader, relation] : readers) {
        const int readerRole = reader ? static_cast<int>(reader->getRole()) : 0;
        // Direction -1 feeds the "out" flags; any other direction, or no relation, feeds the "in"
        // flags. A null reader counts as role 0 and clears both flags of its side.
        if (relation && static_cast<int>(relation->getDirection()) == -1) {
            outExit = readerRole == -1;
            outEntrance = readerRole == 1;
        } else {
            inExit = readerRole == -1;
            inEntrance = readerRole == 1;
        }
    }
    // With a single reader of direction -1 and role 1, only outEntrance is set: the To column says
    // "(outside)" and the From column "(not set)".
    const bool outside = direction_ == From ? (outExit || inEntrance) : (inExit || outEntrance);
    if (role == Qt::DisplayRole)
        return outside ? tr("(outside)") : tr("(not set)");
    return outside ? zoneIcon(false) : questionMarkIcon();
}

} // namespace sarvik::client::core
