#include "dialogs/PublishCardLoading.h"

#include "CoreLogging.h"

#include "dialogs/AbstractPublishCardDialog.h"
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

namespace {

} // namespace

PublishCardLoading::TaskPtr PublishCardLoading::load(AbstractPublishCardDialog& d)
{
    switch (d.publishContext) {
    case AbstractPublishCardDialog::PublishContext::TemporaryCard:
        return forTemporary(d);
    case AbstractPublishCardDialog::PublishContext::NewVisitor:
    case AbstractPublishCardDialog::PublishContext::EditVisitor:
    case AbstractPublishCardDialog::PublishContext::ChooseVisitor:
        return forVisitor(d);
    }
    throw std::runtime_error("Publish card page called with invalid context");
}

PublishCardLoading::TaskPtr PublishCardLoading::forTemporary(AbstractPublishCardDialog& d)
{
    // The person comes with the catalogues: asked for none here.
    const auto task = d.monitorService->getDataForTemporaryCardDialog(std::nullopt, d.authContext->getCallerContext());
    task->onFinished(&d, [&d](std::shared_ptr<common::DataSet> data) {
        d.entityManager->loadData(data);
        keepLoadedData(d);
        const int id = d.pageArgs.value(QStringLiteral("userId")).toInt();
        if (id > 0) {
            d.user = d.entityManager->getById<db::User>(id, common::EntityQueryMethod::Current);
            d.loadedGuestType = d.user ? d.user->getGuestType() : nullptr;
        }
    });
    return d.getTaskService()->createParallel({task});
}

PublishCardLoading::TaskPtr PublishCardLoading::forVisitor(AbstractPublishCardDialog& d)
{
    const int id = d.pageArgs.value(QStringLiteral("userId")).toInt();
    const std::optional<int> userId = id > 0 ? std::optional<int>(id) : std::nullopt;
    QList<TaskPtr> tasks;
    if (d.authContext->requirePrivilege(common::Privilege::of<common::IUsersAndDepartmentsPage>(),
                                        db::AdminPrivilegeAccessLevel::ReadAccess)) {
        const auto escortTask = d.usersService->getEscortsForPublishCardDialog(d.authContext->getCallerContext());
        escortTask->onFinished(&d, [&d](QList<db::UserQuery::getProjectionForEscortsRow> rows) {
            d.escorts.clear();
            for (const auto& row : qAsConst(rows))
                d.escorts << qMakePair(QStringList{row.displayName.value_or(QString())}, row.userId.value_or(0));
        });
        tasks << escortTask;
    }
    const auto task = d.usersService->getDataForEditVisitorDialog(userId, d.authContext->getCallerContext());
    task->onFinished(&d, [&d, id](std::shared_ptr<common::DataSet> data) {
        d.entityManager->loadData(data);
        filterGuestTypes(d);
        keepLoadedData(d);
        if (id > 0)
            d.user = d.entityManager->getById<db::User>(id, common::EntityQueryMethod::Current);
        if (d.user)
            d.loadedGuestType = d.user->getGuestType();
    });
    tasks << task;
    return d.getTaskService()->createParallel(tasks);
}

void PublishCardLoading::filterGuestTypes(AbstractPublishCardDialog& d)
{
    if (!d.guestTypeFilter)
        return;
    for (const auto& guestType : d.entityManager->getAll<db::GuestType>()) {
        if (d.guestTypeFilter(guestType))
            continue;
        qCDebug(lcPorvaneCore) << "PublishCardDialog: guest type has been filtered out:" << guestType->getName();
        d.entityManager->remove(db::EntityType::GuestType, guestType);
    }
}

void PublishCardLoading::keepLoadedData(AbstractPublishCardDialog& d)
{
    d.loadedData->copyData(d.entityManager.get(), true);
}

} // namespace sarvik::client
