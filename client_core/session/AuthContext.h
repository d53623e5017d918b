#pragma once

#include "porvane_client_core_export.h"
#include "session/IAuthContext.h"

#include "qorb/common/TaskManager.h"
#include "sarvik/common/CallbackHolder.h"

#include <QList>

#include <memory>

namespace sarvik::common {
class IAuthenticationService;
template <typename T>
class Callback;
struct PrivilegeSet;
} // namespace sarvik::common

namespace sarvik::client::core {

// The session's operator: the identity of the log-in and the privilege set,
// loaded in the background by initialize and replaced whenever the service
// reports a change. A failed first load leaves an empty set, which refuses
// everything.
class PORVANE_CLIENT_CORE_EXPORT AuthContext : public IAuthContext,
                                               public qorb::common::TaskManager<qorb::common::CancellableOnly>,
                                               public sarvik::common::CallbackHolder
{
public:
    AuthContext(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                std::shared_ptr<sarvik::common::IAuthenticationService> authenticationService);
    ~AuthContext() override;

    QString hashPassword(const QString& password) override;
    const QString& getLoggedInAdminToken() override;
    const QString& getLoggedInAdminName() override;
    const QString& getLoggedInAdminGroupName() override;
    const QString& getLoggedInAdminFullName() override;
    const QString& getLoggedInAdminExternalId() override;
    const QString& getLoggedInAdminLDAPId() override;
    sarvik::common::CallerContext getCallerContext() override;
    bool isLoggedIn() override;
    void initialize(const QString& token, const QString& name, const QString& groupName, const QString& fullName,
                    const QString& externalId, const QString& ldapId) override;
    bool requirePrivilege(const sarvik::common::Privilege& privilege,
                          sarvik::db::AdminPrivilegeAccessLevel level) const override;
    sarvik::db::AdminPrivilegeAccessLevel getAccessLevel(const sarvik::common::Privilege& privilege) const override;
    sarvik::common::DepartmentAdministratorAccess getDepartmentAccess() const override;

private:
    // Shared with the service's continuations and the change callback,
    // which run on other threads and may outlive the context.
    struct Privileges;

    // The loaded set, after waiting for the first load.
    sarvik::common::PrivilegeSet loadedPrivileges() const;

    std::shared_ptr<sarvik::common::IAuthenticationService> authenticationService;
    QString token;
    QString name;
    QString groupName;
    QString fullName;
    QString externalId;
    QString ldapId;
    const std::shared_ptr<Privileges> privileges;
    QList<std::shared_ptr<sarvik::common::Callback<sarvik::common::PrivilegeSet>>> privilegeCallbacks;
};

} // namespace sarvik::client::core
