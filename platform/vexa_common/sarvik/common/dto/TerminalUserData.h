#pragma once

#include <QMetaType>
#include <QString>

#include <tuple>

namespace sarvik::common {

// A user as a terminal shows it. The least the simulator needs.
struct TerminalUserData
{
    int userId_ = 0;
    QString displayName_;

    bool operator==(const TerminalUserData& other) const
    {
        return std::tie(userId_, displayName_) == std::tie(other.userId_, other.displayName_);
    }
    bool operator!=(const TerminalUserData& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::TerminalUserData)
