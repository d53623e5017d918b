/*
 * Filters a local copy of the entity library's list; removeAll keeps the order of the rest.
 */
#include "helpers/DoorKindHelper.h"

namespace sarvik::client::DoorKindHelper {

QList<db::DoorKind> getAllDoorKindValues()
{
    // The db:: qualifier is needed: without it the function would call itself.
    QList<db::DoorKind> kinds = db::getAllDoorKindValues();
    kinds.removeAll(db::DoorKind::Bistable);
    return kinds;
}

} // namespace sarvik::client::DoorKindHelper
