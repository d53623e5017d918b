/*
 * Runs uploads to the controllers, at most one at a time for each, and keeps the requests queued
 * behind it. A request passes through request(), startReady(), start(), step(), end(), conclude()
 * and finish(), which leave the first lock scope of one method before calling the next. Starts,
 * device steps, endings and cancels run on the queue's own thread, reached through the mailbox;
 * _mutex guards the maps that other threads read too. An entry stays in _waiting from acceptance
 * until conclude(), also while it runs, and a request closes when its last controller has
 * concluded. The schedule feeds the same path through requestAll().
 */
#include "sarvik/backend/upload/UploadQueue.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/controllers/ControllerConfigurationReader.h"
#include "sarvik/backend/devices/SimClock.h"
#include "sarvik/backend/records/ThreadMailbox.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/details/IUploadAPIServiceMeta.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/UploadLog.h"
#include "sarvik/db/UploadLogAdministratorRelation.h"
#include "sarvik/db/UploadTransactionChangeLogStatus.h"
#include "sarvik/db/UploadLogTransactionsRelation.h"
#include "sarvik/db/UploadTransaction.h"
#include "sarvik/db/UploadTransactionACURelation.h"
#include "sarvik/db/UploadTransactionChangeLog.h"

#include <QCoreApplication>
#include <QDebug>

#include <algorithm>
#include <climits>
#include <future>
#include <utility>

namespace sarvik::backend {

using common::APIException;
using common::DataSet;
using db::EntityType;
using ChangeStatus = db::UploadTransactionChangeLogStatus;

// The client translates them under these contexts.
const char* const UploadQueue::QueuedText = QT_TRANSLATE_NOOP("Upload", "Waiting in queue");
const char* const UploadQueue::StartedText = QT_TRANSLATE_NOOP("Upload", "Upload started");
const char* const UploadQueue::UploadingText = QT_TRANSLATE_NOOP("Upload", "Uploading configuration");
const char* const UploadQueue::FinishedText = QT_TRANSLATE_NOOP("Upload", "Upload finished");
const char* const UploadQueue::CanceledText = QT_TRANSLATE_NOOP("Upload", "Upload canceled");
const char* const UploadQueue::UnreachableText = QT_TRANSLATE_NOOP("Upload error", "The controller does not answer.");
const char* const UploadQueue::RemovedText = QT_TRANSLATE_NOOP("Upload error", "The controller was removed.");

namespace {

const QString NothingToUpload = QStringLiteral("No pending change found, nothing to upload.");

// Keeps the untranslated source text, so the client can look it up. An ended status without
// failure is a success.
common::ACUUploadStatus status(const char* message, bool ended = false, bool failure = false)
{
    return {QString::fromLatin1(message), ended, failure, {}};
}

// Stores the new entities with their links in one set; the stored ids by
// the entities' new ones.
QMap<int, int> created(StoreEntityService& store, const QList<std::shared_ptr<db::Entity>>& entities,
                       const QList<common::RelationWithKeys>& relations = {})
{
    auto set = std::make_shared<DataSet>();
    for (const auto& entity : entities)
        set->addEntities({entity}, DataSet::createdTag);
    if (!relations.isEmpty())
        set->addRelations(QSet<common::RelationWithKeys>(relations.begin(), relations.end()), DataSet::createdTag);
    // The ids of all entity types land in one map, so a call should pass entities of one type, as
    // the callers here do: equal new ids of two types would overwrite each other.
    QMap<int, int> ids;
    const auto stored = store.persistDataSet(set);
    for (auto type = stored.begin(); type != stored.end(); ++type) {
        for (auto id = type->begin(); id != type->end(); ++id)
            ids.insert(id.key(), id.value());
    }
    return ids;
}

// Writes changed entities back in one set; an empty list does not touch the store. Callers pass
// clones, not the entities the store returned.
void updated(StoreEntityService& store, const QList<std::shared_ptr<db::Entity>>& entities)
{
    if (entities.isEmpty())
        return;
    auto set = std::make_shared<DataSet>();
    for (const auto& entity : entities)
        set->addEntities({entity}, DataSet::updatedTag);
    store.persistDataSet(set);
}

} // namespace

// The schedule is built from the member _store, since the parameter has been moved from by then.
UploadQueue::UploadQueue(std::shared_ptr<StoreEntityService> store, std::shared_ptr<PendingChangeStore> pending,
                         std::shared_ptr<DeviceGateway> devices, std::shared_ptr<SimClock> clock,
                         common::details::IUploadAPIServiceMeta* meta)
    : _store(std::move(store)), _pending(std::move(pending)), _devices(std::move(devices)), _clock(std::move(clock)),
      _meta(meta), _schedule(_store)
{
    Q_ASSERT(_store && _pending && _devices && _clock && _meta);
    _thread.setObjectName(QStringLiteral("Upload queue"));
    _mailbox = std::make_shared<ThreadMailbox>(&_thread);
    // The schedule is read once a database is there, and again for another.
    _connectionChosen = _store->onConnectionChosen([this] { post([this] { arm(); }); });
    // Checked after subscribing, so a connection chosen in between is not missed. If both paths
    // arm the schedule, the later arm() makes the earlier timer void.
    if (_store->connections().isSet())
        post([this] { arm(); });
}

UploadQueue::~UploadQueue()
{
    // Disconnected first, so that a newly chosen connection does not post work for a queue that is
    // going away.
    _connectionChosen.disconnect();
    stop();
}

// Closes the mailbox before ending the thread, and returns false if the thread still runs after
// the timeout. A negative timeout waits without limit. Must not be called on the queue's thread,
// which would wait for itself.
bool UploadQueue::stop(int timeoutMs)
{
    Q_ASSERT(QThread::currentThread() != &_thread);
    _mailbox->close();
    _thread.quit();
    return _thread.wait(timeoutMs < 0 ? ULONG_MAX : static_cast<unsigned long>(timeoutMs));
}

// Runs the task on the queue's thread and logs a std::exception instead of letting it leave the
// task. A caller that needs the error or the end of the task uses runAndWait().
void UploadQueue::post(std::function<void()> fn) const
{
    _mailbox->post([fn = std::move(fn)] {
        try {
            fn();
        } catch (const std::exception& error) {
            qCWarning(lcVexaBackend).noquote() << "The upload queue failed:" << error.what();
        }
    });
}

void UploadQueue::setStateNotifier(std::function<void()> notify)
{
    const std::lock_guard<std::mutex> lock(_mutex);
    _notify = std::move(notify);
}

void UploadQueue::setControllerEnded(ControllerEnded told)
{
    const std::lock_guard<std::mutex> lock(_mutex);
    _controllerEnded = std::move(told);
}

// The callback is copied under the lock and called outside it, so it may ask the queue for its
// state: uploading() and statuses() lock the same non-recursive mutex.
void UploadQueue::notifyState() const
{
    std::function<void()> notify;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        notify = _notify;
    }
    if (notify)
        notify();
}

