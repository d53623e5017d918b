#pragma once

#include "sarvik/common/dto/WorkShiftExportIncludes.h"
#include "sarvik/common/dto/WorkShiftFormat.h"

#include <QMetaType>

#include <tuple>

namespace sarvik::common {

// What the operator chose to export of the shift calendar.
struct WorkShiftExportFormat
{
    WorkShiftFormat shiftFormat_ = WorkShiftFormat::ShiftCode;
    WorkShiftExportIncludes exportIncludes_;
    bool includeGuessedShifts = false;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const WorkShiftExportFormat& other) const
    {
        return std::tie(shiftFormat_, exportIncludes_, includeGuessedShifts)
            == std::tie(other.shiftFormat_, other.exportIncludes_, other.includeGuessedShifts);
    }
    bool operator!=(const WorkShiftExportFormat& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::WorkShiftExportFormat)
