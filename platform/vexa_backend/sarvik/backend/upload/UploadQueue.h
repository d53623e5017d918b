#pragma once

#include "sarvik/backend/devices/DeviceGateway.h"
#include "sarvik/backend/upload/PendingChangeStore.h"
#include "sarvik/backend/upload/private/UploadSchedule.h"
#include "sarvik/common/dto/ACUUploadStatus.h"
#include "sarvik/common/dto/UploadRequestResult.h"
#include "sarvik/db/UploadLogMethod.h"
#include "sarvik/db/UploadLogStatus.h"

#include <QHash>
#include <QMap>
#include <QThread>
#include <QUuid>

#include <functional>
#include <memory>
#include <mutex>

namespace sarvik::common {
template <typename T>
class Callback;
namespace details {
class IUploadAPIServiceMeta;
}
} // namespace sarvik::common

namespace sarvik::backend {

class SimClock;
class StoreEntityService;
class ThreadMailbox;

// The uploads to the controllers, on a thread of their own: each request
// is logged (UploadLog), each controller of it gets a transaction with the
// changes it carries, runs queued -> started -> progress -> success or
// failure, and the request finishes when its last controller has. A
// controller takes one upload at a time; a later request for it waits.
// One to a controller that is initialising waits for the initialisation
// to end (initializationEnded), at most the initialisation wait; then the
// controller answers for itself. Only what a controller received becomes
// uploaded; a canceled or failed controller keeps its changes pending. The
// one schedule runs on the backend's clock.
class UploadQueue
{
public:
    using ResultCallback = std::shared_ptr<common::Callback<common::UploadRequestResult>>;
    using Accepted = std::function<void(const QUuid&)>;
    // How a controller's upload of a request ended: Refused when the store
    // took not what the upload needed written, so that what waits stays
    // pending as it was; Unanswered when the controller did not answer, at
    // the start or before the end; Failed by the controller, a cancel or its
    // removal.
    enum class Ending { Received, Refused, Unanswered, Failed };
    using ControllerEnded =
        std::function<void(int acuId, const QUuid& requestId, Ending ending, const QString& message)>;

    UploadQueue(std::shared_ptr<StoreEntityService> store, std::shared_ptr<PendingChangeStore> pending,
                std::shared_ptr<DeviceGateway> devices, std::shared_ptr<SimClock> clock,
                common::details::IUploadAPIServiceMeta* meta);
    ~UploadQueue();
    UploadQueue(const UploadQueue&) = delete;
    UploadQueue& operator=(const UploadQueue&) = delete;

    // Told when what uploads or the schedule changed; any thread.
    void setStateNotifier(std::function<void()> notify);
    // Told on the queue's thread as each controller's upload ends.
    void setControllerEnded(ControllerEnded told);
    // How long an upload waits for its controller's initialisation, on the
    // backend's clock, before it is sent all the same (and refused as busy).
    static constexpr qint64 DefaultInitializationWaitMs = 2 * 60 * 1000;
    void setInitializationWait(qint64 ms);
    // The controller's initialisation ended, however: the upload it held
    // back starts. Any thread.
    void initializationEnded(int acuId);
    // For a reset: uploads to the controller wait from now until the
    // returned hold is dropped (then for the initialisation while it runs),
    // since one begun between the reset and its initialisation would have
    // the busy controller refuse that. Returns once an upload already past
    // that check has reached the controller, where the reset ends it. Never
    // from the queue's thread.
    std::shared_ptr<void> holdForReset(int acuId);

    // Ends the queue's thread once the work it runs has ended, within the
    // timeout (-1: however long it takes); nothing runs there afterwards.
    // Never from that thread. False when the thread still runs.
    bool stop(int timeoutMs = -1);

    // Queues the controllers something waits for, except those already
    // waiting in the queue. accepted hears the request's id before anything
    // is signalled; immediate hears Queued or Started, then Finished or
    // Failed. Unknown or deleted controllers are refused (InvalidData);
    // ResourceNotAvailable when nothing is left to upload; with immediate,
    // Queued (and a null id) when what waits is queued already.
    QUuid request(const QList<int>& acuIds, db::UploadLogMethod method, int operatorId, const Accepted& accepted = {},
                  ResultCallback immediate = {});
    // Uploads what waits for the controller: accepted hears the id of the
    // request that does, before its end is told: the one that waits for it
    // already (it takes the newest changes when it starts) or, with none
    // behind it, the one it runs; else a new one in the operator's name.
    // False when nothing waits. Runs on the queue's thread after what was
    // posted there before, so that an upload a reset ended has ended.
    // Unknown or deleted controllers are refused (InvalidData); what the
    // store throws is thrown. Never from the queue's thread.
    bool uploadWaiting(int acuId, db::UploadLogMethod method, int operatorId, const Accepted& accepted);
    // Every current controller's.
    QUuid requestAll(db::UploadLogMethod method, int operatorId, const Accepted& accepted = {},
                     ResultCallback immediate = {});
    // Empty means all; unknown or deleted controllers are refused. Both
    // return once what waits is dropped and what runs is stopped.
    void cancel(const QList<int>& acuIds);
    // An unknown or ended request cancels nothing.
    void cancelRequest(const QUuid& requestId);

