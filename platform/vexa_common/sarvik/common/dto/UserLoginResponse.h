#pragma once

#include <QMetaType>
#include <QString>

#include <tuple>

namespace sarvik::common {

// Answer to a user log-in. The client reads only userName_; the other members are the backend's.
struct UserLoginResponse
{
    QString userName_;
    QString token_;
    QString fullName_;
    QString languageKey_;
    bool flag1_ = false;
    bool flag2_ = false;
    bool flag3_ = false;

    bool operator==(const UserLoginResponse& other) const
    {
        return std::tie(userName_, token_, fullName_, languageKey_, flag1_, flag2_, flag3_)
            == std::tie(other.userName_, other.token_, other.fullName_, other.languageKey_, other.flag1_, other.flag2_,
                        other.flag3_);
    }
    bool operator!=(const UserLoginResponse& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::UserLoginResponse)
