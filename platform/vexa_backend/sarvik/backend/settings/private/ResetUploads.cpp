/*
 * Carries the upload that a reset controller still needs from the reset's commit to its end,
 * through store refusals, silent controllers and other programs on the same database. Each reset
 * has its own token, and a step names its work by controller and token, so a step queued for a
 * replaced reset finds nothing to do. A due goes from due or takeOn to attempt, then through
 * uploadEnded to complete, fail or another wait, while tend and judge compare it with the marks in
 * the store. _mutex guards the dues and the planning state and is let go before the store, the
 * writer or a hook is called. The hooks must be set before resume opens the work; release closes
 * it.
 */
#include "sarvik/backend/settings/private/ResetUploads.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/devices/DeviceWriter.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/APIException.h"
#include "sarvik/db/EntityType.h"

#include <QDebug>

#include <algorithm>
#include <utility>

namespace sarvik::backend {

using common::APIException;

namespace {

// An exception of another type is no match, so the callers treat it as a passing refusal of the
// store and try the step again.
bool refusedAs(const std::exception& error, const APIException::Code& code)
{
    const auto* refusal = dynamic_cast<const APIException*>(&error);
    return refusal && refusal->getCode() == code;
}

} // namespace

// The feed is subscribed here and not in the constructor, as a weak_ptr to the object exists only
// once a shared_ptr owns it. The callback holds it weakly, so the hub does not keep it alive.
std::shared_ptr<ResetUploads> ResetUploads::create(std::shared_ptr<StoreEntityService> store,
                                                   std::shared_ptr<DeviceWriter> writer)
{
    const std::shared_ptr<ResetUploads> made(new ResetUploads(std::move(store), std::move(writer)));
    // A reset stores its controller not initialised, and the end of its upload initialised, with the mark's
    // change: a look then finds what another workstation left due or made.
    if (EntitySignalHub* hub = made->_store->hub())
        hub->subscribeTypes(
            made->_feedToken, {db::EntityType::ACU}, EntitySignalHub::Updated,
            [weak = std::weak_ptr<ResetUploads>(made)](int, db::EntityType, const QList<std::shared_ptr<db::Entity>>&) {
                // A burst of updates folds into one look, as plan drops a request when one at
                // least as soon is pending, or when no database is open.
                if (const auto self = weak.lock())
                    self->plan(0);
            });
    return made;
}

ResetUploads::~ResetUploads()
{
    if (EntitySignalHub* hub = _store->hub())
        hub->unsubscribe(_feedToken);
}

// The holder token is new for each object, so a program started again does not know its former
// marks as its own: it takes them on once they are let go or their holds lapse. _marks copies
// _store, which must therefore stay declared before it.
ResetUploads::ResetUploads(std::shared_ptr<StoreEntityService> store, std::shared_ptr<DeviceWriter> writer)
    : _store(std::move(store)), _writer(std::move(writer)), _marks(_store),
      _holder(QStringLiteral("program:") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

// The steps read _hooks without the mutex, so they are to be set before any work is due or
// resumed.
void ResetUploads::setHooks(Hooks hooks)
{
    _hooks = std::move(hooks);
}

// The mark is written in the caller's transaction, but the due enters _due only after the commit:
// a rollback leaves neither.
void ResetUploads::due(int acuId, const QString& serial, int operatorId)
{
    const QString reset = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Shared by every outcome (failed write, rollback, commit). The lock ends before then runs,
    // since then takes the same non-recursive mutex.
    const auto marked = [weak = weak_from_this(), reset](const std::function<void(ResetUploads&)>& then) {
        if (const auto self = weak.lock()) {
            {
                const std::lock_guard<std::mutex> lock(self->_mutex);
                self->_marking.remove(reset);
            }
            if (then)
                then(*self);
        }
    };
    {
        // A look meanwhile leaves its mark to this reset.
        const std::lock_guard<std::mutex> lock(_mutex);
        // Entered before the mark is written: once the commit shows the mark to other threads,
        // judge would otherwise see one without a due and take it on as left over.
        _marking.insert(reset);
    }
    try {
        _marks.mark({acuId, operatorId, reset, serial, {}, 0}, _holder);
    } catch (...) {
        marked({});
        throw;
    }
    _store->transactions().afterRollback([marked] { marked({}); });
    _store->transactions().afterCommit([marked, acuId, serial, operatorId, reset] {
        marked([&](ResetUploads& self) {
            {
                const std::lock_guard<std::mutex> lock(self._mutex);
                // Replaces an earlier due of the controller, request and waits included; what is
                // still queued for the earlier token then no longer matches.
                self._due.insert(acuId, Due{operatorId, reset, serial, {}, false, self._opened, false});
            }
            self.plan(ResetUploadMarks::HoldMs / 4); // renewed while it is due
        });
    });
}

std::optional<QString> ResetUploads::dueReset(int acuId) const
{
    const std::lock_guard<std::mutex> lock(_mutex);
    const auto due = _due.constFind(acuId);
    return due == _due.constEnd() ? std::nullopt : std::optional<QString>(due->reset);
}

// The check a step makes before it acts. It gives a copy, so that the step can call the store
// without the lock, and nothing while the database is closed, which stops steps queued before
// release.
std::optional<ResetUploads::Due> ResetUploads::current(int acuId, const QString& reset) const
{
    const std::lock_guard<std::mutex> lock(_mutex);
    const auto due = _due.constFind(acuId);
    return !_open || due == _due.constEnd() || due->reset != reset ? std::nullopt : std::optional<Due>(*due);
}

// Finding and erasing under one lock lets a single caller end the reset, so the ended hook is told
// once even when two paths reach the end.
std::optional<ResetUploads::Due> ResetUploads::take(int acuId, const QString& reset)
{
    const std::lock_guard<std::mutex> lock(_mutex);
    const auto due = _due.find(acuId);
    if (due == _due.end() || due->reset != reset)
        return std::nullopt;
    const Due taken = *due;
    _due.erase(due);
    return taken;
}

// True says that the reset was still the one due, not that the upload was made: attempt may have
// put it off. For a failed initialisation the ended hook is not called here; the caller has the
// outcome already.
bool ResetUploads::initialised(int acuId, const QString& reset, bool succeeded)
{
    if (succeeded) {
        if (!current(acuId, reset))
            return false;
        attempt(acuId, reset);
        return true;
    }
    if (!take(acuId, reset))
        return false;
    // Not initialised, it must be reset again: the mark goes with this reset.
    dropMark(acuId, reset);
    return true;
}

// The first question to the controller comes after RetryMs, not at once, as it has just failed to
// answer.
bool ResetUploads::unanswered(int acuId, const QString& reset)
{
    if (!current(acuId, reset))
        return false;
    waitForController(acuId, reset, &ResetUploads::reinitialise);
    return true;
}

void ResetUploads::resume()
{
    quint64 opened = 0;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        // The number tells openings apart. A first resume gives 1, release 2 and the next resume
        // 3, so a look posted for 1 stops in tend, and a due still carrying 1 is checked against
        // the marks before it is kept.
        opened = ++_opened;
        _open = true;
        _plannedAt.reset(); // what was planned for the database that closed is dropped
    }
    onTheWriter([opened](ResetUploads& self) { self.tend(opened); }, false);
}

void ResetUploads::release()
{
    {
        // Closed before the marks are let go, so that current already turns the steps away when
        // another program may take them. The dues stay in _due: the next opening may be of the
        // same database, and judge then decides which to keep.
        const std::lock_guard<std::mutex> lock(_mutex);
        ++_opened;
        _open = false;
        _plannedAt.reset();
    }
    onTheWriter(
        [](ResetUploads& self) {
            // Not tried again: an unreleased mark becomes free by itself once its hold lapses, so
            // a failure only delays the next program.
            try {
                self._marks.release(self._holder);
            } catch (const std::exception& error) {
                qCDebug(lcVexaBackend).noquote()
                    << "The reset controllers' marks are let go as their holds lapse:" << error.what();
            }
        },
        false);
}

// One look: copy the dues, renew the holds, read the marks, let judge sort them under the lock,
// then act on what it found without the lock. A look of an earlier opening does nothing.
void ResetUploads::tend(quint64 opened)
{
    QHash<int, Due> seen;
    bool install = false;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        if (opened != _opened || !_open)
            return;
        seen = _due; // before the marks are read: a due seen has its mark committed
        // _installed is set by judge, after the store has answered, so a failed look makes the
        // table again on its next try.
        install = _installed != opened;
    }
    QHash<int, Mark> marks;
    qint64 now = 0;
    try {
        if (install)
            _marks.install();
        // Renewed before the marks are read, so that this program's holds are seen with their new
        // time. When all dues are followed, or there are none, nothing is written.
        if (std::any_of(seen.cbegin(), seen.cend(), [](const Due& due) { return !due.followed; }))
            _marks.renew(_holder);
        for (const auto& mark : _marks.all())
            marks.insert(mark.acuId, mark);
        // The store's clock and not this machine's: heldUntil was set by it, and workstations
        // whose clocks differ must agree on when a hold lapses.
        now = _marks.now();
    } catch (const std::exception& error) {
        // Warned of once per outage: the flag stays set until a look reads the marks again.
        if (!_unread.exchange(true))
            qCWarning(lcVexaBackend).noquote()
                << "The reset controllers' due uploads could not be read:" << error.what()
                << "- they are read again once the store answers.";
        plan(DeviceWriter::RetryMs);
        return;
    }
    _unread = false;
    const Found found = judge(opened, seen, marks, now);
    for (const auto& mark : found.free)
        takeOn(mark, opened);
    for (const auto& [acuId, reset] : found.attempted)
        attempt(acuId, reset);
    for (const auto& [acuId, reset] : found.gone)
        endFollowed(acuId, reset);
    // Without dues and foreign holds no look is planned; the next one comes from a stored
    // controller change, a new reset or an opening.
    if (const auto next = nextLookMs(found.lapseMs))
        plan(*next);
}

