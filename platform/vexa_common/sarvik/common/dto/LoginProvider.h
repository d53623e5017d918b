#pragma once

#include <QMetaType>
#include <QString>

#include <tuple>

namespace sarvik::common {

// One way of logging in offered by the authentication service.
struct LoginProvider
{
    QString key_;
    bool supportsAdmins_ = false;
    bool supportsUsers_ = false;
    QString data_; // provider configuration

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const LoginProvider& other) const
    {
        return std::tie(key_, supportsAdmins_, supportsUsers_, data_)
            == std::tie(other.key_, other.supportsAdmins_, other.supportsUsers_, other.data_);
    }
    bool operator!=(const LoginProvider& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::LoginProvider)