// Throws at the first id without a current controller, so a caller can refuse a whole list before
// it acts on part of it.
void UploadQueue::requireCurrent(const QList<int>& acuIds) const
{
    for (const int id : acuIds) {
        if (!_store->getById(EntityType::ACU, id, common::EntityQueryMethod::Current))
            throw APIException(APIException::InvalidData, QStringLiteral("Unknown controller: %1.").arg(id));
    }
}

// Queues one upload for those of the given controllers that have something waiting and no upload
// still to start. Returns the request's id, or a null id when everything was queued already and
// the immediate callback was told so. Throws ResourceNotAvailable when nothing is left to queue.
QUuid UploadQueue::request(const QList<int>& acuIds, db::UploadLogMethod method, int operatorId,
                           const Accepted& accepted, ResultCallback immediate)
{
    if (acuIds.isEmpty())
        throw APIException(APIException::ResourceNotAvailable, NothingToUpload);
    // Diffs against the store, so it is done before _mutex is taken. Unknown controllers are
    // refused here with InvalidData, before anything is logged or queued.
    const auto items = _pending->pendingItems(acuIds);
    QList<int> chosen;
    bool queuedAlready = false;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        // An id given twice is taken once, and a controller for which nothing waits is passed over
        // without an error.
        for (const int id : acuIds) {
            if (chosen.contains(id) || items.value(id).isEmpty())
                continue;
            // One waiting in the queue already takes the newest changes when it starts.
            const int waiting = _waiting.value(id).size() - (_running.contains(id) ? 1 : 0);
            // The running upload is still in _waiting and is not counted, as it took its changes
            // at its start. With entries [A] and A running the count is 1 - 1 = 0, so a new
            // request goes behind A; with [A, B] it is 1 and B will carry the new changes.
            if (waiting == 0)
                chosen << id;
            else
                queuedAlready = true;
        }
    }
    // Without a callback this case falls through to the exception below, which uploadWaiting()
    // catches to look for the queued upload again.
    if (chosen.isEmpty() && queuedAlready && immediate) {
        immediate->call(common::UploadRequestResult::Queued);
        return {};
    }
    if (chosen.isEmpty())
        throw APIException(APIException::ResourceNotAvailable, NothingToUpload);
    std::sort(chosen.begin(), chosen.end());
    // The log is stored before the request enters the maps: if this throws, the queue is
    // unchanged.
    const int logId = createLog(method, operatorId);
    const QUuid id = QUuid::createUuid();
    // The caller learns the id before the request can start, and so before any ending is reported
    // for it.
    if (accepted)
        accepted(id);
    for (const int acu : chosen)
        setStatus(acu, status(QueuedText));
    emit _meta->uploadQueued(method, chosen);
    bool behind = false;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        Request& request = _requests[id];
        request.method = method;
        request.logId = logId;
        request.open = QSet<int>(chosen.begin(), chosen.end());
        request.immediate = immediate;
        for (const int acu : chosen) {
            // Looked up before the append, which creates the key. True here means that this
            // controller already has an entry, such as a running upload, that has to end first.
            behind = behind || _waiting.contains(acu);
            _waiting[acu] << id;
        }
    }
    // Called outside the lock. A request with nothing ahead of it skips Queued and hears Started
    // from begin().
    if (immediate && behind)
        immediate->call(common::UploadRequestResult::Queued);
    post([this] { startReady(); });
    notifyState();
    return id;
}

