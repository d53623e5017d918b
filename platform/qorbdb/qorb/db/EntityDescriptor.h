#pragma once

#include "qorb/db/FieldDescriptor.h"

#include <QList>
#include <QStringList>

namespace qorb::db {

// An entity class: its place in the hierarchy, its fields and its table.
class QORBDB_EXPORT EntityDescriptor
{
public:
    EntityDescriptor() = default;
    // sqlName: the snake_case form the schema generator derived from the name.
    EntityDescriptor(const QString& name, const QString& sqlName, int typeId, bool historic, const QString& parentName,
                     const QList<FieldDescriptor>& fields);

    const QString& getName() const { return _name; }
    int getTypeId() const { return _typeId; }
    bool isHistoric() const { return _historic; }
    const QString& getParentName() const { return _parentName; }
    const EntityDescriptor* getParent() const { return _parent; }
    const EntityDescriptor* getRoot() const;
    // Own fields first declared by this class.
    const QList<FieldDescriptor>& getOwnFields() const { return _fields; }
    // Every field the class stores, inherited ones first (the id is not a field).
    QList<FieldDescriptor> getFields() const;
    const FieldDescriptor* fieldByName(const QString& name) const;
    // All classes of one hierarchy share the root's table.
    QString getTableName() const;
    QList<int> getDerivedTypeIds() const { return _derived; }
    bool isA(int typeId) const;

private:
    friend class ModelDescriptor;

    QString _name;
    QString _sqlName;
    int _typeId = -1;
    bool _historic = false;
    QString _parentName;
    const EntityDescriptor* _parent = nullptr;
    QList<FieldDescriptor> _fields;
    QList<int> _derived;
};

} // namespace qorb::db
