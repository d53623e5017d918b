#pragma once

#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/db/Entity.h"
#include "sarvik/db/RelationType.h"

#include "qorb/common/DelegateConnection.h"

#include <QMap>
#include <QMultiMap>
#include <QSet>
#include <QUuid>

#include <functional>
#include <memory>
#include <mutex>

class QDebug;
class QObject;

namespace sarvik::common {

class IEntityService;

// The unit in which entities and relation changes travel to be persisted.
// Portions are filed by type and under a tag ("created:" + typeName, ...).
class VEXA_ENTITY_EXPORT DataSet
{
public:
    using EntitySet = QSet<std::shared_ptr<db::Entity>>;
    using RelationSet = QSet<RelationWithKeys>;
    using EntityMap = QMap<db::EntityType, EntitySet>;
    using RelationMap = QMap<db::RelationType, RelationSet>;
    using PersistingHandler = std::function<void(DataSet&, const QMap<db::EntityType, QList<int>>&)>;
    using PersistedHandler = std::function<void(DataSet&, const QMap<db::EntityType, QMap<int, int>>&)>;

    static const QString deletedTag;
    static const QString createdTag;
    static const QString updatedTag;

    // Where get() looks: the data set, the service, or the data set first.
    enum Source { FromSet = 1, FromService = 2, FromBoth = 3 };

    DataSet();
    ~DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    const QUuid& getToken() const { return _token; }
    void setToken(const QUuid& token) { _token = token; }

    const EntityMap& getEntities() const { return _entities; }
    const RelationMap& getRelations() const { return _relations; }
    const QMap<QString, EntitySet>& getTaggedEntities() const { return _taggedEntities; }
    const QMap<QString, RelationSet>& getTaggedRelations() const { return _taggedRelations; }

    DataSet& addEntities(const EntitySet& entities, const QString& tag = QString());
    DataSet& addEntities(const EntityMap& entities);
    DataSet& addRelations(const RelationSet& relations, const QString& tag = QString());
    DataSet& addRelations(const RelationMap& relations);
    DataSet& removeEntities(const EntitySet& entities);
    DataSet& removeRelations(const RelationSet& relations);

    // The entities of a type that no deleted: portion holds.
    EntitySet filterDeleted(db::EntityType type) const;

    std::shared_ptr<db::Entity> getEntity(db::EntityType type, int id,
                                          const std::shared_ptr<IEntityService>& service = nullptr,
                                          Source source = FromSet) const;
    // The entity of class T or of a class derived from it with the id: looked
    // for in the set, then (for an id above 0, as new entities carry
    // temporary ones) asked of the service for current entities of T's
    // type. A source that includes the service needs one; null when neither
    // has the entity.
    template <typename T>
    std::shared_ptr<T> get(int id, const std::shared_ptr<IEntityService>& service = nullptr,
                           Source source = FromSet) const
    {
        return std::static_pointer_cast<T>(getOfClass(T::type, T::derivedTypes, id, service, source));
    }
    template <typename T>
    QList<std::shared_ptr<T>> getEntitiesOfType() const
    {
        QList<std::shared_ptr<T>> out;
        for (const auto& entity : _entities.value(T::type))
            out << std::static_pointer_cast<T>(entity);
        return out;
    }

    // Each entity of T's type, as a T, without a list of casts made first.
    template <typename T, typename Visit>
    void forEachEntityOfType(Visit visit) const
    {
        const auto found = _entities.constFind(T::type);
        if (found == _entities.constEnd())
            return;
        for (const auto& entity : found.value())
            visit(static_cast<const T&>(*entity));
    }

    // Deep copy: entities and relations cloned, tags kept, handlers not.
    std::shared_ptr<DataSet> clone() const;

    static QMultiMap<db::EntityType, db::EntityType> getInheritanceMap();

    // Handlers run on the thread that registered them.
    qorb::common::DelegateConnection addPersistingHandler(PersistingHandler handler);
    qorb::common::DelegateConnection addPersistedHandler(PersistedHandler handler);
    void invokePersistingHandlers(const QMap<db::EntityType, QList<int>>& ids);
    void invokePersistedHandlers(const QMap<db::EntityType, QMap<int, int>>& ids);

    // Waits (pumping events) until the new entities have their stored ids.
    // On time-out calls onTimeout (in the context object's thread) and returns false.
    bool waitForPersistentIds(int timeoutMs, std::function<void()> onTimeout = {}, QObject* context = nullptr) const;

private:
    struct Handlers;
    std::shared_ptr<db::Entity> getOfClass(db::EntityType type, const QList<db::EntityType>& derivedTypes, int id,
                                           const std::shared_ptr<IEntityService>& service, Source source) const;
    void fileEntity(const std::shared_ptr<db::Entity>& entity, const QString& tag);
    bool newEntitiesPersistent() const;

    QUuid _token;
    EntityMap _entities;
    RelationMap _relations;
    QMap<QString, EntitySet> _taggedEntities;
    QMap<QString, RelationSet> _taggedRelations;
    std::unique_ptr<Handlers> _handlers;
    mutable std::mutex _indexMutex;
};

VEXA_ENTITY_EXPORT QDebug operator<<(QDebug debug, const DataSet& dataSet);

} // namespace sarvik::common
