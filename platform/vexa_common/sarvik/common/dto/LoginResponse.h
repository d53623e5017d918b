#pragma once

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>

#include <tuple>

namespace sarvik::common {

// Answer to an operator log-in.
struct LoginResponse
{
    QString loginName_;
    QString token_;
    QString groupName_;
    QString fullName_;
    QString externalId_;
    QString ldapId_;
    bool passwordChangeRequired_ = false;
    QString languageKey_;
    QString serverVersion_;
    QList<QPair<QString, QString>> requiredPlugins_; // (identifier, display text) of the plug-ins the server needs

    bool operator==(const LoginResponse& other) const
    {
        return std::tie(loginName_, token_, groupName_, fullName_, externalId_, ldapId_, passwordChangeRequired_,
                        languageKey_, serverVersion_, requiredPlugins_)
            == std::tie(other.loginName_, other.token_, other.groupName_, other.fullName_, other.externalId_,
                        other.ldapId_, other.passwordChangeRequired_, other.languageKey_, other.serverVersion_,
                        other.requiredPlugins_);
    }
    bool operator!=(const LoginResponse& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::LoginResponse)
