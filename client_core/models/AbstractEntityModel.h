#pragma once

#include "porvane_client_core_export.h"

#include "models/CustomRoles.h"
#include "models/EntityModelSignalProxy.h"

#include "sarvik/common/IDSignalProxy.h"
#include "sarvik/common/IEntityService.h"
#include "sarvik/db/Entity.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QModelIndex>
#include <QSet>
#include <QVariant>
#include <QVariantList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace sarvik::client {

class EntityManager;

namespace core {
class IAlertsManager;
}

// The mix-in that turns a Qt item model into a live list of entities: the
// row record, the shared roles and display texts, role delegates,
// constraints, following an entity manager (or the service's signals) and
// mass changes. The concrete model derives from a Qt model class and from
// this, and keeps the rows.
class PORVANE_CLIENT_CORE_EXPORT AbstractEntityModel
{
public:
    // One row: the entity's type number (-10 for pseudo entities) and the
    // entity. Rows are identified by (type, id).
    struct InnerStructure
    {
        int type = -1;
        std::shared_ptr<db::Entity> entity;
    };

    enum ConstraintScope { OnUpdate = 1, OnAdd = 2 };
    using ConstraintPredicate = std::function<bool(InnerStructure&)>;
    struct Constraint
    {
        ConstraintPredicate predicate;
        int scope = OnUpdate | OnAdd;
    };

    using RoleDelegate = std::function<QVariant(const QModelIndex&, const InnerStructure&)>;
    using EntityPtr = std::shared_ptr<db::Entity>;
    using DependencyFunction = std::function<QSet<EntityPtr>(EntityPtr)>;

    enum Flags {
        SortAfterAdd = 0x0400,
        FollowServicePersisted = 0x0800,
        FollowServiceUpdated = 0x1000,
    };

    // The MIME format of entity drags between entity lists and selectors.
    static const QString entityMimeType;

    // Walks the rows of column 0 from the top.
    class PORVANE_CLIENT_CORE_EXPORT iterator
    {
    public:
        iterator(AbstractEntityModel* model, int row);

        InnerStructure operator*() const;
        iterator& operator++();
        bool operator==(const iterator& other) const;
        bool operator!=(const iterator& other) const { return !(*this == other); }
        int row() const { return currentRow; }

    private:
        QModelIndex index;
        AbstractEntityModel* model;
        EntityPtr entity;
        int type = -1;
        int currentRow;
    };

    AbstractEntityModel(std::shared_ptr<common::IEntityService> service, bool cached);
    AbstractEntityModel(std::shared_ptr<EntityManager> manager, bool cached);
    AbstractEntityModel(const AbstractEntityModel&) = delete;
    AbstractEntityModel& operator=(const AbstractEntityModel&) = delete;

    virtual void setAndConnectEntityManager(std::shared_ptr<EntityManager> manager, bool doNotConnect);
    virtual ~AbstractEntityModel();
    virtual bool isIndexValid(const QModelIndex& index) const;
    virtual QVariant data(const QModelIndex& index, int role) const;
    virtual void setFlags(int flags);
    virtual void enableFunctionality(Flags flag);
    virtual void disableFunctionality(Flags flag);
    virtual bool isEnabled(Flags flag) const;
    virtual void cache(const InnerStructure& row);
    virtual bool isContainsEntity(int type, int id) const = 0;
    virtual EntityPtr getEntity(const QModelIndex& index) const = 0;
    virtual int getEntityType(const QModelIndex& index) const = 0;
    virtual int rowCount(const QModelIndex& parent) const = 0;
    virtual QModelIndex index(int row, int column, const QModelIndex& parent) const = 0;
    virtual QModelIndex findEntity(int type, int id) const = 0;
    virtual void sortInnerStructure();
    virtual void storeEntity(InnerStructure row) = 0;
    virtual void updateEntity(int type, int id) = 0;
    virtual void removeEntity(int type, int id) = 0;
    virtual void persistEntity(InnerStructure& row, int previousId);
    virtual void storeEntities(const QList<InnerStructure>& rows);
    virtual void updateEntities(int type, const QList<int>& ids);
    virtual void removeEntities(int type, const QList<int>& ids);

    // How an entity looks in every entity list, by type and role. A door's
    // icon is red while the alerts manager has alerts on it; without one it
    // shows none.
    static QVariant dataByEntity(const EntityPtr& entity, db::EntityType type, int role,
                                 core::IAlertsManager* alerts = nullptr);
    // Whose alerts the rows' door icons show.
    void setAlertsManager(std::shared_ptr<core::IAlertsManager> alerts);

    void disconnectEntityManager();

    bool addNonTypedEntity(EntityPtr entity, bool sort);
    template <typename T>
    bool addEntity(std::shared_ptr<T> entity, bool sort);
    template <typename T>
    void addEntities(const QList<std::shared_ptr<T>>& entities);
    template <typename T>
    void loadEntities(const QList<ConstraintPredicate>& predicates, common::EntityQueryMethod method);
    template <typename T>
    void connectServiceSignals();

    // Throws std::runtime_error when the role has a delegate already.
    void addRoleDelegate(int role, RoleDelegate delegate);
    void addRoleDelegate(CustomRoles role, RoleDelegate delegate);
    void clearRoleDelegates();
    QVariant data(const QModelIndex& index, CustomRoles role) const;

    // Returns a handle for removeConstraint.
    const Constraint* addConstraint(ConstraintPredicate predicate, ConstraintScope scope);
    const Constraint* addConstraint(ConstraintPredicate predicate, int scope);
    void removeConstraint(const Constraint* constraint);
    void clearConstraints();