// The dues seen are this program's unless another program holds their marks;
// one made due before the opening stays only with the same mark there (a
// reset since the opening is not read yet, perhaps). A mark without a due is
// taken on once no one holds it, this program's own from before included.
ResetUploads::Found ResetUploads::judge(quint64 opened, const QHash<int, Due>& seen, const QHash<int, Mark>& marks,
                                        qint64 now)
{
    // Left empty when the database was closed or changed while the marks were read, as they then
    // say nothing about the current one.
    Found found;
    const std::lock_guard<std::mutex> lock(_mutex);
    if (opened != _opened || !_open)
        return found;
    _installed = opened;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
        // The copy in seen can be out of date: a step may have ended the due, or a new reset
        // replaced it, during the reads. The live entry is the one judged and changed.
        const auto due = _due.find(it.key());
        if (due == _due.end() || due->reset != it->reset)
            continue; // ended or replaced meanwhile
        const auto mark = marks.constFind(it.key());
        // For example, a due made in opening 1 and looked at in opening 3 is kept if the mark
        // there has its token; with no mark, or another token, it is dropped without telling the
        // ended hook.
        if (due->opened != opened && (mark == marks.cend() || mark->reset != due->reset)) {
            _due.erase(due); // forgotten with its database
            continue;
        }
        // True only at the first look after an opening for a due carried over from an earlier one,
        // since the entry now bears the present number.
        const bool before = std::exchange(due->opened, opened) != opened;
        // The due was copied before the marks were read, so its mark had been committed: a missing
        // mark means that the reset has been ended, and endFollowed asks the store how.
        if (mark == marks.cend()) {
            found.gone << qMakePair(it.key(), due->reset);
            continue;
        }
        // Clearing the request keeps the end of the earlier reset's upload from being taken for
        // the later one's. If the later mark is free, the lines below turn the followed due into
        // this program's own.
        if (mark->reset != due->reset) {
            // A later reset on another workstation took its place: the reset ends with that one.
            due->reset = mark->reset;
            due->operatorId = mark->operatorId;
            due->request = QUuid();
            due->followed = true;
        }
        if (mark->holder == _holder || ResetUploadMarks::free(*mark, now)) {
            // Asked for when it was followed until now, or was carried over with no upload under
            // way. Any other due of this program already has its step or its request running, and
            // asking again would double it.
            if (std::exchange(due->followed, false) || (before && due->request.isNull()))
                found.attempted << qMakePair(it.key(), due->reset);
        } else {
            due->followed = true; // another program makes it
        }
    }
    for (const Mark& mark : marks) {
        if (_due.contains(mark.acuId) || _marking.contains(mark.reset))
            continue;
        // With now at 2000 and two foreign holds until 5000 and 9000, lapseMs becomes 3000: the
        // next look comes as the first of them lapses.
        if (mark.holder == _holder || ResetUploadMarks::free(mark, now))
            found.free << mark;
        else
            found.lapseMs = std::min(found.lapseMs.value_or(mark.heldUntil - now), mark.heldUntil - now);
    }
    return found;
}

