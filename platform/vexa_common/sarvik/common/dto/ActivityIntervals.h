#pragma once

#include "sarvik/common/dto/ActivityIntervalsBase.h"

#include "vexa_common_export.h"

#include <QList>
#include <QMetaType>

#include <memory>

namespace sarvik::db {
class WorktimeProfile;
}

namespace sarvik::common {

class IEntityService;

// A calculated day with what the worktime views ask of it.
struct VEXA_COMMON_EXPORT ActivityIntervals : ActivityIntervalsBase
{
    bool isSuccessful() const { return meta_.successful_; }
    // The day's problems one by one, lowest value first.
    QList<db::WorktimeProblems> getProblemList() const;
    // Null when the day has none or the service does not know it.
    std::shared_ptr<db::WorktimeProfile> getProfile(const std::shared_ptr<IEntityService>& service) const;
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::ActivityIntervals)