// Makes sure an upload for the controller is in the queue and passes its id to accepted: the
// newest entry if there is one, otherwise a new request. Returns false, without calling accepted,
// when nothing waits. Must be called from another thread than the queue's.
bool UploadQueue::uploadWaiting(int acuId, db::UploadLogMethod method, int operatorId, const Accepted& accepted)
{
    Q_ASSERT(QThread::currentThread() != &_thread);
    const auto lastWaiting = [this, acuId]() -> std::optional<QUuid> {
        const std::lock_guard<std::mutex> lock(_mutex);
        const auto queued = _waiting.constFind(acuId);
        return queued == _waiting.constEnd() || queued->isEmpty() ? std::nullopt : std::optional<QUuid>(queued->last());
    };
    std::optional<bool> waits;
    // The task captures locals by reference, which works because runAndWait() blocks until it has
    // run. What it throws is thrown again in the caller.
    runAndWait([&] {
        // Another request cannot end meanwhile: their ends run on this thread too.
        auto queued = lastWaiting();
        if (!queued) {
            try {
                request({acuId}, method, operatorId, accepted);
                waits = true;
                return;
            } catch (const APIException& error) {
                if (error.getCode() != APIException::ResourceNotAvailable)
                    throw;
                queued = lastWaiting(); // one was queued meanwhile, or nothing waits
            }
        }
        if (queued)
            accepted(*queued);
        waits = queued.has_value();
    });
    if (!waits)
        throw APIException(APIException::ResourceNotAvailable, QStringLiteral("The upload queue has stopped."));
    return *waits;
}

// Passes on every current controller; request() drops those for which nothing waits. With no
// controller at all, or nothing waiting, it throws ResourceNotAvailable.
QUuid UploadQueue::requestAll(db::UploadLogMethod method, int operatorId, const Accepted& accepted,
                              ResultCallback immediate)
{
    QList<int> ids;
    for (const auto& acu :
         _store->getMany(EntityType::ACU, common::ConstantPredicate::All, common::EntityQueryMethod::Current))
        ids << acu->getId();
    return request(ids, method, operatorId, accepted, std::move(immediate));
}

// Starts the first entry of each controller that is neither running nor held back, so different
// controllers can upload side by side. Runs on the queue's thread. An expired hold does not block:
// heldBack() clears it and lets its request pass.
void UploadQueue::startReady()
{
    QList<QPair<int, QUuid>> ready;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        for (auto it = _waiting.begin(); it != _waiting.end(); ++it) {
            const auto held = _held.constFind(it.key());
            if (held != _held.cend() && !held->expired)
                continue;
            if (!it->isEmpty() && !_running.contains(it.key()))
                ready << qMakePair(it.key(), it->first());
        }
    }
    // Started outside the lock, since start() takes it itself, and in the order of the controller
    // ids. A start that fails at once does not disturb this list, because conclude() posts the
    // next startReady() instead of calling it.
    std::sort(ready.begin(), ready.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& job : ready)
        start(job.first, job.second);
}

// Runs once per request, when its first controller starts, not once per controller.
void UploadQueue::begin(Request& request)
{
    setLogStatus(request.logId, db::UploadLogStatus::InProgress);
    emit _meta->uploadStarted(request.method, request.logId);
    if (request.immediate)
        request.immediate->call(common::UploadRequestResult::Started);
}