void ResetUploads::takeOn(const Mark& mark, quint64 opened)
{
    try {
        // Several programs may have read the mark as free; hold decides in the store which of them
        // gets it.
        if (!_marks.hold(mark.acuId, mark.reset, _holder)) {
            plan(DeviceWriter::RetryMs); // another program was first: its hold is looked at
            return;
        }
    } catch (const std::exception& error) {
        qCDebug(lcVexaBackend).noquote() << "A reset controller's due upload is taken on later:" << error.what();
        plan(DeviceWriter::RetryMs);
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        // The lock was not held during the store call: the database may have closed, or a new
        // reset of the controller become due, whose entry must not be overwritten.
        if (opened != _opened || _due.contains(mark.acuId))
            return;
        _due.insert(mark.acuId, Due{mark.operatorId, mark.reset, mark.serial, {}, false, opened, false});
    }
    qCInfo(lcVexaBackend).noquote() << "The upload of the reset controller" << mark.serial
                                    << "is due from before: it is made now.";
    attempt(mark.acuId, mark.reset);
}

void ResetUploads::follow(int acuId, const QString& reset)
{
    QString serial;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        const auto due = _due.find(acuId);
        // The exchange comes last, so a replaced reset is not touched, and a due already followed
        // is neither logged nor planned for again.
        if (due == _due.end() || due->reset != reset || std::exchange(due->followed, true))
            return;
        due->request = QUuid();
        serial = due->serial;
    }
    qCInfo(lcVexaBackend).noquote() << "The upload of the reset controller" << serial
                                    << "is another workstation's: the reset ends once the store shows it made.";
    plan(DeviceWriter::RetryMs);
}

