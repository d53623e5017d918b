#pragma once

#include "sarvik/common/dto/TerminalUserData.h"

#include <QList>
#include <QMetaType>

#include <tuple>

namespace sarvik::common {

// What a terminal keeps to work without the server. The least the simulator needs.
struct TerminalOfflineData
{
    QList<TerminalUserData> users_;

    bool operator==(const TerminalOfflineData& other) const { return std::tie(users_) == std::tie(other.users_); }
    bool operator!=(const TerminalOfflineData& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::TerminalOfflineData)
