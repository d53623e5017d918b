#pragma once

#include "sarvik/common/dto/ReportColumnBase.h"

#include <QCoreApplication>
#include <QMetaType>

#include <tuple>

namespace sarvik::common {

// A report column with its behaviour; the behaviour arrives with the report helpers.
struct ReportColumn : ReportColumnBase
{
    // What kind of time a column holds, for the editors of its cells.
    enum TimeType : int {
        NoTime = -1,
        TimeOfDay = 0,
        Duration = 1,
        SignedDuration = 2,
    };

    TimeType getTimeType() const
    {
        switch (columnType_) {
        case ReportColumnTypes::Arrival:
        case ReportColumnTypes::Leave:
        case ReportColumnTypes::FirstActivity:
        case ReportColumnTypes::LastActivity:
        case ReportColumnTypes::OvertimeStarts:
            return TimeOfDay;
        case ReportColumnTypes::ArrivalLeaveDifference:
        case ReportColumnTypes::BalanceDelta:
        case ReportColumnTypes::Balance:
        case ReportColumnTypes::BaseBalanceDelta:
        case ReportColumnTypes::BalanceDeltaInInterval:
            return SignedDuration;
        case ReportColumnTypes::Worktime:
        case ReportColumnTypes::LateArrival:
        case ReportColumnTypes::EarlyLeave:
        case ReportColumnTypes::Overtime:
        case ReportColumnTypes::UnauthorizedOvertime:
        case ReportColumnTypes::Breaks:
        case ReportColumnTypes::PaidBreaks:
        case ReportColumnTypes::RestTime:
        case ReportColumnTypes::DayOffTime:
        case ReportColumnTypes::NormalTime:
            return Duration;
        default:
            return NoTime;
        }
    }

    enum class HeaderStyle : int { Normal = 0, Short = 1 };

    // The custom header when one is set; until the report vocabulary arrives,
    // other columns are named by their type number.
    QString getHeaderName(HeaderStyle /*style*/, bool /*withLevel*/) const
    {
        if (!customHeader_.isEmpty())
            return customHeader_;
        return QCoreApplication::translate("ReportColumn", "Column %1").arg(static_cast<int>(columnType_));
    }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::ReportColumn)