// Takes the pending changes, reads the configuration, opens the upload transaction and hands all
// to the device. Each failure on the way goes through end(), so the entry leaves the queue and the
// next one can start.
void UploadQueue::start(int acuId, const QUuid& requestId)
{
    // A request held back stays in _waiting; a later startReady() tries it again.
    if (heldBack(acuId, requestId))
        return;
    Request first;
    int logId = 0;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        Request& request = _requests[requestId];
        logId = request.logId;
        // The copy is filled for the first controller only, so first.started tells below whether
        // to call begin(). For a request over 3 and 7, starting 3 sets the flag and copies;
        // starting 7 leaves first empty and begin() is not repeated.
        if (!request.started) {
            request.started = true;
            first = request;
        }
    }
    Running running;
    running.request = requestId;
    ControllerConfiguration configuration;
    QString failure;
    Outcome outcome = Outcome::Refused; // unless the controller is gone
    try {
        // Inside the try block because it writes the log: an error there ends this upload like any
        // other failed preparation.
        if (first.started)
            begin(first);
        const auto acu = std::static_pointer_cast<db::ACU>(
            _store->getById(EntityType::ACU, acuId, common::EntityQueryMethod::Current));
        if (!acu) {
            outcome = Outcome::Failed;
            throw std::runtime_error(RemovedText);
        }
        running.serial = acu->getSerial();
        // Taken before the configuration is read. A change saved between the two is then sent but
        // still counts as pending, which costs a second upload. In the opposite order it would be
        // marked as received without having been sent.
        running.taken = _pending->take({acuId});
        configuration = ControllerConfigurationReader(_store).read(acuId);
        // Needs running.taken, from which it writes the change logs.
        running.transactionId = createTransaction(logId, acuId, running);
    } catch (const APIException& error) {
        // take() refuses a controller that was removed after the check above with InvalidData, so
        // this is reported as a removal and not as a refusal.
        const bool removed = error.getCode() == APIException::InvalidData;
        outcome = removed ? Outcome::Failed : outcome;
        failure = removed ? QString::fromLatin1(RemovedText) : error.getInfo();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    {
        // Inserted even after a failure, since end() finds the request and the transaction id
        // there.
        const std::lock_guard<std::mutex> lock(_mutex);
        _running.insert(acuId, running);
    }
    if (!failure.isEmpty()) {
        end(acuId, outcome, failure);
        return;
    }
    const auto started = status(StartedText);
    setStatus(acuId, started);
    emit _meta->uploadProgress(acuId, running.transactionId, started);
    // Device steps are passed to the queue's thread, where they cannot interleave with a cancel or
    // another ending. The weak pointer lets the handler outlive the queue: without a mailbox the
    // step is dropped.
    const auto handler = [box = std::weak_ptr<ThreadMailbox>(_mailbox), this, acuId,
                          transactionId = running.transactionId](const DeviceGateway::OperationProgress& progress) {
        if (const auto mailbox = box.lock())
            mailbox->post([this, acuId, transactionId, progress] { step(acuId, transactionId, progress); });
    };
    // An exception ends the upload at once. A step that still arrives afterwards finds no running
    // entry with its transaction id and is ignored by step().
    try {
        _devices->uploadConfiguration(running.serial, configuration, handler);
    } catch (const DeviceGateway::Unreachable&) {
        end(acuId, Outcome::Unanswered, QString::fromLatin1(UnreachableText));
    } catch (const std::exception& error) {
        end(acuId, Outcome::Failed, QString::fromUtf8(error.what()));
    }
}

// Tells whether the request has to wait for a reset or an initialisation of its controller, and if
// so records a hold with a time limit. The hold ends early through initializationEnded() or
// releaseResetHold().
bool UploadQueue::heldBack(int acuId, const QUuid& requestId)
{
    bool resetting = false;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        const auto held = _held.find(acuId);
        // Checked before the reset and initialisation state, so a request that has waited its time
        // passes even if either still goes on. Erasing the hold makes this pass valid once.
        if (held != _held.end() && held->request == requestId && held->expired) {
            _held.erase(held);
            return false; // waited its time: the controller answers for itself
        }
        resetting = _resetting.contains(acuId);
    }
    try {
        if (!resetting && !initializing(acuId))
            return false;
    } catch (const std::exception&) {
        return false; // start() meets it again and tells why
    }
    quint64 id = 0;
    qint64 waitMs = 0;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        // The new number ties the timer to this hold. If hold 4 was lifted and hold 5 set since,
        // the timer of 4 finds 5 in expire() and does nothing.
        id = ++_holds;
        waitMs = _initializationWaitMs;
        _held.insert(acuId, {requestId, id, false});
    }
    _clock->schedule(waitMs, [box = std::weak_ptr<ThreadMailbox>(_mailbox), this, acuId, id] {
        if (const auto mailbox = box.lock())
            mailbox->post([this, acuId, id] { expire(acuId, id); });
    });
    return true;
}

// A removed controller counts as not initialising, so that start() goes on and reports the
// removal.
bool UploadQueue::initializing(int acuId) const
{
    const auto acu =
        std::static_pointer_cast<db::ACU>(_store->getById(EntityType::ACU, acuId, common::EntityQueryMethod::Current));
    if (!acu)
        return false;
    const auto progress = _devices->operationProgress(acu->getSerial(), DeviceGateway::Operation::Initialization);
    return progress && progress->state == DeviceGateway::OperationState::Running;
}

