#include "sarvik/db/Entity.h"

#include "sarvik/common/IEntityService.h"
#include "sarvik/db/IHistoric.h"
#include "sarvik/db/Relation.h"

#include "qorb/common/Delegate.h"

#include <stdexcept>

namespace sarvik::db {

Entity::Entity(bool persistent, const std::shared_ptr<common::IEntityService>& service, int id, const FieldTable& table)
    : EntityFieldStore(table), _id(id), _persistent(persistent), _service(service)
{
}

Entity::Entity(const Entity& other)
    : EntityFieldStore(other), std::enable_shared_from_this<Entity>(), _id(other._id), _persistent(other._persistent),
      _removed(other._removed), _userData(other._userData)
{
}

Entity::~Entity() = default;

QVariant Entity::getField(const QString& name) const
{
    if (name == QLatin1String("id") || name == QLatin1String("Id"))
        return _id;
    return EntityFieldStore::getField(name);
}

QVariant Entity::getFieldValue(const common::Field& field) const
{
    if (field.isId())
        return _id;
    if (!hasField(field))
        return {};
    return EntityFieldStore::getFieldValue(field);
}

bool Entity::setFieldValue(const common::Field& field, const QVariant& value)
{
    if (field.isId() || field.getOwnerType() < 0 || !hasField(field) || field.getIndex() >= fieldCount())
        return false;
    setFieldAt(field.getIndex(), value);
    return true;
}

bool Entity::hasField(const common::Field& field) const
{
    if (field.isId())
        return true;
    // Owner -1 marks the validity bounds, which only historic entities have.
    if (field.getOwnerType() < 0)
        return dynamic_cast<const IHistoric*>(this) != nullptr;
    return isInstanceOf(static_cast<EntityType>(field.getOwnerType()));
}

void Entity::importFieldsFrom(const Entity& other, bool markDirty)
{
    const int count = std::min(fieldCount(), other.fieldCount());
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        if (markDirty) {
            changed |= storeFieldValue(i, other.fieldValueAt(i));
        } else {
            loadFieldValue(i, deepCopy(other.fieldValueAt(i)));
            setFieldDirty(i, false);
        }
    }
    if (changed)
        announceModified();
}

qorb::common::DelegateConnection Entity::addModifiedHandler(std::function<void()> handler)
{
    // Made with the first handler: entities are read by the ten thousand and few are watched.
    if (!_modified)
        _modified = std::make_unique<qorb::common::Delegate<>>();
    return _modified->add(std::move(handler));
}

void Entity::removeModifiedHandler(qorb::common::DelegateConnection& connection)
{
    connection.disconnect();
}

void Entity::setFieldAt(int index, const QVariant& value)
{
    if (storeFieldValue(index, value))
        announceModified();
}

void Entity::onFieldChanged(int)
{
    announceModified();
}

void Entity::announceModified() const
{
    if (_modified)
        _modified->invoke();
}

std::shared_ptr<common::IEntityService> Entity::requireService() const
{
    auto service = _service.lock();
    if (!service)
        throw std::logic_error("Entity is not attached to an entity service: " + getTypeName().toStdString());
    return service;
}

std::shared_ptr<Entity> Entity::self() const
{
    return std::const_pointer_cast<Entity>(shared_from_this());
}

int Entity::persist()
{
    return requireService()->persist(getType(), self());
}

void Entity::update()
{
    requireService()->update(getType(), self());
}

void Entity::remove()
{
    requireService()->remove(getType(), self());
}

QList<EntityRelationPair> Entity::relatedAll(HandleType handle, common::RelationQueryMethod rqm,
                                             common::EntityQueryMethod eqm) const
{
    const auto service = _service.lock();
    return service ? service->getAllRelation(handle, self(), rqm, eqm) : QList<EntityRelationPair>();
}

QList<EntityRelationPair> Entity::relatedMany(HandleType handle, const common::Predicate& predicate,
                                              common::RelationQueryMethod rqm, common::EntityQueryMethod eqm) const
{
    const auto service = _service.lock();
    return service ? service->getManyRelation(handle, self(), predicate, rqm, eqm) : QList<EntityRelationPair>();
}

EntityRelationPair Entity::relatedOne(HandleType handle, const common::Predicate& predicate,
                                      common::RelationQueryMethod rqm, common::EntityQueryMethod eqm) const
{
    const auto service = _service.lock();
    return service ? service->getOneRelation(handle, self(), predicate, rqm, eqm) : EntityRelationPair();
}

EntityRelationPair Entity::relatedFirst(HandleType handle, common::EntityQueryMethod eqm) const
{
    const auto all = relatedAll(handle, common::RelationQueryMethod::Current, eqm);
    return all.isEmpty() ? EntityRelationPair() : all.first();
}

EntityRelationPair Entity::relatedMostRecent(HandleType handle) const
{
    const auto service = _service.lock();
    return service ? service->getMostRecentRelation(handle, self()) : EntityRelationPair();
}

int Entity::relatedCount(HandleType handle, const common::Predicate& predicate, common::RelationQueryMethod rqm,
                         common::EntityQueryMethod eqm) const
{
    const auto service = _service.lock();
    return service ? service->getRelationCount(handle, self(), predicate, rqm, eqm) : 0;
}

void Entity::linkRelated(HandleType handle, const std::shared_ptr<Entity>& other,
                         const std::shared_ptr<Relation>& relation)
{
    requireService()->linkRelation(handle, self(), other, relation);
}

void Entity::setOrReplaceRelated(HandleType handle, const std::shared_ptr<Entity>& other,
                                 const std::shared_ptr<Relation>& relation)
{
    const auto service = requireService();
    const auto current = relatedFirst(handle, common::EntityQueryMethod::All);
    if (current.first)
        service->relinkRelation(handle, self(), current.first, other, current.second, relation);
    else
        service->linkRelation(handle, self(), other, relation);
}

void Entity::unlinkRelated(HandleType handle, const std::shared_ptr<Entity>& other,
                           const std::shared_ptr<Relation>& relation)
{
    requireService()->unlinkRelation(handle, self(), other, relation, false, false, QDateTime());
}

void Entity::relinkRelated(HandleType handle, const std::shared_ptr<Entity>& oldOther,
                           const std::shared_ptr<Entity>& newOther, const std::shared_ptr<Relation>& oldRelation,
                           const std::shared_ptr<Relation>& newRelation)
{
    requireService()->relinkRelation(handle, self(), oldOther, newOther, oldRelation, newRelation);
}

void Entity::clearRelated(HandleType handle)
{
    requireService()->clearRelation(handle, self());
}

} // namespace sarvik::db
