/*
 * Fetches the data the publish card dialog starts from and fills the caller's variables when the
 * answers arrive. The context selects one of two requests; both return a task at once, and the
 * results are valid only after its callbacks have run. Each main answer goes into the entity
 * manager first, is copied to the loaded data next, and only then is the person looked up.
 */
#include "dialogs/PublishCardLoading.h"

#include "CoreLogging.h"

#include "entitymanager/EntityManager.h"
#include "session/IAuthContext.h"

#include "qorb/common/AsyncTask.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserQuery.h"

#include <QDebug>

#include <stdexcept>

namespace sarvik::client {

PublishCardLoading::PublishCardLoading(Services services) : services(std::move(services)) {}

PublishCardLoading::TaskPtr PublishCardLoading::load(PublishContext context, int userId, Loaded loaded) const
{
    switch (context) {
    case PublishContext::TemporaryCard:
        return forTemporary(userId, loaded);
    case PublishContext::NewVisitor:
    case PublishContext::EditVisitor:
    case PublishContext::ChooseVisitor:
        return forVisitor(userId, loaded);
    }
    // Reached only by a context value outside the cases above.
    throw std::runtime_error("Publish card page called with invalid context");
}

PublishCardLoading::TaskPtr PublishCardLoading::forTemporary(int userId, Loaded loaded) const
{
    // The person comes with the catalogues: asked for none here.
    const auto task =
        services.monitorService->getDataForTemporaryCardDialog(std::nullopt, services.authContext->getCallerContext());
    // The services are captured as a copy, so the callback does not depend on this loader still
    // existing. The assignments to loaded compile in this non-mutable lambda because its members
    // refer to the caller's variables, which must therefore outlive the task.
    task->onFinished(services.dialog, [services = services, userId, loaded](std::shared_ptr<common::DataSet> data) {
        services.entityManager->loadData(data);
        services.loadedData->copyData(services.entityManager.get(), true);
        // Without a positive id the caller's person and guest type stay untouched; with an id that
        // is not found, both become null.
        if (userId > 0) {
            loaded.user = services.entityManager->getById<db::User>(userId, common::EntityQueryMethod::Current);
            loaded.loadedGuestType = loaded.user ? loaded.user->getGuestType() : nullptr;
        }
    });
    return services.taskService->createParallel({task});
}

PublishCardLoading::TaskPtr PublishCardLoading::forVisitor(int userId, Loaded loaded) const
{
    // Zero and negative ids mean no person yet: 0 is sent as an empty optional, 7 as 7.
    const std::optional<int> id = userId > 0 ? std::optional<int>(userId) : std::nullopt;
    QList<TaskPtr> tasks;
    // Without read access the escorts are not requested at all, and the caller's list keeps what
    // it held.
    if (services.authContext->requirePrivilege(common::Privilege::of<common::IUsersAndDepartmentsPage>(),
                                               db::AdminPrivilegeAccessLevel::ReadAccess)) {
        const auto escortTask =
            services.usersService->getEscortsForPublishCardDialog(services.authContext->getCallerContext());
        escortTask->onFinished(services.dialog, [loaded](QList<db::UserQuery::getProjectionForEscortsRow> rows) {
            // Cleared first so that loading again does not list escorts twice.
            loaded.escorts.clear();
            // A missing name becomes an empty string and a missing id becomes 0.
            for (const auto& row : qAsConst(rows))
                loaded.escorts << qMakePair(QStringList{row.displayName.value_or(QString())}, row.userId.value_or(0));
        });
        tasks << escortTask;
    }
    const auto task = services.usersService->getDataForEditVisitorDialog(id, services.authContext->getCallerContext());
    task->onFinished(services.dialog, [services = services, userId, loaded](std::shared_ptr<common::DataSet> data) {
        services.entityManager->loadData(data);
        // Filtering comes before the copy, so the loaded data is taken from the manager without
        // the rejected guest types.
        filterGuestTypes(*services.entityManager, services.guestTypeFilter);
        services.loadedData->copyData(services.entityManager.get(), true);
        if (userId > 0)
            loaded.user = services.entityManager->getById<db::User>(userId, common::EntityQueryMethod::Current);
        // Tests the person rather than the id, so one the caller had already set also yields its
        // guest type.
        if (loaded.user)
            loaded.loadedGuestType = loaded.user->getGuestType();
    });
    tasks << task;
    // The two callbacks write different variables, so the answers may arrive in either order.
    return services.taskService->createParallel(tasks);
}

void PublishCardLoading::filterGuestTypes(EntityManager& entityManager, const GuestTypeFilter& filter)
{
    // With no filter set, all guest types stay.
    if (!filter)
        return;
    for (const auto& guestType : entityManager.getAll<db::GuestType>()) {
        if (filter(guestType))
            continue;
        qCDebug(lcPorvaneCore) << "PublishCardDialog: guest type has been filtered out:" << guestType->getName();
        entityManager.remove(db::EntityType::GuestType, guestType);
    }
}

} // namespace sarvik::client
