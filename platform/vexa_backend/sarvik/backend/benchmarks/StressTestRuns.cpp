/*
 * Runs two load tests against the store: one creates guests, with cards if asked, the other sends
 * events in the name of one controller. Guests are persisted step by step, uploaded if asked, and
 * removed if the parameters say so. Events go straight to the sink, or to the device gateway, in
 * which case the run waits until they have been collected; the stored ones are then deleted. Call
 * setEvents before an event run; without setUpload, uploads do nothing. Waits are measured on the
 * SimClock.
 */
#include "sarvik/backend/benchmarks/StressTestRuns.h"

#include "qorb/common/AsyncTask.h"
#include "sarvik/backend/records/BackendWorkScope.h"
#include "sarvik/backend/store/RunGuard.h"
#include "sarvik/backend/devices/SimClock.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/GuestTypeUsersRelation.h"
#include "sarvik/db/User.h"

#include <QSqlDatabase>
#include <QSqlDriver>

#include <algorithm>
#include <chrono>
#include <thread>

namespace sarvik::backend {

using common::APIException;
using common::DataSet;
using common::EntityQueryMethod;
using common::EventTestMode;
using common::EventTestPushMode;
using common::Predicate;
using db::EntityType;

namespace {

// The first card number tried; numbers in use are skipped.
constexpr quint64 FirstCardNumber = 4000000000ULL;
// Real time between two looks at the SimClock, whose own time may move at another pace.
constexpr auto PollInterval = std::chrono::milliseconds(20);

// The guards of the two kinds, one run of each on the database.
const common::LockableResource GuestRunGuard{common::LockableResource::GuardKind, EntityType::GuestType, 1};
// The entity type tells the two guards apart, so a guest run and an event run do not block each
// other.
const common::LockableResource EventRunGuard{common::LockableResource::GuardKind, EntityType::Event, 1};

// Everything goes to the store in one data set, so guests, cards and the links between them are
// persisted by a single call. Entities are tagged as created under their type name, relations
// under the bare tag.
void persistCreated(StoreEntityService& store, const QList<std::shared_ptr<db::Entity>>& entities,
                    const QList<common::RelationWithKeys>& relations = {})
{
    auto set = std::make_shared<DataSet>();
    for (const auto& entity : entities)
        set->addEntities({entity}, DataSet::createdTag + entity->getTypeName());
    set->addRelations(QSet<common::RelationWithKeys>(relations.begin(), relations.end()), DataSet::createdTag);
    store.persistDataSet(set);
}

// The run's own records: no operator's editing lock keeps them.
void forceRemoveAll(StoreEntityService& store, const QList<std::shared_ptr<db::Entity>>& entities)
{
    const BackendWorkScope backendWork;
    Transaction transaction(store.transactions());
    // All removals share one transaction, committed only after the last, so an error on the way
    // skips the commit.
    for (const auto& entity : entities)
        store.forceRemove(entity->getType(), entity);
    transaction.commit();
}

// The first number from next on that no card holds; next moves past it.
QString unusedCardNumber(StoreEntityService& store, quint64& next)
{
    while (store.getCount(EntityType::Card, Predicate(Predicate::Equal, db::Card::Number, QString::number(next)),
                          EntityQueryMethod::All)
           > 0)
        ++next;
    // Moving next on matters within a batch: its cards are not stored yet, so the count above
    // would not find them and the same number would be given twice. If 4000000000 is held and
    // 4000000001 is free, the latter is returned and next becomes 4000000002.
    return QString::number(next++);
}

// What one step creates, kept together because the links refer to entities that are not stored
// yet.
struct GuestBatch
{
    QList<std::shared_ptr<db::Entity>> entities;
    QList<common::RelationWithKeys> links;
};

// Guests from + 1 to to of the type, each with a card when cardNumber is given.
GuestBatch guestBatch(StoreEntityService& store, int typeId, int from, int to,
                      const std::function<QString()>* cardNumber)
{
    GuestBatch step;
    const QDateTime now = store.now();
    // from is the number of guests already made: from 50 and to 100 gives guests 51 to 100, so
    // names go on across steps without a gap or a repeat.
    for (int n = from + 1; n <= to; ++n) {
        auto guest = std::static_pointer_cast<db::User>(store.create(EntityType::User));
        guest->setFirstName(QStringLiteral("Stress test"));
        guest->setLastName(QStringLiteral("Guest %1").arg(n));
        guest->setDisplayName(QStringLiteral("Stress test guest %1").arg(n));
        guest->setIsGuest(true);
        guest->setIsActive(true);
        guest->setValidFrom(now);
        step.entities << guest;
        // The link is built from the ids the new entities already carry before they are persisted.
        step.links << common::RelationWithKeys(std::make_shared<db::GuestTypeUsersRelation>(), typeId, guest->getId());
        if (!cardNumber)
            continue;
        auto card = std::static_pointer_cast<db::Card>(store.create(EntityType::Card));
        card->setNumber((*cardNumber)());
        step.entities << card;
        step.links << common::RelationWithKeys(std::make_shared<db::CardUserRelation>(), guest->getId(), card->getId());
    }
    return step;
}

} // namespace

// The state of one event run, passed by reference through delivery, collection and removal. base
// and delivered together give the span of event times, and stored decides what removeEvents
// deletes.
struct StressTestRuns::EventRun
{
    quint64 asked = 0;
    int acuId = 0;
    QString serial;
    EventTestPushMode push = EventTestPushMode::Off;
    QDateTime base; // the first event's time; each next one a millisecond later
    int delivered = 0;
    QList<int> stored; // ids the sink returned
};

StressTestRuns::StressTestRuns(std::shared_ptr<StoreEntityService> store, std::shared_ptr<SimClock> clock)
    : _store(std::move(store)), _clock(std::move(clock))
{
}

StressTestRuns::~StressTestRuns() = default;

void StressTestRuns::setEvents(Sink sink, std::shared_ptr<DeviceGateway> devices)
{
    _sink = std::move(sink);
    _devices = std::move(devices);
}

void StressTestRuns::setUpload(Upload upload)
{
    _upload = std::move(upload);
}

// Does nothing when no upload was set. Only ResourceNotAvailable is swallowed; other errors end
// the run that asked for the upload.
void StressTestRuns::upload(int operatorId) const
{
    if (!_upload)
        return;
    try {
        _upload(operatorId);
    } catch (const APIException& error) {
        // Nothing waiting for the controllers is no failure of the test.
        if (error.getCode() != APIException::ResourceNotAvailable)
            throw;
    }
}

// Polled: a clock that tests move has no one to wake the run.
bool StressTestRuns::waitUntil(const QDateTime& at, qorb::common::AsyncTask& task, const std::function<bool()>& stop)
{
    while (_clock->now() < at) {
        if (task.isCancelRequested() || (stop && stop()))
            return false;
        std::this_thread::sleep_for(PollInterval);
    }
    return true;
}

void StressTestRuns::runGuests(const common::GuestStressTestParameters& parameters, int operatorId,
                               const QString& startedBy, qorb::common::AsyncTask& task)
{
    const int count = parameters.guestsToCreate_;
    if (count < 1 || count > MaxGuests)
        throw APIException(APIException::InvalidData,
                           QStringLiteral("The guest stress test creates from 1 to %1 guests.").arg(MaxGuests));
    // The guard lives until the method returns, so it also covers the removal of the guests and
    // the last upload.
    const RunGuard run(*_store, GuestRunGuard, startedBy, QStringLiteral("A guest stress test is already running."));
    StoreEntityService& store = *_store;
    QList<std::shared_ptr<db::Entity>> created;
    const auto removeCreated = [&] {
        // Users before their cards and type, newest first.
        std::reverse(created.begin(), created.end());
        forceRemoveAll(store, created);
    };
    try {
        auto type = std::static_pointer_cast<db::GuestType>(store.create(EntityType::GuestType));
        type->setName(QStringLiteral("Stress test"));
        persistCreated(store, {type});
        // Recorded only after it was persisted, so the clean-up does not try to remove what was
        // never stored. Being first in the list, the type is removed last, after the guests that
        // refer to it.
        created << type;
        quint64 nextNumber = FirstCardNumber;
        // The counter is shared by the steps, so each step goes on from the last number given and
        // does not search again from FirstCardNumber.
        const std::function<QString()> cardNumber = [&store, &nextNumber] {
            return unusedCardNumber(store, nextNumber);
        };
        // Cancelling is noticed between steps and is no error: the loop ends and the wanted upload
        // and removal still follow.
        for (int done = 0; done < count && !task.isCancelRequested();) {
            const int end = std::min(count, done + GuestStep);
            const GuestBatch step =
                guestBatch(store, type->getId(), done, end, parameters.createCards_ ? &cardNumber : nullptr);
            persistCreated(store, step.entities, step.links);
            created << step.entities;
            done = end;
            if (parameters.uploadConfig_ == common::GuestStressTestUploadConfig::UploadBySteps)
                upload(operatorId);
            // Creation takes the first 90 percent: 50 of 200 guests report 22.
            task.reportProgress(done * 90 / count);
        }
        if (parameters.uploadConfig_ == common::GuestStressTestUploadConfig::UploadWhenFinished)
            upload(operatorId);
    } catch (...) {
        // A failed run cleans up under the same condition as a finished one, then passes the error
        // on.
        if (parameters.deleteGuets_)
            removeCreated();
        throw;
    }
    if (!parameters.deleteGuets_)
        return;
    removeCreated();
    // The controllers drop what they were sent of them.
    if (parameters.uploadConfig_ != common::GuestStressTestUploadConfig::DontUpload)
        upload(operatorId);
    task.reportProgress(100);
}

// A run is stopped by a stop request with a higher number. After stop request 5, runs 1 to 4 are
// stopped and run 6 is not.
bool StressTestRuns::stopped(const EventRun& run) const
{
    return run.asked < _eventsStoppedBefore;
}

void StressTestRuns::runEvents(const common::EventStressTestParameters& parameters, quint64 asked,
                               const QString& startedBy, qorb::common::AsyncTask& task)
{
    // Stopping is handled before the checks and the guard, so it needs no valid controller or
    // count and gets through while a run holds the guard.
    if (parameters.eventTestMode_ == EventTestMode::Off) {
        quint64 before = _eventsStoppedBefore;
        // Raises the mark to asked but never lowers it. If another thread changes the mark in
        // between, the failed exchange reloads before and the comparison is made again, so a late,
        // older stop request cannot undo a newer one.
        while (before < asked && !_eventsStoppedBefore.compare_exchange_weak(before, asked)) {}
        return;
    }
    const int count = parameters.eventCount_;
    if (count < 1 || count > MaxEvents)
        throw APIException(APIException::InvalidData,
                           QStringLiteral("The event stress test sends from 1 to %1 events.").arg(MaxEvents));
    // The cast gives null both for a missing entity and for one that is no controller, so the
    // check below covers the two cases.
    const auto acu = std::dynamic_pointer_cast<db::ACU>(
        _store->getById(EntityType::ACU, parameters.acuId_, EntityQueryMethod::Current));
    if (!acu)
        throw APIException(APIException::InvalidData, QStringLiteral("The controller does not exist."));
    // Both are required whatever the push mode, although a run uses either the gateway or the
    // sink.
    if (!_sink || !_devices)
        throw APIException(APIException::NotSupported, QStringLiteral("No event sink is available."));
    const RunGuard guard(*_store, EventRunGuard, startedBy, QStringLiteral("An event stress test is already running."));
    EventRun run{asked, acu->getId(), acu->getSerial(), parameters.eventTestPushMode_, _clock->now(), 0, {}};
    try {
        if (parameters.eventTestMode_ == EventTestMode::OneShot) {
            for (int done = 0; done < count && !task.isCancelRequested(); done += BurstSize) {
                // The last burst carries only the remainder, so exactly count events are sent
                // unless the task is cancelled.
                deliver(run, std::min(BurstSize, count - done));
                task.reportProgress(run.delivered * 90 / count);
            }
        } else {
            const QDateTime end = run.base.addMSecs(ContinuousMs);
            for (QDateTime step = run.base; step < end && run.delivered < MaxEvents && !stopped(run);) {
                // Here count is the number of events per step, not of the whole run; MaxEvents
                // limits the total and cuts the last delivery short.
                deliver(run, std::min(count, MaxEvents - run.delivered));
                task.reportProgress(int(run.base.msecsTo(step) * 90 / ContinuousMs));
                // Steps are counted from base, not from the end of the delivery, so a slow
                // delivery does not push the later steps back.
                step = step.addMSecs(ContinuousStepMs);
                if (!waitUntil(step, task, [&] { return stopped(run); }))
                    break;
            }
        }
        // With a push mode the sink has already returned the ids. Events left with the gateway
        // have none yet and must be collected before they can be removed.
        if (run.push == EventTestPushMode::Off)
            awaitCollection(run, task);
    } catch (...) {
        removeEvents(run);
        throw;
    }
    removeEvents(run);
    task.reportProgress(100);
}

void StressTestRuns::deliver(EventRun& run, int count)
{
    QList<DeviceGateway::LiveEvent> events;
    // Times go on from the events delivered before: with 300 delivered, the next event is at base
    // plus 300 ms. No two events of a run share a time, and the span from base up to base plus
    // delivered holds them all.
    for (int i = 0; i < count; ++i)
        events << DeviceGateway::LiveEvent{run.serial, DeviceGateway::LiveEventKind::StressTest, 0, 0,
                                           run.base.addMSecs(run.delivered + i)};
    run.delivered += count;
    if (run.push == EventTestPushMode::Off) {
        // Left for the collector, as what a controller kept while it did not answer.
        _devices->keepEvents(run.serial, events);
        return;
    }
    // Only the events of this delivery are reversed; later deliveries still carry later times.
    if (run.push == EventTestPushMode::RerverseBurst)
        std::reverse(events.begin(), events.end());
    // Normal push calls the sink once per event, the others once per burst. A shorter rest goes
    // out as the last batch.
    const int batch = run.push == EventTestPushMode::Normal ? 1 : BurstSize;
    for (int i = 0; i < events.size(); i += batch) {
        QList<DeviceGateway::BufferedEvent> buffered;
        for (const auto& event : events.mid(i, batch))
            buffered << DeviceGateway::BufferedEvent{0, std::nullopt, event};
        run.stored << _sink(buffered);
    }
}

// The collector stores what the controller kept; the run's events are known
// by their code, controller and the run's span of times.
void StressTestRuns::awaitCollection(EventRun& run, qorb::common::AsyncTask& task)
{
    // The upper bound is exclusive: after 300 events the last one is at base plus 299 ms. Without
    // the time span, stress test events of an earlier run on the same controller would be counted
    // as well.
    const Predicate ofRun = Predicate(Predicate::Equal, db::Event::Code, int(db::EventCode::StressTestEvent))
        && Predicate(Predicate::Equal, db::Event::AcuId, run.acuId)
        && Predicate(Predicate::GreaterOrEqual, db::Event::Time, run.base)
        && Predicate(Predicate::Less, db::Event::Time, run.base.addMSecs(run.delivered));
    const QDateTime deadline = _clock->now().addMSecs(CollectMs);
    // Looks again about every 100 ms of the clock until enough events are there, CollectMs has
    // passed or the task is cancelled.
    while (_store->getCount(EntityType::Event, ofRun, EntityQueryMethod::All) < run.delivered
           && _clock->now() < deadline && waitUntil(_clock->now().addMSecs(100), task)) {}
    // The ids are kept before the check below, so that when it throws, the caller's clean-up still
    // removes the events that did arrive.
    run.stored = _store->getIds(EntityType::Event, ofRun, EntityQueryMethod::All);
    if (run.stored.size() < run.delivered)
        throw APIException(APIException::ResourceNotAvailable,
                           QStringLiteral("Only %1 of %2 stress test events were collected from the controller.")
                               .arg(run.stored.size())
                               .arg(run.delivered));
}

// Thousands of events: removed by statement, not one by one.
void StressTestRuns::removeEvents(EventRun& run)
{
    if (run.stored.isEmpty())
        return;
    // The table name comes from the store's mapping and is escaped by the driver, while the ids
    // are bound as values.
    const auto& mapping = _store->mapping();
    const auto* events = mapping.entityClass(int(EntityType::Event));
    const QSqlDatabase db = _store->connections().database();
    const QString table = db.driver()->escapeIdentifier(events->table->name, QSqlDriver::TableName);
    Transaction transaction(_store->transactions());
    // Each statement gets as many placeholders as its chunk has ids, and the chunks share one
    // transaction.
    SqlRunner::forChunks(run.stored, [&](const QVariantList& chunk) {
        SqlRunner::run(
            db, QStringLiteral("DELETE FROM %1 WHERE id IN (%2)").arg(table, SqlRunner::placeholders(chunk.size())),
            chunk);
    });
    transaction.commit();
    // Cleared only after the commit, so the ids are still known if a statement fails.
    run.stored.clear();
}

} // namespace sarvik::backend
