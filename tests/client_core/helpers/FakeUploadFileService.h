/*
 * Serves upload calls from in-memory maps, each through a task made by the inherited _taskService.
 * A task first adds its name to the call log, then either throws or does its work, with the log,
 * the failure list and the maps guarded by one mutex. The reads and storeFile share the function
 * template, while removeFile has no result and builds its task itself. A held photo read logs its
 * call, waits at photoGate without the mutex, and goes on after a release.
 */
#pragma once

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/backend/UploadFileServiceBase.h"
#include "sarvik/common/APIException.h"

#include <QHash>
#include <QMap>
#include <QSemaphore>
#include <QSet>
#include <QStringList>

#include <mutex>
#include <utility>

namespace fixtures {

// Stored files in memory. Keeps the calls in order ("StoreFile", ...); a
// call can be made to fail, and a user's photo read held until released.
class FakeUploadFileService : public sarvik::backend::UploadFileServiceBase
{
public:
    using UploadFileServiceBase::UploadFileServiceBase;

    std::shared_ptr<qorb::common::AsyncFunction<QByteArray>> getUserImage(int userId) override
    {
        // Decided when the read is requested, so changing heldUsers later does not affect a task
        // already made.
        bool held = false;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            held = heldUsers.contains(userId);
        }
        return function<QByteArray>(
            "GetUserImage", [this, userId] { return userImages.value(userId); }, held);
    }
    std::shared_ptr<qorb::common::AsyncFunction<QUuid>> storeFile(QByteArray content) override
    {
        // The id is made inside the work, so a refused store creates no id and keeps no content.
        return function<QUuid>("StoreFile", [this, content] {
            const QUuid id = QUuid::createUuid();
            files.insert(id, content);
            return id;
        });
    }
    std::shared_ptr<qorb::common::AsyncFunction<QByteArray>> getFile(QUuid fileId) override
    {
        // An unknown id gives an empty array, not a failure.
        return function<QByteArray>("GetFile", [this, fileId] { return files.value(fileId); });
    }
    std::shared_ptr<qorb::common::AsyncTask> removeFile(QUuid fileId) override
    {
        return _taskService->createTask([this, fileId](std::shared_ptr<qorb::common::AsyncTask>) {
            const std::lock_guard<std::mutex> lock(mutex);
            calls << "RemoveFile";
            failIfAsked("RemoveFile");
            files.remove(fileId);
        });
    }

    // The calls begun so far.
    QStringList seenCalls()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
    QStringList takeCalls()
    {
        // Reading and clearing happen under one lock, so a call logged by a running task is in
        // this list or the next, never lost.
        const std::lock_guard<std::mutex> lock(mutex);
        return std::exchange(calls, {});
    }

    // Read and written by the test only while no task runs, or under the mutex.
    QMap<QUuid, QByteArray> files;
    QHash<int, QByteArray> userImages;
    QStringList failing; // the calls that fail
    QSet<int> heldUsers; // their photos wait for a photoGate release
    // Starts with nothing available; one release lets one held read through, and a release made
    // early is kept for a later read.
    QSemaphore photoGate;
    std::mutex mutex;

private:
    // The caller holds the mutex. The throw leaves the task before any result is set or file
    // removed.
    void failIfAsked(const char* call)
    {
        if (failing.contains(QLatin1String(call)))
            throw sarvik::common::APIException(sarvik::common::APIException::ResourceNotAvailable,
                                               QStringLiteral("refused"));
    }

    template <typename T>
    std::shared_ptr<qorb::common::AsyncFunction<T>> function(const char* call, std::function<T()> work,
                                                             bool held = false)
    {
        return _taskService->createFunction<T>(
            [this, call, work, held](std::shared_ptr<qorb::common::AsyncFunction<T>> task) {
                {
                    const std::lock_guard<std::mutex> lock(mutex);
                    calls << QLatin1String(call);
                }
                // The wait comes after logging, so a test can see that the read has begun, and
                // outside the lock, so other calls can run meanwhile. The failure list is checked
                // only after the release, so a held read can still be made to fail.
                if (held)
                    photoGate.acquire();
                // Held while work runs; std::mutex is not recursive, so work must not lock it
                // again.
                const std::lock_guard<std::mutex> lock(mutex);
                failIfAsked(call);
                task->setResult(work());
            });
    }

    QStringList calls;
};

} // namespace fixtures
