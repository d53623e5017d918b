#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/dto/CallerContext.h"
#include "sarvik/common/dto/LockableResource.h"
#include "sarvik/common/dto/ResourceLockType.h"
#include "sarvik/db/EntityType.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/TaskManager.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>

class QTimer;

namespace sarvik::common {
class IResourceLockService;
class ServerControlService;
template <typename T>
class Callback;
} // namespace sarvik::common

namespace sarvik::client {

namespace core {
class IAuthContext;
}

// What a lock manager works with; its owner hands them over.
struct LockServices
{
    std::shared_ptr<qorb::common::AsyncTaskService> taskService;
    // The operator the locks are held for.
    std::shared_ptr<core::IAuthContext> authContext;
    std::shared_ptr<sarvik::common::IResourceLockService> lockService;
    // Tells when the server is lost and found again.
    std::shared_ptr<sarvik::common::ServerControlService> serverControl;
    // Whether the program ends: the locks of an editor it closes are then left to the session, whose log-out
    // releases them once nothing the session writes can land any more. None: it never does.
    std::function<bool()> ending;
};

// The editing locks of one editor, held for the logged-in operator: filled
// with the resources to change, acquired, renewed every
// MaintenanceIntervalMs while held (the service lets a lock expire 120 s
// after its last renewal), given back on release or destruction. Refusals
// name the operators in the way, each once. Lives on the main thread; only the
// server-connection flag is guarded, since the server-control signals may
// come from another thread.
class PORVANE_CLIENT_CORE_EXPORT LockManager : public QObject,
                                               public qorb::common::TaskManager<qorb::common::CancellableOnly>,
                                               public sarvik::common::CallbackHolder
{
    Q_OBJECT

public:
    using LockMap = QMap<sarvik::common::LockableResource, sarvik::common::ResourceLockType>;
    using OwnerNamesTask = std::shared_ptr<qorb::common::AsyncFunction<QSet<QPair<QString, QString>>>>;
    using EntityLocksTask = std::shared_ptr<qorb::common::AsyncFunction<QMap<int, QString>>>;
    using LocksCallback = std::shared_ptr<sarvik::common::Callback<void>>;

    static constexpr int MaintenanceIntervalMs = 59000;

    using Services = LockServices;

    // The string list is not used. Throws std::invalid_argument when a
    // service is missing.
    explicit LockManager(Services services, QObject* parent = nullptr, const QStringList& unused = QStringList());
    ~LockManager() override;

    // The wanted set can only change while nothing is held; otherwise these
    // throw std::runtime_error. A Read request never downgrades a Write.
    bool addLock(const sarvik::common::LockableResource& resource, sarvik::common::ResourceLockType type);
    bool addLocks(const LockMap& locks);
    bool removeLock(const sarvik::common::LockableResource& resource);
    bool removeLocks(const QList<sarvik::common::LockableResource>& resources);
    // In any state, without telling the service.
    void clearLocks();

    // A Write entry answers for Read too.
    bool hasLock(const sarvik::common::LockableResource& resource, sarvik::common::ResourceLockType type) const;
    bool hasLocks(const LockMap& locks) const;
    LockMap getLocks() const;
    int lockCount() const;
    bool isLocked() const;
    QString getLoggedInAdminToken() const;

    // Asks who else holds what this manager wants; reportFailure also
    // announces it as a failed acquisition.
    void refreshEditingAdmins(bool reportFailure);
    // Runs fn under the locks: at once when held, otherwise after acquiring
    // them for fn alone (released right after). A refused acquisition drops fn.
    void doLockedAsync(std::function<void()> fn);

    // A save that writes under the locks: while it runs, the release as the manager or its owner goes waits for it.
    void writesUnder(const std::shared_ptr<qorb::common::AsyncTask>& save);
    // As release, at once when no such save runs, else once it has ended (stored, failed or given up): on the main
    // thread, also when the manager is gone by then. While the program ends, the locks are left to the session's
    // log-out instead, which gives up what the session still writes before it releases them.
    void releaseOnceWritten();

public Q_SLOTS:
    void aquire();
    void release();
    OwnerNamesTask getAdminNamesTask();
    EntityLocksTask getLocks(sarvik::db::EntityType entityType);
    void listenLocksChanged(QString token, LocksCallback callback,
                            QList<sarvik::db::EntityType> filter = QList<sarvik::db::EntityType>(),
                            bool ignoreOwnedLocks = false);
    void stopListenLocksChanged(LocksCallback callback);
    QList<sarvik::db::EntityType> getLockableResourceTypes() const;

Q_SIGNALS:
    void aquiringLock();
    void lockAquired();
    void lockFailed(QStringList adminNames);
    void releasingLock();
    void lockReleased();
    void lockLost();
    void locksChanged();
    void editingAdminsChanged(QStringList adminNames);

private Q_SLOTS:
    void maintainLocks();
    void locksUpdated();
    void serverLost();
    void serverConnected();

private:
    enum class Outcome { Granted, Refused, Failed };

    void refuseChangeWhileLocked() const;
    void acquireThen(std::function<void()> whenGranted);
    void releaseLocks();
    // Runs an acquire or renew request as a managed task and hands its
    // outcome to the handler while the manager lives; locks granted after
    // the manager has gone are given back at once.
    void runAcquisition(const std::shared_ptr<qorb::common::AsyncFunction<bool>>& task, const LockMap& locks,
                        const sarvik::common::CallerContext& context, std::function<void(Outcome)> handler);

    LockMap wantedLocks;
    bool locked = false;
    std::weak_ptr<qorb::common::AsyncTask> writing;
    QTimer* maintenanceTimer = nullptr;
    std::mutex serverMutex;
    bool serverConnectedFlag = true;
    const std::shared_ptr<bool> aliveFlag = std::make_shared<bool>(true);
    std::shared_ptr<core::IAuthContext> authContext;
    std::shared_ptr<sarvik::common::IResourceLockService> lockService;
    std::shared_ptr<sarvik::common::ServerControlService> serverControl;
    std::function<bool()> ending;
};

} // namespace sarvik::client
