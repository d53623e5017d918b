#pragma once

#include <QMetaType>
#include <QString>

#include <tuple>

namespace sarvik::common {

// A mail recipient.
struct EmailAddress
{
    QString address_;
    QString name_;

    bool operator==(const EmailAddress& other) const
    {
        return std::tie(address_, name_) == std::tie(other.address_, other.name_);
    }
    bool operator!=(const EmailAddress& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::EmailAddress)
