#pragma once

#include "porvane_client_core_export.h"
#include "session/IClientCoreService.h"

#include "sarvik/common/DepartmentAdministratorAccess.h"
#include "sarvik/common/dto/CallerContext.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"

#include <QString>

namespace sarvik::common {
class Privilege;
}

namespace sarvik::client::core {

// The logged-in operator of the session: who every service call says it
// comes from, and what the operator may do. The identity members never
// wait; the privilege queries wait for the first privilege load, and throw
// before initialize.
class PORVANE_CLIENT_CORE_EXPORT IAuthContext : public IClientCoreService
{
public:
    ~IAuthContext() override;

    // The protocol's password digest: MD5 of the UTF-8 bytes, lower-case hex.
    virtual QString hashPassword(const QString& password) = 0;
    // The session token; empty before log-in.
    virtual const QString& getLoggedInAdminToken() = 0;
    virtual const QString& getLoggedInAdminName() = 0;
    virtual const QString& getLoggedInAdminGroupName() = 0;
    virtual const QString& getLoggedInAdminFullName() = 0;
    virtual const QString& getLoggedInAdminExternalId() = 0;
    virtual const QString& getLoggedInAdminLDAPId() = 0;
    // A new context of the session token and the operator's name, marked
    // authenticated (1) and without an end time.
    virtual sarvik::common::CallerContext getCallerContext() = 0;
    virtual bool isLoggedIn() = 0;
    // Stores the log-in's identity and starts loading the privileges.
    virtual void initialize(const QString& token, const QString& name, const QString& groupName,
                            const QString& fullName, const QString& externalId, const QString& ldapId) = 0;
    // Whether the operator holds the privilege at the level or higher.
    virtual bool requirePrivilege(const sarvik::common::Privilege& privilege,
                                  sarvik::db::AdminPrivilegeAccessLevel level) const = 0;
    virtual sarvik::db::AdminPrivilegeAccessLevel getAccessLevel(const sarvik::common::Privilege& privilege) const = 0;
    // The departments the operator administers.
    virtual sarvik::common::DepartmentAdministratorAccess getDepartmentAccess() const = 0;
};

} // namespace sarvik::client::core
