/*
 * Declares the read side of the store. The public calls name what to read by entity type or
 * relation handle, narrowed by a predicate, ids, a time range or a registered query name. The
 * private helpers split that work: one part describes the select, another pages it, another turns
 * rows into entities. The mapping, the connections, the loader and the owning service are borrowed
 * by reference. The registered query texts are the one piece of changing data the reader holds
 * itself, with a mutex beside them.
 */
#pragma once

#include "vexa_backend_core_export.h"

#include "sarvik/backend/store/sql/StoreMapping.h"
#include "sarvik/common/IEntityService.h"
#include "sarvik/common/RelationWithKeys.h"

#include <QHash>
#include <QSet>

#include <mutex>

class QSqlDatabase;

namespace sarvik::backend {

class ConnectionProvider;
class EntityLoader;

// The store's reads: entities by condition, id, validity or named query,
// and the relations of owners by handle, each in one statement (ids in
// chunks). What it reads is attached to the service that owns it, which
// serves these reads and hands the reader to its persist steps.
class VEXA_BACKEND_CORE_EXPORT EntityReader
{
public:
    using EntityPtr = common::IEntityService::EntityPtr;
    using EntityList = common::IEntityService::EntityList;
    using EntityRelationPair = common::IEntityService::EntityRelationPair;
    using EntityRelationList = common::IEntityService::EntityRelationList;

    // One sort key. The reads that take a list of these default to an empty list, so a caller that
    // pages and needs a stable order has to pass its own keys.
    struct Ordering
    {
        common::Field field;
        bool ascending = true;
    };
    struct Page
    {
        EntityList entities;
        int total = 0; // matches without paging
    };

    // Keeps references to all four arguments and copies none of them, so each must outlive the
    // reader. Passing a temporary mapping or loader would leave a dangling reference.
    EntityReader(const StoreMapping& mapping, ConnectionProvider& connections, const EntityLoader& loader,
                 common::IEntityService& owner);

    // As StoreEntityService tells of each.
    EntityList getRange(db::EntityType type, const common::Predicate& predicate, common::EntityQueryMethod method,
                        int limit, int offset = 0, const QList<Ordering>& orderings = {});
    Page getPage(db::EntityType type, const common::Predicate& predicate, common::EntityQueryMethod method, int limit,
                 int offset, const QList<Ordering>& orderings = {});
    EntityList getMany(db::EntityType type, const common::Predicate& predicate, common::EntityQueryMethod method);
    EntityList getAll(db::EntityType type, common::EntityQueryMethod method);
    EntityPtr getById(db::EntityType type, int id, common::EntityQueryMethod method);
    EntityPtr getOne(db::EntityType type, const common::Predicate& predicate, common::EntityQueryMethod method);
    int getCount(db::EntityType type, const common::Predicate& predicate, common::EntityQueryMethod method);
    QList<int> getIds(db::EntityType type, const common::Predicate& predicate, common::EntityQueryMethod method);
    EntityList getManyById(db::EntityType type, const QList<int>& ids, common::EntityQueryMethod method);
    QList<QVariantList> getFieldValues(db::EntityType type, const common::Predicate& predicate,
                                       common::EntityQueryMethod method, const QList<common::Field>& fields);
    EntityList getAllWithFields(db::EntityType type, common::EntityQueryMethod method,
                                const QList<common::Field>& fields);
    EntityList getBetween(db::EntityType type, const QDateTime& from, const QDateTime& to);

    // Gives an SQL text a name. The query reads below take that name rather than SQL, so a query
    // has to be registered before the first read that uses it.
    void registerQuery(const QString& name, const QString& sql);
    EntityList entityQuery(db::EntityType type, const QString& query, const common::Predicate& predicate, int limit);
    QList<int> idsQuery(const QString& query, const common::Predicate& predicate);
    QList<QVariantList> projectionQuery(const QString& query);

    EntityRelationList getManyRelation(db::HandleType handle, const EntityPtr& owner,
                                       const common::Predicate& predicate, common::RelationQueryMethod rqm,
                                       common::EntityQueryMethod eqm);
    // Takes many owners in one call and keys the result by owner id. Look an owner up with
    // value(), which gives an empty list for an id that is not there; operator[] on a non-const
    // hash would insert one.
    QHash<int, EntityRelationList> getRelationsOf(db::HandleType handle, const QList<int>& ownerIds,
                                                  common::RelationQueryMethod rqm, common::EntityQueryMethod eqm);
    QSet<common::RelationWithKeys> getRelationRecords(db::RelationType type, common::EntityQueryMethod method);
    EntityRelationPair getOneRelation(db::HandleType handle, const EntityPtr& owner, const common::Predicate& predicate,
                                      common::RelationQueryMethod rqm, common::EntityQueryMethod eqm);
    EntityRelationPair getMostRecentRelation(db::HandleType handle, const EntityPtr& owner);
    EntityRelationList getRelationBetween(db::HandleType handle, const EntityPtr& owner, const QDateTime& from,
                                          const QDateTime& to, common::EntityQueryMethod eqm);

private:
    // Only declared here, so its layout can change without touching the users of this header. It
    // is what entitySelect hands to rangeOf.
    struct EntitySelect;

    const StoreMapping::EntityClass& requireClass(db::EntityType type) const;
    EntitySelect entitySelect(db::EntityType type, const common::Predicate& predicate, common::EntityQueryMethod method,
                              const QString& extraCondition = QString());
    EntityList rangeOf(const EntitySelect& select, int limit, int offset, const QList<Ordering>& orderings);
    // The slot of a field the class has, else InvalidData.
    const StoreMapping::Slot& readableSlot(const StoreMapping::EntityClass& cls, const common::Field& field) const;
    EntityList loadEntities(const QSqlDatabase& db, const StoreMapping::EntityTable& table, const QString& sql,
                            const QVariantList& values, const QVector<StoreMapping::Slot>* bindings = nullptr);
    // The last argument is an optional way out for ids beside the returned pairs; it is null for
    // callers that have no use for them.
    EntityRelationList relationQuery(db::HandleType handle, const QList<int>& ownerIds,
                                     const common::Predicate& predicate, common::RelationQueryMethod rqm,
                                     common::EntityQueryMethod eqm, QList<int>* owners = nullptr);
    // Returns the text by value, so the caller's copy stays valid when another query is registered
    // while the statement runs.
    QString namedQuery(const QString& name) const;
    // Expresses a time range as a predicate, so it fits wherever the other helpers take a
    // condition.
    common::Predicate historicWindow(const StoreMapping::EntityClass& cls, const QDateTime& from,
                                     const QDateTime& to) const;

    // References cannot be reseated, so a reader stays bound to one mapping, one set of
    // connections and one owner for its whole life.
    const StoreMapping& _mapping;
    ConnectionProvider& _connections;
    const EntityLoader& _loader;
    common::IEntityService& _owner;
    // Mutable so that const members such as namedQuery can lock it. It is not recursive: a member
    // that holds it must not call another that locks it.
    mutable std::mutex _mutex;
    QHash<QString, QString> _queries;
};

} // namespace sarvik::backend