// Ended as the store holds the controller: whoever made the upload stored it initialised with the mark's end.
void ResetUploads::endFollowed(int acuId, const QString& reset)
{
    if (!current(acuId, reset))
        return;
    std::optional<QString> failure;
    try {
        // A false answer is an end too: the mark is gone and no upload is left to wait for, so the
        // reset is told failed.
        if (!_hooks.initialised || !_hooks.initialised(acuId))
            failure = QStringLiteral("The controller did not get its configuration back from another "
                                     "workstation's upload.");
    } catch (const std::exception& error) {
        // If the store cannot be read the due stays and this step is repeated; a removed
        // controller ends it through fail.
        met(acuId, reset, error, refusedAs(error, APIException::ResourceNotAvailable), &ResetUploads::endFollowed);
        return;
    }
    const auto done = take(acuId, reset);
    if (!done)
        return;
    qCInfo(lcVexaBackend).noquote() << "The reset controller" << done->serial
                                    << (failure ? "did not get its configuration back from another workstation."
                                                : "holds its configuration again, uploaded by another workstation.");
    if (_hooks.ended)
        _hooks.ended(acuId, failure);
}

void ResetUploads::plan(qint64 ms)
{
    const qint64 at = _writer->now().toMSecsSinceEpoch() + ms;
    quint64 planned = 0;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        // Only the soonest look counts. With one planned at 10000, a request for 12000 is dropped,
        // while one for 8000 gets a new number, and the timer for 10000 finds its own outdated
        // when it fires.
        if (!_open || (_plannedAt && *_plannedAt <= at))
            return;
        _plannedAt = at;
        planned = ++_planned;
    }
    _writer->later(ms, [weak = weak_from_this(), planned] {
        const auto self = weak.lock();
        if (!self)
            return;
        quint64 opened = 0;
        {
            const std::lock_guard<std::mutex> lock(self->_mutex);
            if (planned != self->_planned)
                return; // a sooner look took its place
            // Cleared before the look runs, or the time just reached would make plan drop the look
            // that tend asks for next.
            self->_plannedAt.reset();
            opened = self->_opened;
        }
        self->tend(opened);
    });
}