// Lifts the hold before its time limit. startReady() then asks heldBack() anew, so a reset that
// still runs puts the request on hold again.
void UploadQueue::initializationEnded(int acuId)
{
    post([this, acuId] {
        {
            const std::lock_guard<std::mutex> lock(_mutex);
            if (_held.remove(acuId) == 0)
                return;
        }
        startReady();
    });
}

// Keeps new uploads of the controller from starting until the last copy of the returned handle is
// gone. An upload that already runs is not stopped. The handle holds a null pointer and so tests
// as false, yet its deleter still runs.
std::shared_ptr<void> UploadQueue::holdForReset(int acuId)
{
    Q_ASSERT(QThread::currentThread() != &_thread);
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        // Counted, because resets of one controller may overlap: with two handles the count goes
        // 2, 1, 0 and uploads are released at 0.
        ++_resetting[acuId];
    }
    // The empty task is a barrier: a start that had passed the check before the count was raised
    // has returned by now, and later ones see the count. On the queue's own thread it would run
    // inline and wait for nothing, hence the assertion.
    runAndWait([] {});
    return std::shared_ptr<void>(nullptr, [box = std::weak_ptr<ThreadMailbox>(_mailbox), this, acuId](void*) {
        if (const auto mailbox = box.lock())
            mailbox->post([this, acuId] { releaseResetHold(acuId); });
    });
}

// What the reset held starts, or waits on for the initialisation it started.
void UploadQueue::releaseResetHold(int acuId)
{
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        const auto resets = _resetting.find(acuId);
        if (resets != _resetting.end() && --*resets == 0)
            _resetting.erase(resets);
        if (_resetting.contains(acuId))
            return;
        // Dropped so that startReady() decides afresh: if an initialisation runs by now,
        // heldBack() sets a new hold with its full waiting time.
        _held.remove(acuId);
    }
    startReady();
}

// Marks the hold instead of removing it, so that heldBack() can tell a request that has waited
// from one it sees for the first time.
void UploadQueue::expire(int acuId, quint64 holdId)
{
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        const auto held = _held.find(acuId);
        if (held == _held.end() || held->id != holdId)
            return;
        held->expired = true;
    }
    post([this] { startReady(); });
}

// Applies to holds set from now on; timers already scheduled keep their time. Negative values
// count as 0.
void UploadQueue::setInitializationWait(qint64 ms)
{
    const std::lock_guard<std::mutex> lock(_mutex);
    _initializationWaitMs = std::max<qint64>(0, ms);
}

// Handles one progress report of the device on the queue's thread.
void UploadQueue::step(int acuId, int transactionId, const DeviceGateway::OperationProgress& progress)
{
    bool canceled = false;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        const auto running = _running.constFind(acuId);
        // Drops reports of an upload that has ended, even if the controller runs another one: a
        // late step of transaction 41 does not match the running 42.
        if (running == _running.constEnd() || running->transactionId != transactionId)
            return;
        canceled = running->cancelRequested;
    }
    switch (progress.state) {
    case DeviceGateway::OperationState::Running: {
        const auto uploading = status(UploadingText);
        setStatus(acuId, uploading);
        emit _meta->uploadProgress(acuId, transactionId, uploading);
        break;
    }
    // Counts as success even if a cancel was requested, so what was sent is marked as received.
    case DeviceGateway::OperationState::Succeeded:
        end(acuId, Outcome::Succeeded, {});
        break;
    case DeviceGateway::OperationState::Failed:
        // The cancel is checked first, since a canceled upload also arrives as Failed and would
        // otherwise be reported as an error of the controller.
        if (canceled)
            end(acuId, Outcome::Canceled, QString::fromLatin1(CanceledText));
        else if (progress.unanswered)
            end(acuId, Outcome::Unanswered, QString::fromLatin1(UnreachableText));
        else
            end(acuId, Outcome::Failed,
                progress.error.isEmpty() ? QStringLiteral("The upload failed.") : progress.error);
        break;
    }
}

// Closes a started upload. What was sent is marked as received first, because an error there
// changes the outcome that the transaction, the status and the listeners get.
void UploadQueue::end(int acuId, Outcome outcome, const QString& reason)
{
    Running running;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        running = _running.take(acuId);
    }
    QString message = outcome == Outcome::Succeeded ? QString::fromLatin1(FinishedText) : reason;
    if (outcome == Outcome::Succeeded) {
        try {
            _pending->markReceived(running.taken.states);
        } catch (const std::exception& error) {
            // What the controller received waits as before: a later upload sends it again.
            const auto* refusal = dynamic_cast<const APIException*>(&error);
            const bool removed = refusal && refusal->getCode() == APIException::InvalidData;
            outcome = removed ? Outcome::Failed : Outcome::Refused;
            message = removed ? QString::fromLatin1(RemovedText) : QString::fromUtf8(error.what());
            qCWarning(lcVexaBackend).noquote() << "A received upload could not be recorded:" << error.what();
        }
    }
    // A start that failed before its transaction was stored has none to close. An error here is
    // logged and not passed on: without conclude() the entry would stay in _waiting and be started
    // again.
    if (running.transactionId) {
        try {
            closeTransaction(running, outcome, message);
        } catch (const std::exception& error) {
            qCWarning(lcVexaBackend).noquote() << "An upload transaction could not be closed:" << error.what();
        }
    }
    conclude(acuId, running.request, running.transactionId, outcome, message);
}

