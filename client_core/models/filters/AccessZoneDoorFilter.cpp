/*
 * Narrows doors and worktime terminals to chosen access zones. A door can have several zones and
 * passes if one of them is listed, while a terminal is tested by a single zone.
 */
#include "models/filters/AccessZoneDoorFilter.h"

#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/WorktimeTerminal.h"

#include <algorithm>

namespace sarvik::client::core {

AccessZoneDoorFilter::AccessZoneDoorFilter(QObject* parent) : EntityModelFilter(parent) {}

void AccessZoneDoorFilter::setAccessZones(QList<std::shared_ptr<db::AccessZone>> zones)
{
    // The list is replaced before the signal, so rows tested in response to it see the new zones.
    accessZones = std::move(zones);
    Q_EMIT invalidated();
}

bool AccessZoneDoorFilter::filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity)
{
    if (!entity)
        return true;
    const bool unzonedWanted = accessZones.contains(nullptr);
    if (entity->getType() == db::EntityType::Door) {
        const auto* door = dynamic_cast<const db::Door*>(entity.get());
        if (!door)
            return false;
        const auto zones = door->getZones();
        // Null zones are skipped, or they would match the null entry that stands for "without a
        // zone".
        const bool inZone = std::any_of(zones.begin(), zones.end(),
                                        [&](const auto& zone) { return zone && accessZones.contains(zone); });
        return inZone || (unzonedWanted && door->getZoneCount() == 0);
    }
    if (entity->getType() == db::EntityType::WorktimeTerminal) {
        const auto* terminal = dynamic_cast<const db::WorktimeTerminal*>(entity.get());
        if (!terminal)
            return false;
        const int zoneCount = terminal->getZoneCount();
        // The count, not a null zone, marks a terminal as unzoned: one that counts a zone but
        // returns null is refused even when unzoned ones are wanted.
        if (zoneCount == 0)
            return unzonedWanted;
        const auto zone = terminal->getZone();
        return zone && accessZones.contains(zone);
    }
    return true;
}

bool AccessZoneDoorFilter::isFilterEmpty()
{
    return false;
}

} // namespace sarvik::client::core
