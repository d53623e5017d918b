#include "locks/LockManager.h"

#include "session/IAuthContext.h"

#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/ServerControlService.h"

#include "qorb/common/AsyncTaskService.h"

#include <QTimer>

#include <stdexcept>
#include <utility>

namespace sarvik::client {

using common::LockableResource;
using common::ResourceLockType;
using qorb::common::AsyncTask;

namespace {

// Refused before anything is connected, so a half-made manager never runs.
const LockServices& complete(const LockServices& services)
{
    if (!services.taskService || !services.authContext || !services.lockService || !services.serverControl)
        throw std::invalid_argument("LockManager: a service is missing");
    return services;
}

} // namespace

LockManager::LockManager(Services services, QObject* parent, const QStringList& /*unused*/)
    : QObject(parent), TaskManager(complete(services).taskService), authContext(std::move(services.authContext)),
      lockService(std::move(services.lockService)), serverControl(std::move(services.serverControl)),
      ending(std::move(services.ending))
{
    maintenanceTimer = new QTimer(this);
    maintenanceTimer->setObjectName(QStringLiteral("maintenanceTimer"));
    maintenanceTimer->setInterval(MaintenanceIntervalMs);
    connect(maintenanceTimer, &QTimer::timeout, this, &LockManager::maintainLocks);
    connect(serverControl->getMeta(), &common::details::ServerControlServiceMeta::serverLost, this,
            &LockManager::serverLost);
    connect(serverControl->getMeta(), &common::details::ServerControlServiceMeta::serverConnected, this,
            &LockManager::serverConnected);
    connect(lockService->getMeta(), &common::details::IResourceLockServiceMeta::locksChanged, this,
            &LockManager::locksUpdated);
}

LockManager::~LockManager()
{
    *aliveFlag = false;
    {
        const std::lock_guard<std::mutex> guard(serverMutex);
        serverConnectedFlag = false;
    }
    releaseOnceWritten();
}

void LockManager::refuseChangeWhileLocked() const
{
    if (locked)
        throw std::runtime_error("Error: Adding resource to lockManager while other locks acquired!");
}

bool LockManager::addLock(const LockableResource& resource, ResourceLockType type)
{
    refuseChangeWhileLocked();
    const auto held = wantedLocks.constFind(resource);
    if (held == wantedLocks.cend() || *held != ResourceLockType::Write)
        wantedLocks.insert(resource, type);
    return true;
}

bool LockManager::addLocks(const LockMap& locks)
{
    for (auto it = locks.cbegin(); it != locks.cend(); ++it)
        addLock(it.key(), it.value());
    return true;
}

bool LockManager::removeLock(const LockableResource& resource)
{
    refuseChangeWhileLocked();
    wantedLocks.remove(resource);
    return true;
}

bool LockManager::removeLocks(const QList<LockableResource>& resources)
{
    for (const LockableResource& resource : resources)
        removeLock(resource);
    return true;
}

void LockManager::clearLocks()
{
    wantedLocks.clear();
}

bool LockManager::hasLock(const LockableResource& resource, ResourceLockType type) const
{
    const auto held = wantedLocks.constFind(resource);
    return held != wantedLocks.cend() && (*held == type || *held == ResourceLockType::Write);
}

bool LockManager::hasLocks(const LockMap& locks) const
{
    for (auto it = locks.cbegin(); it != locks.cend(); ++it) {
        if (!hasLock(it.key(), it.value()))
            return false;
    }
    return true;
}

LockManager::LockMap LockManager::getLocks() const
{
    return wantedLocks;
}

int LockManager::lockCount() const
{
    return wantedLocks.size();
}

bool LockManager::isLocked() const
{
    return locked;
}

QString LockManager::getLoggedInAdminToken() const
{
    return authContext->getLoggedInAdminToken();
}

QList<db::EntityType> LockManager::getLockableResourceTypes() const
{
    QList<db::EntityType> types;
    for (auto it = wantedLocks.cbegin(); it != wantedLocks.cend(); ++it)
        types << it.key().entityType;
    return types;
}

void LockManager::aquire()
{
    acquireThen({});
}

void LockManager::acquireThen(std::function<void()> whenGranted)
{
    const common::CallerContext context = authContext->getCallerContext();
    const auto task = lockService->acquireLocks(wantedLocks, context);
    emit aquiringLock();
    runAcquisition(task, wantedLocks, context, [this, whenGranted = std::move(whenGranted)](Outcome outcome) {
        locked = outcome == Outcome::Granted;
        if (outcome == Outcome::Refused) {
            refreshEditingAdmins(true);
        } else if (outcome == Outcome::Failed) {
            emit lockFailed({});
        } else {
            maintenanceTimer->start();
            const std::shared_ptr<bool> alive = aliveFlag;
            emit lockAquired();
            // A receiver may have destroyed the manager.
            if (*alive && whenGranted)
                whenGranted();
        }
    });
}

void LockManager::maintainLocks()
{
    const common::CallerContext context = authContext->getCallerContext();
    runAcquisition(lockService->acquireLocks(wantedLocks, context), wantedLocks, context, [this](Outcome outcome) {
        if (outcome == Outcome::Granted)
            return;
        locked = false;
        maintenanceTimer->stop();
        emit lockLost();
    });
}

void LockManager::runAcquisition(const std::shared_ptr<qorb::common::AsyncFunction<bool>>& task, const LockMap& locks,
                                 const common::CallerContext& context, std::function<void(Outcome)> handler)
{
    const auto ended = [alive = aliveFlag, service = lockService, locks, context,
                        handler = std::move(handler)](Outcome outcome) {
        if (*alive)
            handler(outcome);
        else if (outcome == Outcome::Granted)
            service->releaseLocks(locks, context)->runUnmanaged();
    };
    task->onFinished([ended](bool granted) { ended(granted ? Outcome::Granted : Outcome::Refused); }, true);
    task->onEnded(
        [ended](const std::shared_ptr<AsyncTask>&, bool succeeded) {
            if (!succeeded)
                ended(Outcome::Failed);
        },
        true);
    task->runManaged(this);
}

void LockManager::release()
{
    maintenanceTimer->stop();
    releaseLocks();
}

void LockManager::writesUnder(const std::shared_ptr<AsyncTask>& save)
{
    writing = save;
}

void LockManager::releaseOnceWritten()
{
    if (locked && ending && ending()) {
        maintenanceTimer->stop();
        locked = false;
        return;
    }
    const std::shared_ptr<AsyncTask> save = writing.lock();
    if (!save || save->isEnded() || !locked) {
        release();
        return;
    }
    maintenanceTimer->stop();
    locked = false;
    save->onEnded(
        [service = lockService, locks = wantedLocks, context = authContext->getCallerContext()](
            const std::shared_ptr<AsyncTask>&, bool) { service->releaseLocks(locks, context)->runUnmanaged(); },
        true);
}

void LockManager::releaseLocks()
{
    if (!locked)
        return;
    const auto task = lockService->releaseLocks(wantedLocks, authContext->getCallerContext());
    emit releasingLock();
    // Unmanaged: the release goes on when the manager is gone.
    task->onEnded(this, [this](const std::shared_ptr<AsyncTask>&, bool succeeded) {
        if (!succeeded)
            return;
        locked = false;
        emit lockReleased();
    });
    task->runUnmanaged();
}

void LockManager::serverLost()
{
    const std::lock_guard<std::mutex> guard(serverMutex);
    if (!serverConnectedFlag)
        return;
    serverConnectedFlag = false;
    maintenanceTimer->stop();
}

void LockManager::serverConnected()
{
    {
        const std::lock_guard<std::mutex> guard(serverMutex);
        if (serverConnectedFlag)
            return;
        serverConnectedFlag = true;
    }
    if (!locked)
        return;
    const common::CallerContext context = authContext->getCallerContext();
    runAcquisition(lockService->renewLocksIfPossible(wantedLocks, context), wantedLocks, context,
                   [this](Outcome outcome) {
                       if (outcome == Outcome::Granted) {
                           maintenanceTimer->start();
                           return;
                       }
                       locked = false;
                       if (outcome == Outcome::Refused)
                           emit lockLost();
                       else
                           emit lockFailed({});
                   });
}

void LockManager::refreshEditingAdmins(bool reportFailure)
{
    if (locked)
        return;
    const auto task = lockService->getConcurrentLockOwnerNames(wantedLocks, authContext->getCallerContext());
    task->onFinished(this, [this, reportFailure](const QSet<QPair<QString, QString>>& holders) {
        if (locked && holders.isEmpty())
            return;
        // One operator may hold several of the locks: each named once.
        QStringList names;
        for (const auto& holder : holders)
            names << holder.second;
        names.removeDuplicates();
        names.sort();
        if (reportFailure)
            emit lockFailed(names);
        emit editingAdminsChanged(names);
    });
    // Without the names the refusal must still be told, or the editor waits
    // for an answer that never comes.
    task->onEnded(this, [this, reportFailure](const std::shared_ptr<AsyncTask>&, bool succeeded) {
        if (!succeeded && reportFailure && !locked)
            emit lockFailed({});
    });
    task->runManaged(this);
}

void LockManager::locksUpdated()
{
    if (*aliveFlag)
        refreshEditingAdmins(false);
}

void LockManager::doLockedAsync(std::function<void()> fn)
{
    if (locked) {
        fn();
        return;
    }
    // Tied to this acquisition alone: a refusal must not leave fn waiting
    // for some later, unrelated grant that it would then release.
    acquireThen([this, alive = aliveFlag, fn = std::move(fn)] {
        fn();
        if (!*alive)
            return;
        maintenanceTimer->stop();
        releaseLocks();
    });
}

LockManager::OwnerNamesTask LockManager::getAdminNamesTask()
{
    return lockService->getConcurrentLockOwnerNames(wantedLocks, authContext->getCallerContext());
}

LockManager::EntityLocksTask LockManager::getLocks(db::EntityType entityType)
{
    return lockService->getLocks(entityType);
}

void LockManager::listenLocksChanged(QString token, LocksCallback callback, QList<db::EntityType> filter,
                                     bool ignoreOwnedLocks)
{
    lockService->listenLocksChanged(std::move(token), std::move(callback), std::move(filter), ignoreOwnedLocks)
        ->runUnmanaged();
}

void LockManager::stopListenLocksChanged(LocksCallback callback)
{
    lockService->stopListenLocksChanged(std::move(callback))->runUnmanaged();
}

} // namespace sarvik::client