// Takes one controller out of a request, whether its upload ran or was dropped while waiting
// (transaction id 0). Listeners hear of the controller before finish() reports the whole request.
void UploadQueue::conclude(int acuId, const QUuid& requestId, int transactionId, Outcome outcome,
                           const QString& message)
{
    const bool succeeded = outcome == Outcome::Succeeded;
    setStatus(acuId, {message, true, !succeeded, {}});
    bool done = false;
    ControllerEnded told;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        auto waiting = _waiting.find(acuId);
        if (waiting != _waiting.end()) {
            waiting->removeOne(requestId);
            // An empty list must not stay behind: uploading() reports every key, and request()
            // takes a key as an upload ahead.
            if (waiting->isEmpty())
                _waiting.erase(waiting);
        }
        const auto held = _held.constFind(acuId);
        // A hold set for another request of this controller is left in place.
        if (held != _held.cend() && held->request == requestId)
            _held.erase(held);
        Request& request = _requests[requestId];
        request.open.remove(acuId);
        // The flags add up over the controllers. If 3 succeeds and 7 is canceled, the request ends
        // as Canceled; if a third one fails, finish() lets the failure win.
        request.failed = request.failed || outcome == Outcome::Failed || outcome == Outcome::Refused
            || outcome == Outcome::Unanswered;
        request.canceled = request.canceled || outcome == Outcome::Canceled;
        done = request.open.isEmpty();
        told = _controllerEnded;
    }
    if (succeeded)
        emit _meta->uploadSuccess(acuId, transactionId, {});
    else
        emit _meta->uploadFailure(acuId, transactionId, message, {});
    // Called without the lock. A canceled upload is told as Failed, with the cancel text as its
    // message.
    if (told)
        told(acuId, requestId,
             succeeded                            ? Ending::Received
                 : outcome == Outcome::Refused    ? Ending::Refused
                 : outcome == Outcome::Unanswered ? Ending::Unanswered
                                                  : Ending::Failed,
             message);
    if (done)
        finish(requestId);
    // Posted and not called, because this may run inside the loop of startReady().
    post([this] { startReady(); });
    notifyState();
}

// Removes the request and reports its final result; called when no controller is open any more. A
// request canceled before any start gets here without having been through begin().
void UploadQueue::finish(const QUuid& requestId)
{
    Request request;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        request = _requests.take(requestId);
    }
    const bool failure = request.failed || request.canceled;
    const auto status = request.failed ? db::UploadLogStatus::Failed
        : request.canceled             ? db::UploadLogStatus::Canceled
                                       : db::UploadLogStatus::Successful;
    // A log that cannot be written does not keep the listeners and the waiting callback from
    // hearing the end.
    try {
        setLogStatus(request.logId, status);
    } catch (const std::exception& error) {
        qCWarning(lcVexaBackend).noquote() << "An upload log could not be closed:" << error.what();
    }
    emit _meta->uploadFinished(request.method, request.logId, failure);
    if (request.immediate)
        request.immediate->call(failure ? common::UploadRequestResult::Failed : common::UploadRequestResult::Finished);
}

// One unknown id refuses the whole call before anything is canceled. An empty list cancels every
// controller's uploads.
void UploadQueue::cancel(const QList<int>& acuIds)
{
    requireCurrent(acuIds);
    cancelAndWait(acuIds, std::nullopt);
}

// Looks through all controllers for the request. An id that is not in the queue cancels nothing
// and raises no error.
void UploadQueue::cancelRequest(const QUuid& requestId)
{
    cancelAndWait({}, requestId);
}

// Returns once the queue has dropped what waits and stopped what runs: an
// upload the caller was told is cancelled cannot finish after all.
void UploadQueue::cancelAndWait(const QList<int>& acuIds, const std::optional<QUuid>& only)
{
    runAndWait([this, acuIds, only] { cancelOnQueue(acuIds, only); });
}

