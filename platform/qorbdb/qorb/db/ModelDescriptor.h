#pragma once

#include "qorb/db/EntityDescriptor.h"
#include "qorb/db/RelationDescriptor.h"

#include <QHash>
#include <QMultiMap>

#include <deque>

namespace qorb::db {

// The whole model of one version; built once, then read-only.
class QORBDB_EXPORT ModelDescriptor
{
public:
    explicit ModelDescriptor(int version = 0);
    ModelDescriptor(const ModelDescriptor&) = delete;
    ModelDescriptor& operator=(const ModelDescriptor&) = delete;

    void addEntity(const EntityDescriptor& entity);
    void addRelation(const RelationDescriptor& relation);
    // Links parents and sides; call after the last add.
    void finalize();

    int getVersion() const { return _version; }
    const EntityDescriptor* entityByName(const QString& name) const;
    const EntityDescriptor* entityByTypeId(int typeId) const;
    const RelationDescriptor* relationByName(const QString& name) const;
    const RelationDescriptor* relationByTypeId(int typeId) const;
    const RelationDescriptor* relationByHandleName(const QString& handleName) const;
    const RelationDescriptor* relationByHandle(int handle) const;
    QList<const EntityDescriptor*> entities() const;
    QList<const RelationDescriptor*> relations() const;
    // Entity type -> every ancestor type under which its entities are filed too.
    QMultiMap<int, int> getInheritanceMap() const;

private:
    int _version;
    std::deque<EntityDescriptor> _entities;
    std::deque<RelationDescriptor> _relations;
    QHash<QString, EntityDescriptor*> _entitiesByName;
    QHash<int, EntityDescriptor*> _entitiesById;
    QHash<QString, RelationDescriptor*> _relationsByName;
    QHash<int, RelationDescriptor*> _relationsById;
    QHash<QString, RelationDescriptor*> _relationsByHandleName;
    QHash<int, RelationDescriptor*> _relationsByHandle;
};

} // namespace qorb::db
