#pragma once

#include "vexa_backend_core_export.h"

#include "sarvik/common/Predicate.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/RelationType.h"

#include <QList>
#include <QMap>
#include <QUuid>

#include <functional>
#include <memory>

class QThread;

namespace sarvik::db {
class Entity;
}

namespace sarvik::backend {

// Tells subscribers about committed changes, in commit order, on its own
// thread: a committing worker only queues. Each subscriber sees the
// entities (as committed, or as they were before removal) and relation
// records that match its types, change kinds and predicate.
class VEXA_BACKEND_CORE_EXPORT EntitySignalHub
{
public:
    // Entity change kinds: EntityChange's values plus the end of a historic
    // entity's validity.
    enum EntityKind { Persisted = 1, Updated = 2, Removing = 4, Removed = 8, HistoricChanged = 16 };
    // Relation change kinds: RelationChange's values plus the end of a
    // historic relation and a record moved to other entities (its
    // RelationWithKeys carries the old record).
    enum RelationKind { Linked = 1, Unlinked = 2, RelationHistoricChanged = 4, Moved = 8 };

    struct EntityBatch
    {
        int kind = 0;
        db::EntityType type{};
        QList<std::shared_ptr<db::Entity>> entities; // detached snapshots
    };
    struct RelationBatch
    {
        int kind = 0;
        db::RelationType type{};
        QList<common::RelationWithKeys> relations;
        // By handle, one entity per record: the one the handle leads to, for
        // the subscribers whose predicate is put in that handle's context.
        QMap<int, QList<std::shared_ptr<db::Entity>>> related{};
    };
    struct Commit
    {
        QList<EntityBatch> entities;
        QList<RelationBatch> relations;
        // Everything may have changed: what a subscriber holds must be read anew.
        bool reload = false;
        bool isEmpty() const { return entities.isEmpty() && relations.isEmpty() && !reload; }
    };

    using EntityHandler = std::function<void(int kind, db::EntityType type, const QList<std::shared_ptr<db::Entity>>&)>;
    using RelationHandler =
        std::function<void(int kind, db::RelationType type, const QList<common::RelationWithKeys>&)>;
    using ReloadHandler = std::function<void()>;

    EntitySignalHub();
    ~EntitySignalHub();
    EntitySignalHub(const EntitySignalHub&) = delete;
    EntitySignalHub& operator=(const EntitySignalHub&) = delete;

    // Entities of the types (and their derived types) whose change is one of
    // kinds and that satisfy the predicate; one handler call per commit,
    // kind and subscribed type. A token subscribes once; again replaces.
    void subscribeEntities(const QUuid& token, const QList<db::EntityType>& types, const common::Predicate& predicate,
                           int kinds, EntityHandler handler);
    // Told only that entities of the types changed: the store loads no
    // snapshots for it, and the handler gets an empty list.
    void subscribeTypes(const QUuid& token, const QList<db::EntityType>& types, int kinds, EntityHandler handler);
    // Relation records are tested with the predicate's relation fields; a
    // predicate in the context of one of the type's handles tests the
    // entity the handle leads to as well.
    void subscribeRelations(const QUuid& token, const QList<db::RelationType>& types,
                            const common::Predicate& predicate, int kinds, RelationHandler handler);
    // The handles whose related entities the type's subscribers test.
    QList<db::HandleType> relatedWanted(db::RelationType type) const;
    // Told of a full reload, in commit order with the changes.
    void subscribeReload(const QUuid& token, ReloadHandler handler);
    // Ends the subscription; no delivery starts for it afterwards.
    bool unsubscribe(const QUuid& token);
    int subscriptionCount() const;
    // Whether any subscriber could want entities of the type; the store
    // takes snapshots only then.
    bool wantsEntities(db::EntityType type) const;
    // Whether any subscriber is told of changes to entities of the type.
    bool wantsNotice(db::EntityType type) const;

    // Queues a commit; returns at once.
    void publish(Commit commit);
    // Queues a full reload, for when changes were missed (another
    // workstation's, while this one was cut off longer than the log keeps them).
    void publishReload();
    // Waits until every queued commit has been delivered.
    bool waitUntilDelivered(int timeoutMs) const;
    const QThread* deliveryThread() const;

private:
    struct State;
    void run();
    void deliver(const Commit& commit);

    std::shared_ptr<State> _state;
    QThread* _thread;
};

} // namespace sarvik::backend
