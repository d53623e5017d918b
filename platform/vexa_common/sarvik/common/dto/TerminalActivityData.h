#pragma once

#include <QDateTime>
#include <QMetaType>

#include <tuple>

namespace sarvik::common {

// An attendance activity a terminal reports. Real terminal protocols are out of scope; the least the
// simulator needs.
struct TerminalActivityData
{
    int userId_ = 0;
    int activityCode_ = 0;
    QDateTime time_;

    bool operator==(const TerminalActivityData& other) const
    {
        return std::tie(userId_, activityCode_, time_) == std::tie(other.userId_, other.activityCode_, other.time_);
    }
    bool operator!=(const TerminalActivityData& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::TerminalActivityData)
