#pragma once

#include "qorb/db/FieldDescriptor.h"

#include <QList>

namespace qorb::db {

class EntityDescriptor;

// A relation class. Side 1 is the first entity; it leads, and storage keeps
// the first/second order.
class QORBDB_EXPORT RelationDescriptor
{
public:
    struct Side
    {
        QString entityName;
        QString role;
        bool many = false;
        QString handleName;
        int handle = 0;
    };

    RelationDescriptor() = default;
    // sqlName: the snake_case form the schema generator derived from the name.
    RelationDescriptor(const QString& name, const QString& sqlName, int typeId, bool historic, const Side& side1,
                       const Side& side2, const QList<FieldDescriptor>& fields);

    const QString& getName() const { return _name; }
    int getTypeId() const { return _typeId; }
    bool isHistoric() const { return _historic; }
    // +H navigates from side 1 to side 2, -H back.
    const QString& handle1TypeName() const { return _side1.handleName; }
    const QString& handle2TypeName() const { return _side2.handleName; }
    int handle1() const { return _side1.handle; }
    int handle2() const { return _side2.handle; }
    const QString& entity1Name() const { return _side1.entityName; }
    const QString& entity2Name() const { return _side2.entityName; }
    const Side& side1() const { return _side1; }
    const Side& side2() const { return _side2; }
    bool leadingSide1() const { return true; }
    // The entity that owns the handle (the side navigated from).
    QString entityNameByHandleTypeName(const QString& handleName) const;
    // The entity reached through the handle.
    const EntityDescriptor* relatedEntityDescriptorByHandleTypeName(const QString& handleName) const;
    int handleByName(const QString& handleName) const;
    const QList<FieldDescriptor>& getFields() const { return _fields; }
    const FieldDescriptor* fieldByName(const QString& name) const;
    QString getTableName() const;

private:
    friend class ModelDescriptor;

    QString _name;
    QString _sqlName;
    int _typeId = -1;
    bool _historic = false;
    Side _side1;
    Side _side2;
    QList<FieldDescriptor> _fields;
    const EntityDescriptor* _entity1 = nullptr;
    const EntityDescriptor* _entity2 = nullptr;
};

} // namespace qorb::db
