#include "session/AuthContext.h"

#include "CoreLogging.h"
#include "session/FirstLoadGate.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/PrivilegeSetQueries.h"
#include "sarvik/common/dto/PrivilegeSet.h"

#include <QCryptographicHash>
#include <QDebug>

#include <mutex>

namespace sarvik::client::core {

struct AuthContext::Privileges
{
    FirstLoadGate gate{"Uninitialized AuthContext called"};
    mutable std::mutex lock;
    // Replaced whole, so a query never sees half of an old and a new set.
    common::PrivilegeSet set;

    void replace(common::PrivilegeSet replacement)
    {
        const std::lock_guard<std::mutex> guard(lock);
        set = std::move(replacement);
    }
    common::PrivilegeSet current() const
    {
        gate.wait();
        const std::lock_guard<std::mutex> guard(lock);
        return set;
    }
};

AuthContext::AuthContext(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                         std::shared_ptr<common::IAuthenticationService> authenticationService)
    : TaskManager(std::move(taskService)), CallbackHolder(false),
      authenticationService(std::move(authenticationService)), privileges(std::make_shared<Privileges>())
{
}

AuthContext::~AuthContext()
{
    cancelAll();
}

QString AuthContext::hashPassword(const QString& password)
{
    return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex());
}

const QString& AuthContext::getLoggedInAdminToken()
{
    return token;
}

const QString& AuthContext::getLoggedInAdminName()
{
    return name;
}

const QString& AuthContext::getLoggedInAdminGroupName()
{
    return groupName;
}

const QString& AuthContext::getLoggedInAdminFullName()
{
    return fullName;
}

const QString& AuthContext::getLoggedInAdminExternalId()
{
    return externalId;
}

const QString& AuthContext::getLoggedInAdminLDAPId()
{
    return ldapId;
}

common::CallerContext AuthContext::getCallerContext()
{
    return common::CallerContext{token, name, 1, QDateTime()};
}

bool AuthContext::isLoggedIn()
{
    return !name.isEmpty();
}

void AuthContext::initialize(const QString& token_, const QString& name_, const QString& groupName_,
                             const QString& fullName_, const QString& externalId_, const QString& ldapId_)
{
    token = token_;
    name = name_;
    groupName = groupName_;
    fullName = fullName_;
    externalId = externalId_;
    ldapId = ldapId_;
    privileges->gate.begin();

    // Both continuations run where the task ends, never on the main thread,
    // which may be waiting in a privilege query meanwhile.
    const std::shared_ptr<Privileges> shared = privileges;
    const auto load = authenticationService->getPrivileges(getCallerContext());
    load->onFinished([shared](common::PrivilegeSet loaded) { shared->replace(std::move(loaded)); }, false);
    load->onEnded(
        [shared](const std::shared_ptr<qorb::common::AsyncTask>&, bool success) {
            if (!success)
                qCWarning(lcPorvaneCore)
                    << "[AuthContext] The operator's privileges could not be loaded; every privilege is "
                       "refused.";
            shared->gate.finish();
        },
        false);
    load->runManaged(this);

    const auto callback = common::Callback<common::PrivilegeSet>::create(
        this, [shared](common::PrivilegeSet changed) { shared->replace(std::move(changed)); });
    authenticationService->listenToPrivilegeChanges(getCallerContext(), callback)->runUnmanaged();
    privilegeCallbacks.append(callback);
}

common::PrivilegeSet AuthContext::loadedPrivileges() const
{
    return privileges->current();
}

bool AuthContext::requirePrivilege(const common::Privilege& privilege, db::AdminPrivilegeAccessLevel level) const
{
    return common::requirePrivilege(loadedPrivileges(), privilege, level);
}

db::AdminPrivilegeAccessLevel AuthContext::getAccessLevel(const common::Privilege& privilege) const
{
    return common::getAccessLevel(loadedPrivileges(), privilege);
}

common::DepartmentAdministratorAccess AuthContext::getDepartmentAccess() const
{
    return common::getDepartmentAdministratorAccessLevel(loadedPrivileges());
}

} // namespace sarvik::client::core
