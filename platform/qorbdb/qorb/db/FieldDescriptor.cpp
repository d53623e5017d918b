#include "qorb/db/FieldDescriptor.h"

namespace qorb::db {

FieldDescriptor::FieldDescriptor(const char* key, const QString& name, const QString& type, bool optional,
                                 int ownerType, int index, const QString& column, const QString& jsonKey,
                                 const QString& defaultValue)
    : _key(key), _name(name), _type(type), _optional(optional), _ownerType(ownerType), _index(index), _column(column),
      _jsonKey(jsonKey), _defaultValue(defaultValue)
{
}

bool FieldDescriptor::hasName(const QString& name) const
{
    return name == QLatin1String(_key) || name == _name;
}

} // namespace qorb::db
