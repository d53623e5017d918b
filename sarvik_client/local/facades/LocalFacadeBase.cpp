#include "local/facades/LocalFacadeBase.h"

#include "local/facades/InnerTaskSlot.h"
#include "local/LocalLogging.h"

#include "sarvik/backend/store/InvocationContext.h"
#include "sarvik/backend/store/CancellableWrites.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/AuthorizationHelper.h"
#include "sarvik/common/dto/CallerContext.h"

#include <QDateTime>
#include <QDebug>

#include <atomic>
#include <stdexcept>

namespace sarvik::local {

namespace {

qorb::common::AsyncTask::Handler relay(const QString& line, const std::shared_ptr<InnerTaskSlot>& inner,
                                       void (InnerTaskSlot::*action)())
{
    return [line, inner, action](std::shared_ptr<qorb::common::AsyncTask>) {
        qCInfo(lcSarvikLocal).noquote() << line;
        ((*inner).*action)();
    };
}

} // namespace

LocalFacadeBase::LocalFacadeBase(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                 std::shared_ptr<common::IEntityService> entityService,
                                 std::shared_ptr<common::EntityCacheService> entityCacheService,
                                 const char* serviceName)
    : LocalServiceBase(std::move(taskService), std::move(entityService), std::move(entityCacheService),
                       QString::fromLatin1(serviceName))
{
}

LocalFacadeBase::~LocalFacadeBase() = default;

// The backend learns whose session calls also where a method takes no
// caller context.
LocalFacadeBase::InvocationScope::InvocationScope()
{
    const bool outermost = !backend::InvocationContext::isActive();
    backend::InvocationContext::CreateContext();
    if (outermost)
        backend::InvocationContext::setCaller(makeCallerContext());
}

LocalFacadeBase::InvocationScope::~InvocationScope()
{
    backend::InvocationContext::DisposeContext();
}

common::CallerContext LocalFacadeBase::makeCallerContext()
{
    // A call is checked and served for the session it began in.
    if (const auto caller = backend::InvocationContext::caller())
        return *caller;
    const CurrentUserName::Session session = _currentUserName.session();
    common::CallerContext caller;
    caller.token = session.token;
    caller.userName = session.userName;
    caller.authenticated = session.token.isEmpty() ? 0 : 1;
    caller.validUntil = QDateTime::currentDateTime().addDays(1);
    return caller;
}

std::shared_ptr<db::Administrator> LocalFacadeBase::administrator(const QString& userName) const
{
    return common::AuthorizationHelper::getAdmin(_entityCacheService, userName);
}

void LocalFacadeBase::requireOperator(const common::CallerContext& caller,
                                      const std::shared_ptr<db::Administrator>& admin)
{
    if (!caller.authenticated || caller.userName.isEmpty() || !admin)
        throw common::AccessDeniedException(QString::fromLatin1(common::AccessDeniedException::AuthenticationRequired));
}

void LocalFacadeBase::refuseAccess(const common::CallerContext& caller)
{
    throw common::AccessDeniedException(
        QString::fromLatin1(caller.isValidNow() ? common::AccessDeniedException::AccessDenied
                                                : common::AccessDeniedException::AuthenticationRequired));
}

void LocalFacadeBase::refuseUnauthorized()
{
    throw common::AccessDeniedException(QString::fromLatin1(common::AccessDeniedException::UnableToAuthorize));
}

void LocalFacadeBase::refuseMissingTask(const char* method) const
{
    throw std::runtime_error(QStringLiteral("The backend answered %1::%2 without a task.")
                                 .arg(_serviceName, QLatin1String(method))
                                 .toStdString());
}

std::shared_ptr<qorb::common::AsyncTask> LocalFacadeBase::attachRelays(std::shared_ptr<qorb::common::AsyncTask> task,
                                                                       const std::shared_ptr<InnerTaskSlot>& inner,
                                                                       const char* method) const
{
    const QString name = describedCall(method);
    // Given up, the writes end the caller's task at once: nothing of it can be stored any more.
    inner->writes()->whenGivenUp([outer = std::weak_ptr<qorb::common::AsyncTask>(task)] {
        if (const auto given = outer.lock())
            given->cancel();
    });
    return task->onGiveUp([inner](std::shared_ptr<qorb::common::AsyncTask>) { inner->writes()->giveUp(); })
        ->onCanceled(relay(QLatin1String("Dispatching cancellation of ") + name, inner, &InnerTaskSlot::cancel), false)
        ->onTimeout(relay(QLatin1String("Dispatching timeout of ") + name, inner, &InnerTaskSlot::cancel), false)
        ->onTerminated(relay(QLatin1String("Dispatching termination of ") + name, inner, &InnerTaskSlot::terminate),
                       false);
}

QString LocalFacadeBase::describedCall(const char* method) const
{
    return _serviceName + QLatin1String("::") + QLatin1String(method);
}

qorb::common::AsyncTask::ProgressHandler LocalFacadeBase::progressRelay(std::weak_ptr<qorb::common::AsyncTask> outer)
{
    auto last = std::make_shared<std::atomic<int>>(-1);
    return [outer = std::move(outer), last](std::shared_ptr<qorb::common::AsyncTask>, int progress) {
        if (last->exchange(progress) == progress)
            return;
        if (const auto task = outer.lock())
            task->reportProgress(progress);
    };
}

} // namespace sarvik::local
