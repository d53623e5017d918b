/*
 * Joins a place name and a bracketed mark into one string.
 */
#include "sarvik/common/ReaderNaming.h"

#include "sarvik/db/DoorReaderRelationDirection.h"

namespace sarvik::common {

QString ReaderNaming::onDoor(const QString& doorName, int direction)
{
    // The cast is made for 1 and -1 alone; direction 2 on door "Gate" gives "Gate-[2]".
    const QString text = direction == 1 || direction == -1 ? db::toString(db::DoorReaderRelationDirection(direction))
                                                           : QString::number(direction);
    return doorName + QStringLiteral("-[") + text + QLatin1Char(']');
}

QString ReaderNaming::onController(const QString& controllerName, int input)
{
    // Controller "Lab" with input 3 gives "Lab-[Reader]3".
    return controllerName + QStringLiteral("-[Reader]") + QString::number(input);
}

} // namespace sarvik::common
