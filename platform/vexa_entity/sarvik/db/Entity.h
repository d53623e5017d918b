#pragma once

#include "sarvik/common/EntityQueryMethod.h"
#include "sarvik/common/RelationQueryMethod.h"
#include "sarvik/db/EntityFieldStore.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/HandleType.h"
#include "sarvik/db/PointerHash.h"

#include "qorb/common/DelegateConnection.h"

#include <QList>

#include <functional>
#include <memory>
#include <utility>

namespace qorb::common {
template <typename... Args>
class Delegate;
}

namespace sarvik::common {
class IEntityService;
class Predicate;
} // namespace sarvik::common

namespace sarvik::db {

class Relation;
class ObservableComplexType;

using EntityRelationPair = std::pair<std::shared_ptr<class Entity>, std::shared_ptr<Relation>>;

// Base of every entity class. Entities are compared by identity; the id is
// unique within a type (temporary ids of new entities are negative).
class VEXA_ENTITY_EXPORT Entity : public EntityFieldStore, public std::enable_shared_from_this<Entity>
{
public:
    static constexpr common::Field Id{-1, -1, "id"};

    ~Entity() override;
    Entity& operator=(const Entity&) = delete;

    int getId() const { return _id; }
    void setId(int id) { _id = id; }
    virtual EntityType getType() const = 0;
    virtual QString getTypeName() const = 0;
    // A copy of fields, dirty bits, id, flags and user data; no service, no handlers.
    virtual std::shared_ptr<Entity> clone() const = 0;
    // True for the own type and every ancestor type.
    virtual bool isInstanceOf(EntityType type) const = 0;

    bool isPersistent() const { return _persistent; }
    void setPersistent(bool persistent) { _persistent = persistent; }
    bool isRemoved() const { return _removed; }
    void setRemoved(bool removed) { _removed = removed; }
    QString getUserData() const { return _userData; }
    void setUserData(const QString& userData) { _userData = userData; }

    QVariant getField(const QString& name) const override;
    QVariant getFieldValue(const common::Field& field) const;
    // Writes a field of this entity's class or its bases as its setter does
    // (a change marks it dirty and tells the handlers); false, writing
    // nothing, for the id and for fields of other classes.
    bool setFieldValue(const common::Field& field, const QVariant& value);
    // Whether the field belongs to this entity's class or one of its bases.
    bool hasField(const common::Field& field) const;
    // Copies every field value; markDirty decides whether they count as changes.
    void importFieldsFrom(const Entity& other, bool markDirty);

    qorb::common::DelegateConnection addModifiedHandler(std::function<void()> handler);
    void removeModifiedHandler(qorb::common::DelegateConnection& connection);

    std::shared_ptr<common::IEntityService> getService() const { return _service.lock(); }
    void setService(const std::weak_ptr<common::IEntityService>& service) { _service = service; }
    void clearService() { _service.reset(); }
    bool isServiceSet() const { return !_service.expired(); }

    // Delegate to the service; without one they throw std::logic_error.
    int persist();
    void update();
    void remove();

protected:
    Entity(bool persistent, const std::shared_ptr<common::IEntityService>& service, int id, const FieldTable& table);
    Entity(const Entity& other);

    void setFieldAt(int index, const QVariant& value);
    void onFieldChanged(int index) override;

    // Relation access through the service. Without one (a clone) the
    // getters answer empty and the changers throw std::logic_error.
    QList<EntityRelationPair> relatedAll(HandleType handle, common::RelationQueryMethod rqm,
                                         common::EntityQueryMethod eqm) const;
    QList<EntityRelationPair> relatedMany(HandleType handle, const common::Predicate& predicate,
                                          common::RelationQueryMethod rqm, common::EntityQueryMethod eqm) const;
    EntityRelationPair relatedOne(HandleType handle, const common::Predicate& predicate,
                                  common::RelationQueryMethod rqm, common::EntityQueryMethod eqm) const;
    EntityRelationPair relatedFirst(HandleType handle, common::EntityQueryMethod eqm) const;
    EntityRelationPair relatedMostRecent(HandleType handle) const;
    int relatedCount(HandleType handle, const common::Predicate& predicate, common::RelationQueryMethod rqm,
                     common::EntityQueryMethod eqm) const;
    void linkRelated(HandleType handle, const std::shared_ptr<Entity>& other,
                     const std::shared_ptr<Relation>& relation);
    void setOrReplaceRelated(HandleType handle, const std::shared_ptr<Entity>& other,
                             const std::shared_ptr<Relation>& relation);
    void unlinkRelated(HandleType handle, const std::shared_ptr<Entity>& other,
                       const std::shared_ptr<Relation>& relation);
    void relinkRelated(HandleType handle, const std::shared_ptr<Entity>& oldOther,
                       const std::shared_ptr<Entity>& newOther, const std::shared_ptr<Relation>& oldRelation,
                       const std::shared_ptr<Relation>& newRelation);
    void clearRelated(HandleType handle);

private:
    std::shared_ptr<common::IEntityService> requireService() const;
    std::shared_ptr<Entity> self() const;
    void announceModified() const;

    int _id;
    bool _persistent;
    bool _removed = false;
    QString _userData;
    std::weak_ptr<common::IEntityService> _service;
    std::unique_ptr<qorb::common::Delegate<>> _modified;
};

} // namespace sarvik::db