// Followed resets every RetryMs; this program's holds renewed well before they lapse; another's looked at as it lapses.
std::optional<qint64> ResetUploads::nextLookMs(const std::optional<qint64>& lapseMs) const
{
    // A hold that has lapsed since it was read, say by 200 ms, gives -200, which is raised to 0
    // for a look at once.
    std::optional<qint64> next = lapseMs ? std::optional<qint64>(std::max<qint64>(*lapseMs, 0)) : std::nullopt;
    const std::lock_guard<std::mutex> lock(_mutex);
    for (const Due& due : _due) {
        // A quarter of the hold leaves room for failed renewals: a hold of 60000 ms, say, would be
        // renewed every 15000.
        const qint64 ms = due.followed ? DeviceWriter::RetryMs : ResetUploadMarks::HoldMs / 4;
        next = std::min(next.value_or(ms), ms);
    }
    return next;
}

// The job holds the object weakly, so queued steps neither keep it alive nor run after its end.
void ResetUploads::onTheWriter(std::function<void(ResetUploads&)> step, bool later)
{
    auto job = [weak = weak_from_this(), step = std::move(step)] {
        if (const auto self = weak.lock())
            step(*self);
    };
    if (later)
        _writer->later(DeviceWriter::RetryMs, std::move(job));
    else
        _writer->post(std::move(job));
}

void ResetUploads::attempt(int acuId, const QString& reset)
{
    const auto due = current(acuId, reset);
    if (!due || due->followed || !_hooks.upload)
        return;
    bool waits = false;
    try {
        // Holding the mark just before the upload both renews it and finds out whether another
        // program took it since the last look.
        if (!_marks.hold(acuId, reset, _holder)) {
            follow(acuId, reset);
            return;
        }
        // The request's id arrives through the callback, before the upload's end is told, so that
        // uploadEnded can match the two. The mutex is free here, as accepted takes it.
        waits = _hooks.upload(acuId, due->operatorId, [weak = weak_from_this(), acuId, reset](const QUuid& requestId) {
            if (const auto self = weak.lock())
                self->accepted(acuId, reset, requestId);
        });
    } catch (const std::exception& error) {
        // The queue refuses a removed controller so; ResourceNotAvailable is its stop.
        met(acuId, reset, error, refusedAs(error, APIException::InvalidData), &ResetUploads::attempt);
        return;
    }
    if (!waits)
        complete(acuId, reset); // it holds what the store asks of it already
}

// An id that arrives for a replaced reset is dropped, so the later reset does not wait for an
// upload that is not its own.
void ResetUploads::accepted(int acuId, const QString& reset, const QUuid& requestId)
{
    const std::lock_guard<std::mutex> lock(_mutex);
    const auto due = _due.find(acuId);
    if (due != _due.end() && due->reset == reset)
        due->request = requestId;
}

