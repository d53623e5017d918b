#pragma once

#include <QMetaType>
#include <QString>

#include <tuple>

namespace sarvik::common {

// A user that projection rows refer to. Not read by the client yet; holds the least a row needs to
// name its user.
struct AuxUserItem
{
    QString displayName_;

    bool operator==(const AuxUserItem& other) const { return std::tie(displayName_) == std::tie(other.displayName_); }
    bool operator!=(const AuxUserItem& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::AuxUserItem)