    // Ready-made predicates; one that looks at a single entity type lets
    // every other type pass.
    static ConstraintPredicate typeConstraint(QList<int> types, bool includePseudo);
    static ConstraintPredicate excludeTypeConstraint(const QList<int>& types);
    static ConstraintPredicate getUserNotGuestConstraint();
    static ConstraintPredicate getUserWithoutGroupConstraint();
    static ConstraintPredicate getBuiltinDoorProfileConstraint();
    static ConstraintPredicate getValidReaderConstraint();
    static ConstraintPredicate getNonExtiReadersConstraint();

    // Mass changes do not nest: the first end closes one. Views see one
    // reset around them.
    void beginMassChange();
    void endMassChange();
    bool isInMassChange() const { return massChangeDepth > 0; }

    // Silences the model's signals; views see one reset around the silent
    // period so that no proxy keeps a stale mapping.
    void setSignalingEnabled(bool enabled);
    bool isSignalingEnabled() const { return signalingEnabled; }
    EntityModelSignalProxy* getSignalProxy() const { return signalProxy; }

    void setEntityUpdateDependencies(DependencyFunction dependencies);

    void removeOneEntity(int type, int id);

    iterator begin();
    iterator end();

protected:
    void setEntityManager(std::shared_ptr<EntityManager> manager);
    std::shared_ptr<EntityManager> getEntityManager() const { return entityManager; }
    std::shared_ptr<common::IEntityService> getEntityService() const { return entityService; }

    // Runs when the manager reports the row's entity changed: updates it and
    // the entities depending on it, dropping those that fail a constraint.
    void refreshEntity(const InnerStructure& row);
    // Whether every constraint of the scope accepts the row.
    bool passesConstraints(InnerStructure& row, ConstraintScope scope) const;

    // Called when signalling goes off and on again; the concrete model opens
    // and closes a model reset there.
    virtual void signalingSuspended() {}
    virtual void signalingResumed() {}

private:
    template <typename T>
    void onServiceEntitiesPersisted(const QList<int>& ids);
    void collectDependentEntities(QSet<EntityPtr>& collected, const EntityPtr& entity) const;
    void connectEntityManager();
    void disconnectManagerConnections();
    void connectServiceSignal(db::EntityType type, Flags flag, std::function<void(const QList<int>&)> handler);
    bool isServiceMode() const { return !entityManager; }

    QList<QMetaObject::Connection> serviceConnections;
    QHash<int, bool> connectedServiceTypes;
    std::shared_ptr<common::IEntityService> entityService;
    std::vector<std::unique_ptr<Constraint>> constraints;
    EntityModelSignalProxy* signalProxy;
    int functionality = 0xFFFF;
    bool cached;
    bool signalingEnabled = true;
    int massChangeDepth = 0;
    bool signalingBeforeMassChange = false;
    std::shared_ptr<EntityManager> entityManager;
    std::shared_ptr<core::IAlertsManager> alertsManager;
    bool managerConnected = false;
    std::array<QMetaObject::Connection, 7> managerConnections;
    DependencyFunction entityUpdateDependencies;
    QMap<int, RoleDelegate> roleDelegates;
};

template <typename T>
bool AbstractEntityModel::addEntity(std::shared_ptr<T> entity, bool sort)
{
    if (isServiceMode())
        connectServiceSignals<T>();
    InnerStructure row{static_cast<int>(T::type), entity};
    if (!passesConstraints(row, OnAdd))
        return false;
    storeEntity(row);
    if (cached)
        cache(row);
    if (sort && isEnabled(SortAfterAdd) && !isInMassChange())
        sortInnerStructure();
    return true;
}

template <typename T>
void AbstractEntityModel::addEntities(const QList<std::shared_ptr<T>>& entities)
{
    for (const auto& entity : entities)
        addEntity<T>(entity, false);
    if (isEnabled(SortAfterAdd) && !isInMassChange())
        sortInnerStructure();
    if (isServiceMode())
        connectServiceSignals<T>();
}

template <typename T>
void AbstractEntityModel::loadEntities(const QList<ConstraintPredicate>& predicates, common::EntityQueryMethod method)
{
    for (const auto& predicate : predicates)
        addConstraint(predicate, OnUpdate | OnAdd);
    QList<std::shared_ptr<T>> typed;
    for (const auto& entity : entityService->getAll(T::type, method))
        typed << std::static_pointer_cast<T>(entity);
    addEntities<T>(typed);
}

template <typename T>
void AbstractEntityModel::connectServiceSignals()
{
    const int type = static_cast<int>(T::type);
    if (connectedServiceTypes.contains(type))
        return;
    connectServiceSignal(T::type, FollowServicePersisted,
                         [this](const QList<int>& ids) { onServiceEntitiesPersisted<T>(ids); });
    connectServiceSignal(T::type, FollowServiceUpdated,
                         [this, type](const QList<int>& ids) { updateEntities(type, ids); });
    connectedServiceTypes.insert(type, true);
}

template <typename T>
void AbstractEntityModel::onServiceEntitiesPersisted(const QList<int>& ids)
{
    QVariantList idValues;
    for (int id : ids)
        idValues << id;
    const common::Predicate inIds(common::Predicate::InList, db::Entity::Id, idValues);
    QList<std::shared_ptr<T>> typed;
    for (const auto& entity : entityService->getMany(T::type, inIds, common::EntityQueryMethod::Current))
        typed << std::static_pointer_cast<T>(entity);
    addEntities<T>(typed);
}

} // namespace sarvik::client
