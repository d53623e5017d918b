#include "session/FilterCacheStore.h"

#include "entitymanager/EntityManager.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/db/Entity.h"
#include "sarvik/db/IHistoric.h"
#include "sarvik/db/ModelDescriptors.h"
#include "sarvik/db/Relation.h"

#include "qorb/common/WorkerBlockScope.h"
#include "qorb/db/ModelDescriptor.h"

#include <QDateTime>

#include <stdexcept>
#include <string>
#include <utility>

namespace sarvik::client::core {

namespace {

using common::FilterEntityChanges;
using common::RelationChange;
using common::RelationWithKeys;
using EntityPtr = std::shared_ptr<db::Entity>;

std::shared_ptr<EntityManager> makeManager()
{
    auto manager = std::make_shared<EntityManager>();
    manager->setAsOwnerOfEntities(true);
    manager->setForceOwnershipOfEntities(true);
    return manager;
}

// The handle that leads from the relation's first entity to its second.
db::HandleType leadingHandle(db::RelationType type)
{
    const auto* descriptor = db::ModelDescriptors::getLatestModelDescriptor()->relationByTypeId(int(type));
    if (!descriptor)
        throw std::invalid_argument("FilterCache: unknown relation type " + std::to_string(int(type)));
    return db::HandleType(descriptor->handle1());
}

QPair<EntityPtr, EntityPtr> endsOf(const EntityManager& manager, const RelationWithKeys& record)
{
    return {manager.findEntity(int(record.relation->getFirstType()), record.firstId),
            manager.findEntity(int(record.relation->getSecondType()), record.secondId)};
}

bool isEnded(const db::Relation& relation)
{
    const auto* historic = dynamic_cast<const db::IHistoric*>(&relation);
    return historic && historic->isHistoricEnded();
}

// A record already held (a load may have brought it, its times read back
// at another precision) is not linked twice: an equal one, or a current one
// between the same two entities, counts as it.
void link(EntityManager& manager, const RelationWithKeys& record, bool copy)
{
    if (!record.relation)
        return;
    const auto ends = endsOf(manager, record);
    if (!ends.first || !ends.second)
        throw std::runtime_error("FilterCache: a linked relation names an entity that is not cached");
    for (const auto& held : manager.findRelation(int(record.relation->getType()), ends.first, ends.second)) {
        if (*held == *record.relation || !isEnded(*held))
            return;
    }
    manager.linkRelation(leadingHandle(record.relation->getType()), ends.first, ends.second,
                         copy ? record.relation->clone() : record.relation);
}

// The held record the backend removed: the equal one, else the only current
// one between the two entities, as the backend itself picks it.
void unlink(EntityManager& manager, const RelationWithKeys& record)
{
    if (!record.relation)
        return;
    const auto ends = endsOf(manager, record);
    if (!ends.first || !ends.second)
        return;
    std::shared_ptr<db::Relation> match;
    QList<std::shared_ptr<db::Relation>> current;
    for (const auto& held : manager.findRelation(int(record.relation->getType()), ends.first, ends.second)) {
        if (*held == *record.relation) {
            match = held;
            break;
        }
        if (!isEnded(*held))
            current << held;
    }
    if (!match && current.size() == 1)
        match = current.first();
    if (match)
        manager.unlinkRelation(leadingHandle(record.relation->getType()), ends.first, ends.second, match, false, false,
                               QDateTime());
}

// What a clone would copy: field values with their dirty bits, and flags.
void takeValues(db::Entity& held, const db::Entity& incoming)
{
    static_cast<db::EntityFieldStore&>(held) = incoming;
    held.setPersistent(incoming.isPersistent());
    held.setRemoved(incoming.isRemoved());
    held.setUserData(incoming.getUserData());
}

// With copy the manager gets its own objects and the change keeps its own
// for the replay onto the other manager.
void apply(EntityManager& manager, const FilterEntityChanges& change, bool copy)
{
    if (change.dataset_) {
        const auto& entities = change.dataset_->getEntities();
        for (auto it = entities.cbegin(); it != entities.cend(); ++it) {
            for (const auto& entity : it.value()) {
                // An update takes the new values into the held object: its
                // relations stay as they are, and nothing is refiled.
                const EntityPtr held = manager.findEntity(int(it.key()), entity->getId());
                if (held && held->getType() == entity->getType())
                    takeValues(*held, *entity);
                else
                    manager.add(int(it.key()), copy ? entity->clone() : entity);
            }
        }
    }
    for (auto it = change.deletedEntities_.cbegin(); it != change.deletedEntities_.cend(); ++it) {
        for (int id : it.value()) {
            if (const EntityPtr held = manager.findEntity(int(it.key()), id))
                manager.remove(int(it.key()), held);
        }
    }
    for (const auto& record : change.relationChanges_.value(RelationChange::Unlinked))
        unlink(manager, record);
    for (const auto& record : change.relationChanges_.value(RelationChange::Linked))
        link(manager, record, copy);
}

} // namespace

FilterCacheStore::FilterCacheStore() : currentManager(makeManager()), nextManager(makeManager()) {}

FilterCacheStore::~FilterCacheStore() = default;

bool FilterCacheStore::startLoading()
{
    std::lock_guard<std::mutex> queue(queueLock);
    std::lock_guard<std::mutex> state(initLock);
    if (loading)
        return false;
    loading = true;
    sinceLoadStart.clear();
    return true;
}

void FilterCacheStore::finishLoading(bool loaded)
{
    {
        std::lock_guard<std::mutex> queue(queueLock);
        std::lock_guard<std::mutex> state(initLock);
        initialized = initialized || loaded;
        loading = false;
        sinceLoadStart.clear();
    }
    initCondition.notify_all();
}

bool FilterCacheStore::isInitialized() const
{
    std::lock_guard<std::mutex> lock(initLock);
    return initialized;
}

void FilterCacheStore::waitForInitialization() const
{
    std::unique_lock<std::mutex> lock(initLock);
    if (!initialized && loading) {
        const qorb::common::WorkerBlockScope lend;
        initCondition.wait(lock, [this] { return initialized || !loading; });
    }
    if (!initialized)
        throw std::runtime_error("Uninitialized FilterCacheClientService called");
}

void FilterCacheStore::load(const std::shared_ptr<common::DataSet>& dataSet)
{
    std::lock_guard<std::mutex> current(currentLock);
    std::lock_guard<std::mutex> next(nextLock);
    nextManager->clear();
    if (dataSet)
        nextManager->loadData(dataSet);
    // The data may predate changes that came meanwhile; applied again in
    // order, they bring it up to date (those it holds already change nothing).
    Changes meanwhile;
    {
        std::lock_guard<std::mutex> lock(queueLock);
        meanwhile = sinceLoadStart;
    }
    for (const auto& change : qAsConst(meanwhile)) {
        try {
            apply(*nextManager, change, true);
        } catch (...) {
        }
    }
    currentManager->clear();
    currentManager->copyData(nextManager, true);
    log.clear();
}

void FilterCacheStore::enqueue(FilterEntityChanges change)
{
    std::lock_guard<std::mutex> lock(queueLock);
    if (isLoadRunning())
        sinceLoadStart << change;
    queued << std::move(change);
}

bool FilterCacheStore::isLoadRunning() const
{
    std::lock_guard<std::mutex> lock(initLock);
    return loading;
}

FilterCacheStore::Changes FilterCacheStore::applyQueued(std::exception_ptr& failure)
{
    Changes applied;
    {
        // Taken under the next lock, so that changes apply in queue order.
        std::lock_guard<std::mutex> next(nextLock);
        {
            std::lock_guard<std::mutex> lock(queueLock);
            applied.swap(queued);
        }
        for (const auto& change : qAsConst(applied)) {
            log << change;
            try {
                apply(*nextManager, change, true);
            } catch (...) {
                if (!failure)
                    failure = std::current_exception();
            }
        }
    }
    shift();
    return applied;
}

void FilterCacheStore::shift()
{
    std::unique_lock<std::mutex> next;
    {
        // Held across the swap: a read that registers meanwhile waits and
        // then reads the new current manager.
        std::lock_guard<std::mutex> readers(readersLock);
        if (runningReads > 0) {
            shiftPending = true;
            return;
        }
        shiftPending = false;
        std::lock_guard<std::mutex> current(currentLock);
        next = std::unique_lock<std::mutex>(nextLock);
        std::swap(currentManager, nextManager);
    }
    replayLog();
}

// Brings the former current manager up to the new one. Every change in the
// log has already been applied once, and any failure reported then; the same
// failure here leaves the same partial state.
void FilterCacheStore::replayLog()
{
    for (const auto& change : qAsConst(log)) {
        try {
            apply(*nextManager, change, false);
        } catch (...) {
        }
    }
    log.clear();
}

void FilterCacheStore::beginRead()
{
    std::lock_guard<std::mutex> lock(readersLock);
    ++runningReads;
}

void FilterCacheStore::endRead()
{
    bool shiftNow = false;
    {
        std::lock_guard<std::mutex> lock(readersLock);
        Q_ASSERT(runningReads > 0);
        shiftNow = --runningReads == 0 && shiftPending;
    }
    if (shiftNow)
        shift();
}

} // namespace sarvik::client::core
