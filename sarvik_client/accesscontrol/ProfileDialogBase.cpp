/*
 * Checks read access to the page as the dialog is constructed and takes the id of a profile to
 * copy from the page arguments. Derived editors use the services kept here and ask separately
 * whether changes are allowed.
 */
#include "accesscontrol/ProfileDialogBase.h"

#include "ClientLogging.h"
#include "session/IAuthContext.h"

#include "sarvik/db/AdminPrivilegeAccessLevel.h"

#include <QDebug>

#include <utility>

namespace sarvik::client {

// The base gets a copy of the task service, and only afterwards is the parameter moved into the
// member; bases are initialised first.
ProfileDialogBase::ProfileDialogBase(std::shared_ptr<core::SessionServiceBundle> bundle,
                                     std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                     std::shared_ptr<common::IAccessControlAPIService> service, common::Privilege page,
                                     const QMap<QString, QVariant>& pageArgs)
    : DialogBase(std::move(bundle), taskService, pageArgs, nullptr), tasks(std::move(taskService)),
      service(std::move(service)), page(std::move(page))
{
    Q_ASSERT(this->service);
    if (!authContext->requirePrivilege(this->page, db::AdminPrivilegeAccessLevel::ReadAccess))
        setUnauthorized();
    if (pageArgs.contains(QStringLiteral("cloneProfileId"))) {
        qCDebug(lcSarvikClient) << "cloning profile";
        // A value that is not a number gives 0, the same as no argument at all.
        cloneProfileId = pageArgs.value(QStringLiteral("cloneProfileId")).toInt();
    }
}

bool ProfileDialogBase::mayChange() const
{
    // Asked afresh on each call, not remembered from construction.
    return authContext->requirePrivilege(page, db::AdminPrivilegeAccessLevel::FullAccess);
}

} // namespace sarvik::client
