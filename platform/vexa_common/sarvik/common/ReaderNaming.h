#pragma once

#include "vexa_common_export.h"

#include <QString>

namespace sarvik::common {

// The place part of a reader's derived name, not yet localised: "<door>-[In]"
// or "<door>-[Out]" on a door (a direction this program does not name shows
// as its number), else "<controller>-[Reader]<input>". The client adds the
// role and deletion marks; the backend names the readers it creates so.
class VEXA_COMMON_EXPORT ReaderNaming
{
public:
    // direction: 1 in, -1 out, as stored.
    static QString onDoor(const QString& doorName, int direction);
    static QString onController(const QString& controllerName, int input);
};

} // namespace sarvik::common
