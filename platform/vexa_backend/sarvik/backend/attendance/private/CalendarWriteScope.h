#pragma once

#include "sarvik/common/DepartmentAdministratorAccess.h"

namespace sarvik::common {
class DataSet;
}

namespace sarvik::db {
class Administrator;
}

namespace sarvik::backend {

class StoreEntityService;

// Whether a set of calendar changes may be stored, asked again at the save
// with what the store holds then. Each user-day it touches must be one the
// saver may change, by the rule the client asks (canModifyUser on the
// calendar page's level; a department calendar: its department held at
// Modify); an operator of every department
// changes every user, and a record that belongs to nobody only he may
// change. No calendar it touches may be locked for that month by anyone
// but the saver. The first refusal throws InvalidOperation naming the
// user, the day and, for a lock, its owner.
class CalendarWriteScope
{
public:
    static void requireChangeable(StoreEntityService& store, const db::Administrator& saver,
                                  const common::DepartmentAdministratorAccess& access, const common::DataSet& changes);
};

} // namespace sarvik::backend
