#pragma once

#include "sarvik/common/dto/ActivityIntervalBase.h"

#include <QMetaType>

namespace sarvik::common {

// An interval of a calculated day with what the worktime views ask of it.
struct ActivityInterval : ActivityIntervalBase
{
    // 0 unless both ends are valid.
    qint64 lengthSeconds() const { return start_.secsTo(end_); }
    bool isInvalidCode() const { return invalidCode_.has_value(); }
    // Put in by the worktime profile: neither registered on a device nor
    // entered as a custom activity.
    bool isProfileActivity() const { return !isCustomActivity_ && readerId_ == 0 && terminalId_ == 0; }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::ActivityInterval)