void UploadQueue::runAndWait(std::function<void()> fn)
{
    // On the queue's thread the task is run directly, as waiting there for a posted task would
    // block the thread that has to run it.
    if (QThread::currentThread() == &_thread) {
        fn();
        return;
    }
    const auto done = std::make_shared<std::promise<void>>();
    auto ended = done->get_future();
    // The promise carries the end of the task or its exception to the waiting thread, which throws
    // it again.
    const bool posted = _mailbox->post([fn = std::move(fn), done] {
        try {
            fn();
            done->set_value();
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    });
    // Closed, or closed before it ran (a broken promise): nothing runs any more.
    if (!posted)
        return;
    try {
        ended.get();
    } catch (const std::future_error&) {
    }
}

void UploadQueue::cancelOnQueue(const QList<int>& acuIds, const std::optional<QUuid>& only)
{
    QStringList running;
    QList<QPair<int, QUuid>> dropped;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        const QList<int> targets = acuIds.isEmpty() ? _waiting.keys() : acuIds;
        for (const int acu : targets) {
            for (const QUuid& id : _waiting.value(acu)) {
                if (only && id != *only)
                    continue;
                // A running upload is only flagged here and ends when the device reports it;
                // entries that have not started can be dropped at once. For [A, B] with A running,
                // A is flagged and B dropped.
                const auto current = _running.find(acu);
                if (current != _running.end() && current->request == id) {
                    current->cancelRequested = true;
                    running << current->serial;
                } else {
                    dropped << qMakePair(acu, id);
                }
            }
        }
    }
    // The controller's last step (Failed) ends its upload as canceled.
    for (const QString& serial : running)
        _devices->cancelConfigurationUpload(serial);
    // Done after the lock is released, since conclude() takes it. If a request also has a running
    // controller, it stays open until that one ends.
    for (const auto& job : dropped)
        conclude(job.first, job.second, 0, Outcome::Canceled, QString::fromLatin1(CanceledText));
}

// Includes controllers whose upload is still queued or held back, not just the running ones.
QSet<int> UploadQueue::uploading() const
{
    const std::lock_guard<std::mutex> lock(_mutex);
    QSet<int> ids;
    for (auto it = _waiting.begin(); it != _waiting.end(); ++it)
        ids.insert(it.key());
    return ids;
}

// An empty list asks for all. Controllers without a status are left out of the result, and the
// last status of an ended upload stays until the next one replaces it.
QMap<int, common::ACUUploadStatus> UploadQueue::statuses(const QList<int>& acuIds) const
{
    const std::lock_guard<std::mutex> lock(_mutex);
    if (acuIds.isEmpty())
        return _statuses;
    QMap<int, common::ACUUploadStatus> out;
    for (const int id : acuIds) {
        const auto found = _statuses.constFind(id);
        if (found != _statuses.constEnd())
            out.insert(id, *found);
    }
    return out;
}

void UploadQueue::setStatus(int acuId, const common::ACUUploadStatus& status)
{
    const std::lock_guard<std::mutex> lock(_mutex);
    _statuses.insert(acuId, status);
}

// -- the schedule --

std::optional<UploadSchedule::Planned> UploadQueue::schedule() const
{
    return _schedule.read();
}

// No value clears the schedule. The time is compared with the queue's clock, which also runs the
// timer. The plan is written before arm() is posted, because arm() reads it back from the
// schedule.
void UploadQueue::setSchedule(const std::optional<UploadSchedule::Planned>& planned)
{
    if (planned && (!planned->when.isValid() || planned->when < _clock->now()))
        throw APIException(APIException::InvalidData, QStringLiteral("An upload cannot be scheduled in the past."));
    _schedule.write(planned);
    post([this] { arm(); });
    notifyState();
}

// Sets the timer for the stored plan. The generation is raised even when no plan is left, which
// makes earlier timers void: after a change from 1 to 2, the timer of 1 returns at once in
// runSchedule().
void UploadQueue::arm()
{
    const auto planned = _schedule.read();
    quint64 generation = 0;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        generation = ++_scheduleGeneration;
    }
    if (!planned)
        return;
    // A plan whose time has passed gets a delay of 0 and runs right away.
    const qint64 delay = std::max<qint64>(0, _clock->now().msecsTo(planned->when));
    _clock->schedule(delay, [box = std::weak_ptr<ThreadMailbox>(_mailbox), this, generation] {
        if (const auto mailbox = box.lock())
            mailbox->post([this, generation] { runSchedule(generation); });
    });
}

// Reads the plan again when the timer fires, because it may have been cleared or moved in the
// database since it was armed.
void UploadQueue::runSchedule(quint64 generation)
{
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        if (generation != _scheduleGeneration)
            return;
    }
    const auto planned = _schedule.read();
    if (!planned)
        return;
    if (planned->when > _clock->now()) {
        arm(); // moved later by another workstation
        return;
    }
    // Claimed before the request is made, so that a failed claim queues nothing here.
    if (!_schedule.claim(*planned))
        return;
    try {
        requestAll(db::UploadLogMethod::Scheduled, planned->operatorId);
    } catch (const APIException& error) {
        // Nothing waiting is a normal result for a scheduled upload and is not logged.
        if (error.getCode() != APIException::ResourceNotAvailable)
            qCWarning(lcVexaBackend).noquote() << "The scheduled upload did not start:" << error.getInfo();
    }
    notifyState();
}

