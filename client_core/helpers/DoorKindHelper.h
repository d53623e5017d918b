#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/db/DoorKind.h"

#include <QList>

namespace sarvik::client::DoorKindHelper {

// The door kinds an operator may choose: every kind of the entity library in
// its order but the bistable door (1).
PORVANE_CLIENT_CORE_EXPORT QList<db::DoorKind> getAllDoorKindValues();

} // namespace sarvik::client::DoorKindHelper
