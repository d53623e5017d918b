/*
 * Turns the privilege level held for the users-and-departments page into two yes-or-no answers,
 * and fills the label that tells a reader nothing can be changed. Both answers go through one
 * check and differ in the level they ask for. Nothing is cached, so each call asks the context
 * afresh.
 */
#include "users/UsersEditAccess.h"

#include "session/IAuthContext.h"

#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"

#include <QLabel>

namespace sarvik::client {

namespace {

bool hasLevel(const std::shared_ptr<core::IAuthContext>& authContext, db::AdminPrivilegeAccessLevel level)
{
    // Without a context the answer is no, so a caller holding a null pointer gets neither view nor
    // edit rights.
    return authContext
        && authContext->requirePrivilege(common::Privilege::of<common::IUsersAndDepartmentsPage>(), level);
}

} // namespace

bool UsersEditAccess::mayView(const std::shared_ptr<core::IAuthContext>& authContext)
{
    return hasLevel(authContext, db::AdminPrivilegeAccessLevel::ReadAccess);
}

bool UsersEditAccess::mayEdit(const std::shared_ptr<core::IAuthContext>& authContext)
{
    return hasLevel(authContext, db::AdminPrivilegeAccessLevel::FullAccess);
}

void UsersEditAccess::showReadOnlyNotice(QLabel* label)
{
    if (!label)
        return;
    label->setText(tr("Read-only: you may view the users and departments but not change them."));
    label->show();
}

} // namespace sarvik::client