void ResetUploads::uploadEnded(int acuId, const QUuid& requestId, UploadQueue::Ending ending, const QString& message)
{
    QString reset;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        const auto due = _due.find(acuId);
        // A followed reset ends as the store shows it, whatever this program's upload did.
        if (due == _due.end() || due->followed || due->request.isNull() || due->request != requestId)
            return;
        // Cleared so that the same end told twice counts once, and so that judge sees no upload
        // under way.
        due->request = QUuid();
        reset = due->reset;
    }
    switch (ending) {
    // complete writes to the store, so it is moved from the queue's thread to the writer. The
    // refused case below needs no such move, as refused posts its own retry.
    case UploadQueue::Ending::Received:
        onTheWriter([acuId, reset](ResetUploads& self) { self.complete(acuId, reset); }, false);
        break;
    case UploadQueue::Ending::Refused:
        refused(acuId, reset, message, &ResetUploads::attempt);
        break;
    case UploadQueue::Ending::Unanswered:
        onTheWriter(
            [acuId, reset](ResetUploads& self) { self.waitForController(acuId, reset, &ResetUploads::attempt); },
            false);
        break;
    case UploadQueue::Ending::Failed:
        onTheWriter([acuId, reset, message](ResetUploads& self) { self.fail(acuId, reset, message); }, false);
        break;
    }
}

// Stored as initialised in the transaction that drops its mark, unless a
// later reset replaced the mark meanwhile.
void ResetUploads::complete(int acuId, const QString& reset)
{
    if (!current(acuId, reset))
        return;
    try {
        // Clearing the mark and storing the controller initialised stand or fall together;
        // otherwise a program following the reset could see the mark gone and the controller not
        // initialised, and report a failure.
        Transaction transaction(_store->transactions());
        if (!_marks.clear(acuId, reset, _holder)) {
            follow(acuId, reset); // another program holds it now
            return;
        }
        if (_hooks.received)
            _hooks.received(acuId);
        transaction.commit();
    } catch (const std::exception& error) {
        // The controller's store refuses a removed one so.
        met(acuId, reset, error,
            refusedAs(error, APIException::InvalidData) || refusedAs(error, APIException::ResourceNotAvailable),
            &ResetUploads::complete);
        return;
    }
    // Taken only after the commit: when any write above throws, the due is still there for
    // complete to be tried again, without a second upload.
    const auto done = take(acuId, reset);
    if (!done)
        return;
    if (done->waited)
        qCInfo(lcVexaBackend).noquote() << "The store takes writes again: the reset controller" << done->serial
                                        << "holds its configuration again.";
    if (_hooks.ended)
        _hooks.ended(acuId, std::nullopt);
}

// The due is taken first, so retries still queued stop at current. The mark is dropped last, as
// that may have to wait for the store while the reset's end need not.
void ResetUploads::fail(int acuId, const QString& reset, const QString& why)
{
    const auto done = take(acuId, reset);
    if (!done)
        return;
    qCWarning(lcVexaBackend).noquote() << "The reset controller" << done->serial
                                       << "did not get its configuration back:" << why;
    if (_hooks.ended)
        _hooks.ended(acuId, why);
    dropMark(acuId, reset);
}

// A false from clear needs nothing more: the mark is gone, or belongs to a later reset or another
// holder. The retry does not look at _due, where the reset has already ended.
void ResetUploads::dropMark(int acuId, const QString& reset)
{
    try {
        _marks.clear(acuId, reset, _holder);
    } catch (const std::exception& error) {
        qCDebug(lcVexaBackend).noquote() << "A reset controller's mark is dropped later:" << error.what();
        onTheWriter([acuId, reset](ResetUploads& self) { self.dropMark(acuId, reset); }, true);
    }
}

// firstWait runs with the mutex held: it may change the due it is given, but must not call
// anything that locks again.
std::optional<std::pair<QString, bool>> ResetUploads::startsWaiting(int acuId, const QString& reset,
                                                                    const std::function<bool(Due&)>& firstWait)
{
    const std::lock_guard<std::mutex> lock(_mutex);
    const auto due = _due.find(acuId);
    if (due == _due.end() || due->reset != reset)
        return std::nullopt;
    return std::make_pair(due->serial, firstWait(*due));
}

