#include "users/private/UsersPageUserLocks.h"

#include "users/private/UsersPageMembers.h"

#include "locks/LockManager.h"
#include "pages/PageBase.h"

#include "sarvik/common/Callback.h"

namespace sarvik::client {

UsersPageUserLocks::UsersPageUserLocks(PageBase& page, UsersPageMembers& members)
    : CallbackHolder(true), page(page), members(members), changed(common::Callback<void>::create(
                                                              this, [this] { request(); }, provideContext()))
{
}

UsersPageUserLocks::~UsersPageUserLocks()
{
    if (lockManager)
        lockManager->stopListenLocksChanged(changed);
}

void UsersPageUserLocks::follow(std::shared_ptr<LockManager> manager, const QString& token)
{
    lockManager = std::move(manager);
    lockManager->listenLocksChanged(token, changed, {db::EntityType::User}, false);
    request();
}

void UsersPageUserLocks::request()
{
    if (!lockManager)
        return;
    const auto task = lockManager->getLocks(db::EntityType::User);
    task->onFinished(&page, [this](const QMap<int, QString>& locks) { members.applyLocks(locks); });
    task->runManaged(&page);
}

} // namespace sarvik::client
