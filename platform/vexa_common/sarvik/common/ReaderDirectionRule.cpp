/*
 * Compares stored direction numbers; isOutDirection puts the zoneServes question to the zones of a
 * door.
 */
#include "sarvik/common/ReaderDirectionRule.h"

#include <algorithm>

namespace sarvik::common {

bool ReaderDirectionRule::zoneServes(int zoneDirection, int readerDirection)
{
    // A reader of direction 0 is served by a zone of 0 alone.
    return zoneDirection == 0 || ((readerDirection == 1 || readerDirection == -1) && zoneDirection == readerDirection);
}

bool ReaderDirectionRule::isOutDirection(bool onDoor, int readerDirection, const QList<int>& zoneDirections)
{
    // For an empty list none_of is true, so a door without zones counts as unserved.
    return !onDoor || std::none_of(zoneDirections.begin(), zoneDirections.end(), [readerDirection](int zone) {
        return zoneServes(zone, readerDirection);
    });
}

} // namespace sarvik::common
