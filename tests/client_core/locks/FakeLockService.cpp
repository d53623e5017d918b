/*
 * Scripts the outcome of each lock request without a server. A request is first recorded in
 * `requests`, then turned into a task by the task service, and `track` keeps that task in `last`
 * so that a test can wait for it. The scripted outcome is copied into the task's function when the
 * request is made, so a test must set it beforehand, and a later change affects later requests
 * only.
 */
#include "FakeLockService.h"

#include "qorb/common/AsyncTaskService.h"

#include <stdexcept>

using namespace sarvik;
using qorb::common::AsyncFunction;
using qorb::common::AsyncTask;

FakeLockService::FakeLockService(std::shared_ptr<qorb::common::AsyncTaskService> tasks) : tasks(std::move(tasks)) {}

FakeLockService::~FakeLockService()
{
    // A worker may still be blocked on the gate. It shares ownership of the semaphore, so it can
    // wake after this object has gone.
    open();
}

QStringList FakeLockService::methods() const
{
    QStringList names;
    for (const Request& request : requests)
        names << request.method;
    return names;
}

std::shared_ptr<AsyncFunction<bool>> FakeLockService::answer(const QString& method, const LockMap& locks,
                                                             const common::CallerContext& context)
{
    requests << Request{method, locks, context};
    // Each acquire or renew uses up one answer: with {Refuse} scripted, the first request is
    // refused and the second granted.
    const Answer answer = answers.isEmpty() ? Grant : answers.takeFirst();
    // Null unless `hold()` came before the request, in which case the worker takes one permit
    // before it answers.
    const auto wait = held ? gate : nullptr;
    return track(tasks->createCheckedFunction<bool>([answer, wait](std::shared_ptr<AsyncFunction<bool>> task) {
        if (wait)
            wait->acquire();
        // Returning false fails the task without a result, whereas Refuse ends it normally with
        // the result false. Callers treat the two differently.
        if (answer == Fail)
            return false;
        task->setResult(answer == Grant);
        return true;
    }));
}

std::shared_ptr<AsyncFunction<bool>> FakeLockService::acquireLocks(LockMap locks, common::CallerContext context)
{
    return answer(QStringLiteral("acquire"), locks, context);
}

std::shared_ptr<AsyncFunction<bool>> FakeLockService::renewLocksIfPossible(LockMap locks, common::CallerContext context)
{
    return answer(QStringLiteral("renew"), locks, context);
}

std::shared_ptr<AsyncTask> FakeLockService::releaseLocks(LockMap locks, common::CallerContext context)
{
    requests << Request{QStringLiteral("release"), locks, context};
    return track(tasks->createTask([fails = releaseFails](std::shared_ptr<AsyncTask>) {
        // This function returns nothing, so an exception is how it reports failure.
        if (fails)
            throw std::runtime_error("The release was refused.");
    }));
}

std::shared_ptr<AsyncFunction<QSet<QPair<QString, QString>>>>
FakeLockService::getConcurrentLockOwnerNames(LockMap locks, common::CallerContext context)
{
    requests << Request{QStringLiteral("names"), locks, context};
    using Holders = QSet<QPair<QString, QString>>;
    return track(tasks->createCheckedFunction<Holders>(
        [holders = holders, fails = namesFail](std::shared_ptr<AsyncFunction<Holders>> task) {
            // Fails like a scripted Fail does: no result is set, so "holders unknown" differs from
            // an empty set of holders.
            if (fails)
                return false;
            task->setResult(holders);
            return true;
        }));
}

std::shared_ptr<AsyncTask> FakeLockService::listenLocksChanged(QString, std::shared_ptr<common::Callback<void>>,
                                                               QList<db::EntityType>, bool)
{
    requests << Request{QStringLiteral("listen"), {}, {}};
    return track(tasks->createNoOpTask());
}

std::shared_ptr<AsyncTask> FakeLockService::stopListenLocksChanged(std::shared_ptr<common::Callback<void>>)
{
    requests << Request{QStringLiteral("stop listening"), {}, {}};
    return track(tasks->createNoOpTask());
}

std::shared_ptr<AsyncFunction<QMap<int, QString>>> FakeLockService::getLocks(db::EntityType)
{
    requests << Request{QStringLiteral("locks of a type"), {}, {}};
    return track(tasks->createFunction<QMap<int, QString>>(
        [](std::shared_ptr<AsyncFunction<QMap<int, QString>>> task) { task->setResult({}); }));
}
