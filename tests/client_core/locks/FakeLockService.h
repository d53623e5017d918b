#pragma once

#include "sarvik/common/IResourceLockService.h"

#include "qorb/common/AsyncFunction.h"

#include <QList>
#include <QSemaphore>
#include <QString>

#include <memory>

namespace qorb::common {
class AsyncTaskService;
}

// A lock service that answers as the test scripts it and records every
// request, on the thread that makes it (the main thread).
class FakeLockService : public sarvik::common::IResourceLockService
{
public:
    using LockMap = QMap<sarvik::common::LockableResource, sarvik::common::ResourceLockType>;
    enum Answer { Grant, Refuse, Fail };
    struct Request
    {
        QString method;
        LockMap locks;
        sarvik::common::CallerContext context;
    };

    explicit FakeLockService(std::shared_ptr<qorb::common::AsyncTaskService> tasks);
    ~FakeLockService() override;

    // The methods asked for, in order.
    QStringList methods() const;
    // Holds acquisitions in their worker until open() lets them answer.
    void hold() { held = true; }
    void open() { gate->release(1000); }

    QList<Request> requests;
    // Answers of the next acquire and renew requests; Grant once used up.
    QList<Answer> answers;
    QSet<QPair<QString, QString>> holders;
    bool namesFail = false;
    bool releaseFails = false;
    // The task of the latest request.
    std::shared_ptr<qorb::common::AsyncTask> last;

    std::shared_ptr<qorb::common::AsyncFunction<bool>> acquireLocks(LockMap locks,
                                                                    sarvik::common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncFunction<bool>>
    renewLocksIfPossible(LockMap locks, sarvik::common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> releaseLocks(LockMap locks,
                                                          sarvik::common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncFunction<QSet<QPair<QString, QString>>>>
    getConcurrentLockOwnerNames(LockMap locks, sarvik::common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask>
    listenLocksChanged(QString token, std::shared_ptr<sarvik::common::Callback<void>> callback,
                       QList<sarvik::db::EntityType> entityTypes, bool flag) override;
    std::shared_ptr<qorb::common::AsyncTask>
    stopListenLocksChanged(std::shared_ptr<sarvik::common::Callback<void>> callback) override;
    std::shared_ptr<qorb::common::AsyncFunction<QMap<int, QString>>>
    getLocks(sarvik::db::EntityType entityType) override;

private:
    std::shared_ptr<qorb::common::AsyncFunction<bool>> answer(const QString& method, const LockMap& locks,
                                                              const sarvik::common::CallerContext& context);
    template <typename T>
    T track(T task)
    {
        last = task;
        return task;
    }

    std::shared_ptr<qorb::common::AsyncTaskService> tasks;
    bool held = false;
    std::shared_ptr<QSemaphore> gate = std::make_shared<QSemaphore>();
};
