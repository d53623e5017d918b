#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/common/dto/DateFilterRegion.h"
#include "sarvik/common/dto/RelativeDateFilters.h"

#include <QString>

#include <memory>

class QComboBox;

namespace sarvik::db {
class OvertimeSchedule;
class WorktimeShift;
} // namespace sarvik::db

namespace sarvik::client {

// Texts of worktime reports and calendars.
class PORVANE_CLIENT_CORE_EXPORT BasicReportsHelper
{
public:
    // One line describing a scheduled overtime: when it lies, whether it
    // conflicts with the shift's closing time (when a shift is given), its
    // type, message and pending requests. Empty without a schedule.
    static QString getOvertimeScheduleInfo(const std::shared_ptr<db::OvertimeSchedule>& schedule,
                                           const std::shared_ptr<db::WorktimeShift>& shift);

    // Appends one item per relative interval of the kinds and region: its
    // translated name, the interval's number as item data.
    static void addRelativeFilterToComboBox(QComboBox* comboBox, common::RelativeDateFilters filters,
                                            common::DateFilterRegion region);
};

} // namespace sarvik::client
