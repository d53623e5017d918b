/*
 * Answers lookups on a relation between two entities, where a handle name picks one side and the
 * answer is that side's own data or the entity opposite. A name that matches neither side yields
 * an empty string, 0 or null.
 */
#include "qorb/db/RelationDescriptor.h"

#include "qorb/db/EntityDescriptor.h"

namespace qorb::db {

RelationDescriptor::RelationDescriptor(const QString& name, const QString& sqlName, int typeId, bool historic,
                                       const Side& side1, const Side& side2, const QList<FieldDescriptor>& fields)
    : _name(name), _sqlName(sqlName), _typeId(typeId), _historic(historic), _side1(side1), _side2(side2),
      _fields(fields)
{
}

QString RelationDescriptor::entityNameByHandleTypeName(const QString& handleName) const
{
    if (handleName == _side1.handleName)
        return _side1.entityName;
    if (handleName == _side2.handleName)
        return _side2.entityName;
    return {};
}

// Crosses over: the handle of side 1 leads to _entity2, that of side 2 to _entity1. The
// constructor leaves both null.
const EntityDescriptor* RelationDescriptor::relatedEntityDescriptorByHandleTypeName(const QString& handleName) const
{
    if (handleName == _side1.handleName)
        return _entity2;
    if (handleName == _side2.handleName)
        return _entity1;
    return nullptr;
}

int RelationDescriptor::handleByName(const QString& handleName) const
{
    if (handleName == _side1.handleName)
        return _side1.handle;
    if (handleName == _side2.handleName)
        return _side2.handle;
    return 0;
}

const FieldDescriptor* RelationDescriptor::fieldByName(const QString& name) const
{
    // Iterates by reference because a pointer into _fields is returned; it lasts only while that
    // list stays unchanged.
    for (const auto& field : _fields) {
        if (field.hasName(name))
            return &field;
    }
    return nullptr;
}

QString RelationDescriptor::getTableName() const
{
    return QStringLiteral("r_") + _sqlName;
}

} // namespace qorb::db
