#pragma once

#include "session/IAuthContext.h"

#include "sarvik/common/PrivilegeSetQueries.h"

#include <QCryptographicHash>

// An operator who is logged in from the start, with a privilege set the
// test chooses (everything, unless it says otherwise).
class FixedAuthContext : public sarvik::client::core::IAuthContext
{
public:
    explicit FixedAuthContext(QString token = {}, QString name = QStringLiteral("ann"))
        : token(std::move(token)), name(std::move(name))
    {
        privileges.hasAllPrivileges_ = true;
    }

    QString hashPassword(const QString& password) override
    {
        return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex());
    }
    const QString& getLoggedInAdminToken() override { return token; }
    const QString& getLoggedInAdminName() override { return name; }
    const QString& getLoggedInAdminGroupName() override { return groupName; }
    const QString& getLoggedInAdminFullName() override { return fullName; }
    const QString& getLoggedInAdminExternalId() override { return externalId; }
    const QString& getLoggedInAdminLDAPId() override { return ldapId; }
    sarvik::common::CallerContext getCallerContext() override { return {token, name, 1, QDateTime()}; }
    bool isLoggedIn() override { return !name.isEmpty(); }
    void initialize(const QString& token_, const QString& name_, const QString& groupName_, const QString& fullName_,
                    const QString& externalId_, const QString& ldapId_) override
    {
        token = token_;
        name = name_;
        groupName = groupName_;
        fullName = fullName_;
        externalId = externalId_;
        ldapId = ldapId_;
    }
    bool requirePrivilege(const sarvik::common::Privilege& privilege,
                          sarvik::db::AdminPrivilegeAccessLevel level) const override
    {
        return sarvik::common::requirePrivilege(privileges, privilege, level);
    }
    sarvik::db::AdminPrivilegeAccessLevel getAccessLevel(const sarvik::common::Privilege& privilege) const override
    {
        return sarvik::common::getAccessLevel(privileges, privilege);
    }
    sarvik::common::DepartmentAdministratorAccess getDepartmentAccess() const override
    {
        return sarvik::common::getDepartmentAdministratorAccessLevel(privileges);
    }

    QString token;
    QString name;
    QString groupName;
    QString fullName;
    QString externalId;
    QString ldapId;
    sarvik::common::PrivilegeSet privileges;
};