// -- the log --

int UploadQueue::createLog(db::UploadLogMethod method, int operatorId) const
{
    // Stores the log as Planned; begin() and finish() move it on. Returns the stored id, which may
    // differ from the one the new entity had.
    auto log = std::static_pointer_cast<db::UploadLog>(_store->create(EntityType::UploadLog));
    log->setMethod(method);
    log->setStatus(db::UploadLogStatus::Planned);
    QList<common::RelationWithKeys> links;
    // An operator id of 0 or less stores the log without a link to an administrator.
    if (operatorId > 0)
        links << common::RelationWithKeys(std::make_shared<db::UploadLogAdministratorRelation>(), log->getId(),
                                          operatorId);
    return created(*_store, {log}, links).value(log->getId(), log->getId());
}

int UploadQueue::createTransaction(int logId, int acuId, Running& running) const
{
    // Ties both writes together, so that an upload is not recorded without its change logs. The
    // upload goes first, because the change logs carry its stored id as a plain value.
    Transaction transaction(_store->transactions());
    auto upload = std::static_pointer_cast<db::UploadTransaction>(_store->create(EntityType::UploadTransaction));
    upload->setStarted(_clock->now());
    upload->setMessage(QString::fromLatin1(StartedText));
    const int newId = upload->getId();
    const int id =
        created(*_store, {upload},
                {common::RelationWithKeys(std::make_shared<db::UploadLogTransactionsRelation>(), logId, newId),
                 common::RelationWithKeys(std::make_shared<db::UploadTransactionACURelation>(), newId, acuId)})
            .value(newId, newId);
    QList<std::shared_ptr<db::Entity>> changes;
    for (const auto& change : running.taken.changes.value(acuId)) {
        auto log = std::static_pointer_cast<db::UploadTransactionChangeLog>(
            _store->create(EntityType::UploadTransactionChangeLog));
        // Stays InProgress until closeTransaction() gives all change logs of the upload the same
        // final status.
        log->setStatus(ChangeStatus::InProgress);
        log->setUploadTransactionId(id);
        log->setChangeType(change.type);
        log->setRelatedEntityType(change.item.type);
        log->setRelatedEntityId(change.item.id);
        log->setChangedParameter(change.parameter);
        changes << log;
    }
    if (!changes.isEmpty())
        created(*_store, changes);
    transaction.commit();
    return id;
}

// Sets the end time and message of the upload and the status of its change logs together. Refused
// and unanswered uploads are recorded as Failed, as the change logs get just three final states
// here.
void UploadQueue::closeTransaction(const Running& running, Outcome outcome, const QString& message) const
{
    const ChangeStatus status = outcome == Outcome::Succeeded ? ChangeStatus::Successful
        : outcome == Outcome::Canceled                        ? ChangeStatus::Canceled
                                                              : ChangeStatus::Failed;
    Transaction transaction(_store->transactions());
    const auto uploads = StoreEntityService::cloned(
        _store->getMany(EntityType::UploadTransaction,
                        common::Predicate(common::Predicate::Equal, db::Entity::Id, running.transactionId),
                        common::EntityQueryMethod::Current));
    for (const auto& entity : uploads) {
        const auto upload = std::static_pointer_cast<db::UploadTransaction>(entity);
        upload->setFinished(_clock->now());
        upload->setMessage(message);
    }
    auto changes = StoreEntityService::cloned(
        _store->getMany(EntityType::UploadTransactionChangeLog,
                        common::Predicate(common::Predicate::Equal, db::UploadTransactionChangeLog::UploadTransactionId,
                                          running.transactionId),
                        common::EntityQueryMethod::Current));
    for (const auto& entity : changes)
        std::static_pointer_cast<db::UploadTransactionChangeLog>(entity)->setStatus(status);
    updated(*_store, uploads);
    updated(*_store, changes);
    transaction.commit();
}

// If no current log has this id, the list is empty and updated() writes nothing.
void UploadQueue::setLogStatus(int logId, db::UploadLogStatus status) const
{
    const auto logs = StoreEntityService::cloned(
        _store->getMany(EntityType::UploadLog, common::Predicate(common::Predicate::Equal, db::Entity::Id, logId),
                        common::EntityQueryMethod::Current));
    for (const auto& entity : logs)
        std::static_pointer_cast<db::UploadLog>(entity)->setStatus(status);
    updated(*_store, logs);
}

} // namespace sarvik::backend