void ResetUploads::waitForController(int acuId, const QString& reset, Step step)
{
    // The first silence finds awaited null and is warned of; a repeated one only replaces the
    // step. Once the controller has answered, awaited is null again, so a new silence is warned of
    // anew.
    const auto waiting = startsWaiting(acuId, reset, [step](Due& due) { return !std::exchange(due.awaited, step); });
    if (!waiting)
        return;
    const auto& [serial, first] = *waiting;
    if (first)
        qCWarning(lcVexaBackend).noquote()
            << "The reset controller" << serial
            << "does not answer: it has not received its configuration, which waits for it and is uploaded once it "
               "answers; it is asked every"
            << DeviceWriter::RetryMs / 1000 << "seconds.";
    onTheWriter([acuId, reset](ResetUploads& self) { self.onceAnswering(acuId, reset); }, true);
}

void ResetUploads::onceAnswering(int acuId, const QString& reset)
{
    const auto due = current(acuId, reset);
    // Also ends surplus polls: if two are queued, the one that hears the answer clears awaited and
    // the other stops here.
    if (!due || due->followed || !due->awaited)
        return;
    bool answers = false;
    try {
        // Without the hook the controller counts as silent and goes on being asked.
        answers = _hooks.answers && _hooks.answers(acuId);
    } catch (const std::exception& error) {
        met(acuId, reset, error, refusedAs(error, APIException::ResourceNotAvailable), &ResetUploads::onceAnswering);
        return;
    }
    if (!answers) {
        onTheWriter([acuId, reset](ResetUploads& self) { self.onceAnswering(acuId, reset); }, true);
        return;
    }
    Step step = nullptr;
    {
        // Looked up again, as a new reset may have replaced the due while the controller was
        // asked. Taking the step out under the lock lets it run once.
        const std::lock_guard<std::mutex> lock(_mutex);
        const auto found = _due.find(acuId);
        if (found == _due.end() || found->reset != reset)
            return;
        step = std::exchange(found->awaited, nullptr);
    }
    if (!step)
        return;
    qCInfo(lcVexaBackend).noquote() << "The reset controller" << due->serial
                                    << "answers again: its configuration is uploaded now.";
    (this->*step)(acuId, reset);
}

// Its initialisation tells its steps as the first one did, for this reset.
void ResetUploads::reinitialise(int acuId, const QString& reset)
{
    // This only starts the initialisation. The due stays as it is, and the outcome is to come back
    // through initialised or unanswered with this reset's token.
    const auto due = current(acuId, reset);
    if (!due || due->followed || !_hooks.initialise)
        return;
    try {
        _hooks.initialise(acuId);
    } catch (const std::exception& error) {
        met(acuId, reset, error,
            refusedAs(error, APIException::InvalidData) || refusedAs(error, APIException::ResourceNotAvailable),
            &ResetUploads::reinitialise);
    }
}

// The caller says whether the error means a removed controller, because the same code differs by
// step: ResourceNotAvailable ends complete, but in attempt it is the queue's stop and is tried
// again.
void ResetUploads::met(int acuId, const QString& reset, const std::exception& error, bool removed, Step step)
{
    const auto* refusal = dynamic_cast<const APIException*>(&error);
    const QString why = refusal ? refusal->getInfo() : QString::fromUtf8(error.what());
    if (removed)
        fail(acuId, reset, why); // it needs no configuration
    else
        refused(acuId, reset, why, step);
}

void ResetUploads::refused(int acuId, const QString& reset, const QString& why, Step step)
{
    // waited stays set for the rest of the due, so later refusals go to the debug log, and
    // complete can tell that the wait is over.
    const auto waiting = startsWaiting(acuId, reset, [](Due& due) { return !std::exchange(due.waited, true); });
    if (!waiting)
        return;
    const auto& [serial, first] = *waiting;
    if (first)
        qCWarning(lcVexaBackend).noquote()
            << "The upload of the reset controller" << serial << "waits for the store:" << why
            << "- it is tried again every" << DeviceWriter::RetryMs / 1000 << "seconds.";
    else
        qCDebug(lcVexaBackend).noquote() << "The upload of the reset controller" << serial << "still waits:" << why;
    // The retries stop by themselves: after a release, or once the reset is replaced, the step
    // finds no current due and posts nothing more. A due kept over a reopening is asked for again
    // by judge.
    onTheWriter([acuId, reset, step](ResetUploads& self) { (self.*step)(acuId, reset); }, true);
}

} // namespace sarvik::backend