    // The controllers queued or uploading.
    QSet<int> uploading() const;
    // The last status of each controller that has one; empty ids mean all.
    QMap<int, common::ACUUploadStatus> statuses(const QList<int>& acuIds) const;

    std::optional<UploadSchedule::Planned> schedule() const;
    // Stores the schedule (empty clears it) and runs it when it falls due;
    // a time before now is refused (InvalidData).
    void setSchedule(const std::optional<UploadSchedule::Planned>& planned);

    // English status texts; the client translates them.
    static const char* const QueuedText;
    static const char* const StartedText;
    static const char* const UploadingText;
    static const char* const FinishedText;
    static const char* const CanceledText;
    static const char* const UnreachableText;
    static const char* const RemovedText;

private:
    struct Request
    {
        db::UploadLogMethod method{};
        int logId = 0;
        QSet<int> open; // controllers not ended
        bool started = false;
        bool failed = false;
        bool canceled = false;
        ResultCallback immediate;
    };
    struct Running
    {
        QUuid request;
        int transactionId = 0;
        QString serial;
        PendingChangeStore::Taken taken;
        bool cancelRequested = false;
    };
    // The request whose upload waits for the controller's initialisation;
    // expired once it waited its time.
    struct Held
    {
        QUuid request;
        quint64 id = 0;
        bool expired = false;
    };
    // Refused: the store took not the upload's writes; Unanswered fails as
    // Failed does, the controller not answering.
    enum class Outcome { Succeeded, Failed, Canceled, Refused, Unanswered };

    void post(std::function<void()> fn) const;
    void startReady();
    void start(int acuId, const QUuid& requestId);
    // True while the request's upload waits for the controller's initialisation.
    bool heldBack(int acuId, const QUuid& requestId);
    bool initializing(int acuId) const;
    void expire(int acuId, quint64 holdId);
    void begin(Request& request);
    void step(int acuId, int transactionId, const DeviceGateway::OperationProgress& progress);
    void end(int acuId, Outcome outcome, const QString& reason);
    void conclude(int acuId, const QUuid& requestId, int transactionId, Outcome outcome, const QString& message);
    void finish(const QUuid& requestId);
    void cancelAndWait(const QList<int>& acuIds, const std::optional<QUuid>& only);
    // Runs fn on the queue's thread and returns once it ran (or the queue closed).
    void runAndWait(std::function<void()> fn);
    void releaseResetHold(int acuId);
    void cancelOnQueue(const QList<int>& acuIds, const std::optional<QUuid>& only);
    void setStatus(int acuId, const common::ACUUploadStatus& status);
    void notifyState() const;
    void arm();
    void runSchedule(quint64 generation);
    void requireCurrent(const QList<int>& acuIds) const;

    int createLog(db::UploadLogMethod method, int operatorId) const;
    int createTransaction(int logId, int acuId, Running& running) const;
    void closeTransaction(const Running& running, Outcome outcome, const QString& message) const;
    void setLogStatus(int logId, db::UploadLogStatus status) const;

    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<PendingChangeStore> _pending;
    std::shared_ptr<DeviceGateway> _devices;
    std::shared_ptr<SimClock> _clock;
    common::details::IUploadAPIServiceMeta* _meta;
    UploadSchedule _schedule;

    mutable std::mutex _mutex;
    QMap<QUuid, Request> _requests;
    QHash<int, QList<QUuid>> _waiting; // per controller, the first runs once in _running
    QHash<int, Running> _running;
    QHash<int, Held> _held; // per controller, its first waiting request
    QHash<int, int> _resetting; // per controller, the resets holding its uploads
    quint64 _holds = 0;
    qint64 _initializationWaitMs = DefaultInitializationWaitMs;
    QMap<int, common::ACUUploadStatus> _statuses;
    quint64 _scheduleGeneration = 0;
    std::function<void()> _notify;
    ControllerEnded _controllerEnded;

    QThread _thread;
    std::shared_ptr<ThreadMailbox> _mailbox;
    qorb::common::DelegateConnection _connectionChosen;
};

} // namespace sarvik::backend
