#pragma once

#include "qorbdb_export.h"

#include <QString>

namespace qorb::db {

// One stored field of an entity or relation class.
class QORBDB_EXPORT FieldDescriptor
{
public:
    FieldDescriptor() = default;
    FieldDescriptor(const char* key, const QString& name, const QString& type, bool optional, int ownerType, int index,
                    const QString& column, const QString& jsonKey, const QString& defaultValue);

    const char* key() const { return _key; } // lower-camel name, as predicates name it
    const QString& getName() const { return _name; }
    const QString& getType() const { return _type; } // "QString", "enum:DoorKind", "complex:SavedPage"
    bool isOptional() const { return _optional; }
    int getOwnerType() const { return _ownerType; }
    int getIndex() const { return _index; }
    const QString& getColumnName() const { return _column; }
    const QString& getJsonKey() const { return _jsonKey; }
    const QString& getDefaultValue() const { return _defaultValue; }
    bool hasName(const QString& name) const;

private:
    const char* _key = "";
    QString _name;
    QString _type;
    bool _optional = false;
    int _ownerType = -1;
    int _index = -1;
    QString _column;
    QString _jsonKey;
    QString _defaultValue;
};

} // namespace qorb::db
