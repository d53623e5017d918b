#include "qorb/db/ModelDescriptor.h"

namespace qorb::db {

ModelDescriptor::ModelDescriptor(int version) : _version(version) {}

void ModelDescriptor::addEntity(const EntityDescriptor& entity)
{
    _entities.push_back(entity);
    EntityDescriptor* stored = &_entities.back();
    _entitiesByName.insert(stored->getName(), stored);
    _entitiesById.insert(stored->getTypeId(), stored);
}

void ModelDescriptor::addRelation(const RelationDescriptor& relation)
{
    _relations.push_back(relation);
    RelationDescriptor* stored = &_relations.back();
    _relationsByName.insert(stored->getName(), stored);
    _relationsById.insert(stored->getTypeId(), stored);
    for (const auto* side : {&stored->_side1, &stored->_side2}) {
        _relationsByHandleName.insert(side->handleName, stored);
        _relationsByHandle.insert(side->handle, stored);
    }
}

void ModelDescriptor::finalize()
{
    for (auto& entity : _entities) {
        entity._parent = _entitiesByName.value(entity._parentName);
        entity._derived.clear();
    }
    for (auto& entity : _entities) {
        for (auto* p = const_cast<EntityDescriptor*>(entity._parent); p; p = const_cast<EntityDescriptor*>(p->_parent))
            p->_derived << entity._typeId;
    }
    for (auto& relation : _relations) {
        relation._entity1 = _entitiesByName.value(relation._side1.entityName);
        relation._entity2 = _entitiesByName.value(relation._side2.entityName);
    }
}

const EntityDescriptor* ModelDescriptor::entityByName(const QString& name) const
{
    return _entitiesByName.value(name);
}

const EntityDescriptor* ModelDescriptor::entityByTypeId(int typeId) const
{
    return _entitiesById.value(typeId);
}

const RelationDescriptor* ModelDescriptor::relationByName(const QString& name) const
{
    return _relationsByName.value(name);
}

const RelationDescriptor* ModelDescriptor::relationByTypeId(int typeId) const
{
    return _relationsById.value(typeId);
}

const RelationDescriptor* ModelDescriptor::relationByHandleName(const QString& handleName) const
{
    return _relationsByHandleName.value(handleName);
}

const RelationDescriptor* ModelDescriptor::relationByHandle(int handle) const
{
    return _relationsByHandle.value(handle);
}

QList<const EntityDescriptor*> ModelDescriptor::entities() const
{
    QList<const EntityDescriptor*> out;
    for (const auto& e : _entities)
        out << &e;
    return out;
}

QList<const RelationDescriptor*> ModelDescriptor::relations() const
{
    QList<const RelationDescriptor*> out;
    for (const auto& r : _relations)
        out << &r;
    return out;
}

QMultiMap<int, int> ModelDescriptor::getInheritanceMap() const
{
    QMultiMap<int, int> map;
    for (const auto& entity : _entities) {
        for (const EntityDescriptor* p = entity.getParent(); p; p = p->getParent())
            map.insert(entity.getTypeId(), p->getTypeId());
    }
    return map;
}

} // namespace qorb::db
