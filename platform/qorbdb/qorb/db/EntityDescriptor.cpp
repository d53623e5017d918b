#include "qorb/db/EntityDescriptor.h"

namespace qorb::db {

namespace {

QString snakeCase(const QString& name)
{
    QString out;
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c.isUpper()) {
            const bool prevLower = i > 0 && (name.at(i - 1).isLower() || name.at(i - 1).isDigit());
            const bool acronymEnd = i > 0 && name.at(i - 1).isUpper() && i + 1 < name.size() && name.at(i + 1).isLower();
            if ((prevLower || acronymEnd) && !out.endsWith(QLatin1Char('_')))
                out += QLatin1Char('_');
            out += c.toLower();
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

EntityDescriptor::EntityDescriptor(const QString& name, int typeId, bool historic, const QString& parentName,
                                   const QList<FieldDescriptor>& fields)
    : _name(name), _typeId(typeId), _historic(historic), _parentName(parentName), _fields(fields)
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
    return QStringLiteral("e_") + snakeCase(getRoot()->_name);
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
