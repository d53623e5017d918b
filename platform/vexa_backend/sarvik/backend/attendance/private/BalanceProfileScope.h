#pragma once

#include "sarvik/backend/attendance/private/WorktimeReportEngine.h"
#include "sarvik/common/dto/WorktimeReportParams.h"

#include <QList>

namespace sarvik::backend {

class StoreEntityService;

// A balance report counts the balance of one profile: the balance period's
// own profile, else the profile asked. The user-days under another profile
// (or none) are left out, so a user who changed profile has only his days
// under it counted, and one never under it has no row.
class BalanceProfileScope
{
public:
    // 0 when the report keeps every profile.
    static int profileOf(StoreEntityService& store, const common::WorktimeReportParams& params);
    // In place.
    static void limit(StoreEntityService& store, const common::WorktimeReportParams& params,
                      QList<WorktimeReportEngine::Day>& days);
};

} // namespace sarvik::backend
