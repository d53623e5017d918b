#include "qorb/db/EntityDescriptor.h"

namespace qorb::db {

EntityDescriptor::EntityDescriptor(const QString& name, const QString& sqlName, int typeId, bool historic,
                                   const QString& parentName, const QList<FieldDescriptor>& fields)
    : _name(name), _sqlName(sqlName), _typeId(typeId), _historic(historic), _parentName(parentName), _fields(fields)
{
}

const EntityDescriptor* EntityDescriptor::getRoot() const
{
    const EntityDescriptor* root = this;
    while (root->_parent)
        root = root->_parent;
    return root;
}

QList<FieldDescriptor> EntityDescriptor::getFields() const
{
    return _parent ? _parent->getFields() + _fields : _fields;
}

const FieldDescriptor* EntityDescriptor::fieldByName(const QString& name) const
{
    for (const auto& field : _fields) {
        if (field.hasName(name))
            return &field;
    }
    return _parent ? _parent->fieldByName(name) : nullptr;
}

QString EntityDescriptor::getTableName() const
{
    return QStringLiteral("e_") + getRoot()->_sqlName;
}

bool EntityDescriptor::isA(int typeId) const
{
    for (const EntityDescriptor* d = this; d; d = d->_parent) {
        if (d->_typeId == typeId)
            return true;
    }
    return false;
}

} // namespace qorb::db
