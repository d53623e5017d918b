/*
 * Files entities and relations by type and, when a tag is given, under that tag too, and serves
 * lookups, deep copies and notifications from these indexes. A tagged entity is the same object in
 * both places, so adding and removing have to touch both. Adding, removing and looking up entities
 * take _indexMutex, which is not recursive. Handlers run on the thread that registered them, and
 * waitForPersistentIds polls until no created: entity has a negative id or the persisted handlers
 * have been invoked.
 */
#include "sarvik/common/DataSet.h"

#include "sarvik/common/IEntityService.h"
#include "sarvik/db/ModelDescriptors.h"
#include "sarvik/db/Relation.h"

#include "qorb/common/Delegate.h"
#include "qorb/common/ThreadHelper.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QThread>

#include <atomic>
#include <stdexcept>

namespace sarvik::common {

const QString DataSet::deletedTag = QStringLiteral("deleted:");
const QString DataSet::createdTag = QStringLiteral("created:");
const QString DataSet::updatedTag = QStringLiteral("updated:");

namespace {

// Runs fn on the given thread, waiting for it; when that thread can no
// longer run events (it ended or never had a loop) it runs here instead of
// waiting forever.
void runOnThread(QThread* thread, const std::function<void()>& fn)
{
    if (!thread || !QAbstractEventDispatcher::instance(thread) || thread->isFinished()) {
        fn();
        return;
    }
    // fn refers to the caller's local variables, so this call must not return before fn has run.
    qorb::common::ThreadHelper::dispatchToThread(thread, fn, true);
}

// Files a set of entities of one type that the map holds none of yet by
// sharing it; false, having changed nothing, for any other set.
bool fileWhole(DataSet::EntityMap& filed, const DataSet::EntitySet& entities)
{
    // The first entity fixes the type, so an empty set or a null first element has to end here,
    // before it is dereferenced.
    if (entities.isEmpty() || !*entities.begin())
        return false;
    const db::EntityType type = (*entities.begin())->getType();
    // The whole set is checked before filed is touched: entities of types 4, 4 and 7 give false,
    // and the caller then files them one at a time.
    for (const auto& entity : entities) {
        if (!entity || entity->getType() != type)
            return false;
    }
    const auto held = filed.constFind(type);
    if (held != filed.constEnd() && !held->isEmpty())
        return false;
    // QSet is implicitly shared, so nothing is hashed again here; the data is copied only when one
    // of the two sets changes.
    filed[type] = entities;
    return true;
}

} // namespace

struct DataSet::Handlers
{
    qorb::common::Delegate<DataSet&, const QMap<db::EntityType, QList<int>>&> persisting;
    qorb::common::Delegate<DataSet&, const QMap<db::EntityType, QMap<int, int>>&> persisted;
    // Atomic because one thread may be polling it in waitForPersistentIds while another invokes
    // the handlers.
    std::atomic<bool> persistedInvoked{false};
};

DataSet::DataSet() : _token(QUuid::createUuid()), _handlers(std::make_unique<Handlers>()) {}

// Defaulted here because unique_ptr needs the complete Handlers type to delete it, and the header
// only declares that type.
DataSet::~DataSet() = default;

// The caller must hold _indexMutex. Null entities are dropped, which is why the lookups can
// dereference whatever they find in the sets.
void DataSet::fileEntity(const std::shared_ptr<db::Entity>& entity, const QString& tag)
{
    if (!entity)
        return;
    _entities[entity->getType()].insert(entity);
    if (!tag.isEmpty())
        _taggedEntities[tag].insert(entity);
}

DataSet& DataSet::addEntities(const EntitySet& entities, const QString& tag)
{
    std::lock_guard<std::mutex> lock(_indexMutex);
    // An empty set still creates its tag, so readers of the tagged entities see the key with
    // nothing under it.
    if (!tag.isEmpty() && entities.isEmpty())
        _taggedEntities[tag];
    // Only an untagged set can take this shortcut, as fileWhole fills the index by type and knows
    // nothing of tags.
    if (tag.isEmpty() && fileWhole(_entities, entities))
        return *this;
    for (const auto& entity : entities)
        fileEntity(entity, tag);
    return *this;
}

DataSet& DataSet::addEntities(const EntityMap& entities)
{
    // The lock is taken inside each call; holding it around this loop as well would deadlock.
    for (auto it = entities.begin(); it != entities.end(); ++it)
        addEntities(it.value());
    return *this;
}

DataSet& DataSet::addRelations(const RelationSet& relations, const QString& tag)
{
    if (!tag.isEmpty())
        _taggedRelations[tag] += relations;
    // A record without a relation has no type to be filed under, so it appears under its tag at
    // most.
    for (const auto& relation : relations) {
        if (relation.relation)
            _relations[relation.relation->getType()].insert(relation);
    }
    return *this;
}

DataSet& DataSet::addRelations(const RelationMap& relations)
{
    for (auto it = relations.begin(); it != relations.end(); ++it) {
        RelationSet& filed = _relations[it.key()];
        // A type not held yet shares the given set instead of copying it record by record.
        if (filed.isEmpty()) {
            filed = it.value();
            continue;
        }
        for (const auto& relation : it.value())
            filed.insert(relation);
    }
    return *this;
}

DataSet& DataSet::removeEntities(const EntitySet& entities)
{
    std::lock_guard<std::mutex> lock(_indexMutex);
    for (const auto& entity : entities) {
        if (!entity)
            continue;
        auto it = _entities.find(entity->getType());
        // A type loses its entry along with its last entity, so the map holds no leftover empty
        // set from removals. Tags do keep their key when they run empty.
        if (it != _entities.end() && it->remove(entity) && it->isEmpty())
            _entities.erase(it);
        for (auto& tagged : _taggedEntities)
            tagged.remove(entity);
    }
    return *this;
}

DataSet& DataSet::removeRelations(const RelationSet& relations)
{
    for (const auto& relation : relations) {
        if (relation.relation) {
            auto it = _relations.find(relation.relation->getType());
            if (it != _relations.end() && it->remove(relation) && it->isEmpty())
                _relations.erase(it);
        }
        for (auto& tagged : _taggedRelations)
            tagged.remove(relation);
    }
    return *this;
}

DataSet::EntitySet DataSet::filterDeleted(db::EntityType type) const
{
    // A cheap shared copy that detaches when subtract changes it, leaving the index as it was.
    // With a, b and c filed and b under a deleted: tag, the result is a and c; entities of other
    // types under such tags have no effect.
    EntitySet result = _entities.value(type);
    for (auto it = _taggedEntities.begin(); it != _taggedEntities.end(); ++it) {
        if (it.key().startsWith(deletedTag))
            result.subtract(it.value());
    }
    return result;
}

std::shared_ptr<db::Entity> DataSet::getEntity(db::EntityType type, int id,
                                               const std::shared_ptr<IEntityService>& service, Source source) const
{
    if (source & FromSet) {
        // Ids change when the store assigns them, so the lookup reads them live.
        std::lock_guard<std::mutex> lock(_indexMutex);
        for (const auto& entity : _entities.value(type)) {
            if (entity->getId() == id)
                return entity;
        }
    }
    // The mutex is already released here, so a slow service call does not block other users of the
    // set. Unlike getOfClass, this asks for ended entities too, passes on ids of 0 or below, and
    // takes a missing service as nothing found.
    if ((source & FromService) && service)
        return service->getById(type, id, EntityQueryMethod::All);
    return nullptr;
}

std::shared_ptr<db::Entity> DataSet::getOfClass(db::EntityType type, const QList<db::EntityType>& derivedTypes, int id,
                                                const std::shared_ptr<IEntityService>& service, Source source) const
{
    if (source & FromSet) {
        std::lock_guard<std::mutex> lock(_indexMutex);
        // Expects the mutex to be held. It searches one type's portion by live id and does not
        // create an entry for a type that is absent.
        const auto holding = [this, id](db::EntityType held) -> std::shared_ptr<db::Entity> {
            const auto portion = _entities.constFind(held);
            if (portion == _entities.constEnd())
                return nullptr;
            for (const auto& entity : *portion) {
                if (entity->getId() == id)
                    return entity;
            }
            return nullptr;
        };
        if (auto found = holding(type))
            return found;
        for (const db::EntityType derived : derivedTypes) {
            if (auto found = holding(derived))
                return found;
        }
    }
    // This comes before the service check, so a temporary id such as -3 gives null even when no
    // service was passed; only an id above 0 that the set lacks can reach the exception.
    if (id <= 0 || !(source & FromService))
        return nullptr;
    if (!service)
        throw std::runtime_error(
            "EntityService cannot be null if entitySource has the EntityQuerySource::Service flag.");
    return service->getById(type, id, EntityQueryMethod::Current);
}

std::shared_ptr<DataSet> DataSet::clone() const
{
    auto copy = std::make_shared<DataSet>();
    // The copy carries the same token as its source, replacing the random one its constructor
    // made.
    copy->_token = _token;
    // Maps each source entity to its clone, so that an entity filed by type and under two tags
    // becomes one clone in three places, not three separate objects.
    QHash<db::Entity*, std::shared_ptr<db::Entity>> clones;
    const auto cloneOf = [&clones](const std::shared_ptr<db::Entity>& entity) {
        auto& slot = clones[entity.get()];
        if (!slot)
            slot = entity->clone();
        return slot;
    };
    for (auto it = _entities.begin(); it != _entities.end(); ++it) {
        for (const auto& entity : it.value())
            copy->_entities[it.key()].insert(cloneOf(entity));
    }
    for (auto it = _taggedEntities.begin(); it != _taggedEntities.end(); ++it) {
        auto& tagged = copy->_taggedEntities[it.key()];
        for (const auto& entity : it.value())
            tagged.insert(cloneOf(entity));
    }
    // Relations have no such map: each place a relation is filed in gets a clone of its own.
    const auto cloneRelation = [](const RelationWithKeys& r) { return *r.clone(); };
    for (auto it = _relations.begin(); it != _relations.end(); ++it) {
        for (const auto& relation : it.value())
            copy->_relations[it.key()].insert(cloneRelation(relation));
    }
    for (auto it = _taggedRelations.begin(); it != _taggedRelations.end(); ++it) {
        auto& tagged = copy->_taggedRelations[it.key()];
        for (const auto& relation : it.value())
            tagged.insert(cloneRelation(relation));
    }
    return copy;
}

QMultiMap<db::EntityType, db::EntityType> DataSet::getInheritanceMap()
{
    QMultiMap<db::EntityType, db::EntityType> map;
    const auto source = db::ModelDescriptors::getLatestModelDescriptor()->getInheritanceMap();
    for (auto it = source.begin(); it != source.end(); ++it)
        map.insert(static_cast<db::EntityType>(it.key()), static_cast<db::EntityType>(it.value()));
    return map;
}

qorb::common::DelegateConnection DataSet::addPersistingHandler(PersistingHandler handler)
{
    // Captured at registration, since by the time the handler is invoked the current thread may be
    // another one.
    QThread* thread = QThread::currentThread();
    return _handlers->persisting.add(
        [thread, handler = std::move(handler)](DataSet& set, const QMap<db::EntityType, QList<int>>& ids) {
            runOnThread(thread, [&] { handler(set, ids); });
        });
}

qorb::common::DelegateConnection DataSet::addPersistedHandler(PersistedHandler handler)
{
    QThread* thread = QThread::currentThread();
    return _handlers->persisted.add(
        [thread, handler = std::move(handler)](DataSet& set, const QMap<db::EntityType, QMap<int, int>>& ids) {
            runOnThread(thread, [&] { handler(set, ids); });
        });
}

void DataSet::invokePersistingHandlers(const QMap<db::EntityType, QList<int>>& ids)
{
    _handlers->persisting.invoke(*this, ids);
}

void DataSet::invokePersistedHandlers(const QMap<db::EntityType, QMap<int, int>>& ids)
{
    _handlers->persisted.invoke(*this, ids);
    // Set after the handlers, so a waiter that relies on this flag resumes only once they have
    // been invoked. It is not reset here, and a clone starts with it false.
    _handlers->persistedInvoked = true;
}

// With created: entities of ids 12 and -3 this is false until -3 is replaced, or until the
// persisted handlers were invoked. A set with no created: entity counts as persistent at once.
bool DataSet::newEntitiesPersistent() const
{
    if (_handlers->persistedInvoked)
        return true;
    std::lock_guard<std::mutex> lock(_indexMutex);
    for (auto it = _taggedEntities.begin(); it != _taggedEntities.end(); ++it) {
        if (!it.key().startsWith(createdTag))
            continue;
        for (const auto& entity : it.value()) {
            if (entity->getId() < 0)
                return false;
        }
    }
    return true;
}

bool DataSet::waitForPersistentIds(int timeoutMs, std::function<void()> onTimeout, QObject* context) const
{
    QElapsedTimer timer;
    timer.start();
    // The ids are checked before the clock, so a time-out of 0 still succeeds when they are
    // already stored.
    while (!newEntitiesPersistent()) {
        if (timer.elapsed() >= timeoutMs) {
            if (onTimeout) {
                if (context)
                    QMetaObject::invokeMethod(context, onTimeout);
                else
                    onTimeout();
            }
            return false;
        }
        // Handlers registered on this thread need its event loop, and whoever invokes them waits
        // for them; sleeping here instead would stall both sides until the time-out.
        if (QAbstractEventDispatcher::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        else
            QThread::msleep(5);
    }
    return true;
}

QDebug operator<<(QDebug debug, const DataSet& dataSet)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "DataSet(" << dataSet.getToken().toString();
    const auto& entities = dataSet.getEntities();
    for (auto it = entities.begin(); it != entities.end(); ++it)
        debug << ", " << db::toString(it.key()) << ": " << it.value().size();
    const auto& relations = dataSet.getRelations();
    for (auto it = relations.begin(); it != relations.end(); ++it)
        debug << ", " << db::toString(it.key()) << ": " << it.value().size();
    debug << ')';
    return debug;
}

} // namespace sarvik::common
