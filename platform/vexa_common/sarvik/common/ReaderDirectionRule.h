#pragma once

#include "vexa_common_export.h"

#include <QList>

namespace sarvik::common {

// Where a reader's privileges are granted: at a zone of its door that serves
// its direction, or at the reader itself. Directions are the stored numbers:
// 1 in, -1 out, 0 both (a zone) or neither (a reader).
class VEXA_COMMON_EXPORT ReaderDirectionRule
{
public:
    // A zone of both directions serves every reader of its door; a zone of
    // one direction only readers of that direction.
    static bool zoneServes(int zoneDirection, int readerDirection);
    // True when no zone of the reader's door serves the reader's direction,
    // and for a reader without door.
    static bool isOutDirection(bool onDoor, int readerDirection, const QList<int>& zoneDirections);
};

} // namespace sarvik::common
