#pragma once

#include <QMetaType>
#include <QString>

#include <tuple>

namespace sarvik::common {

// The logged-in operator's own data.
struct AdministratorData
{
    QString fullName_;
    QString phoneNumber_;
    QString emailAddress_;

    bool operator==(const AdministratorData& other) const
    {
        return std::tie(fullName_, phoneNumber_, emailAddress_)
            == std::tie(other.fullName_, other.phoneNumber_, other.emailAddress_);
    }
    bool operator!=(const AdministratorData& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::AdministratorData)
