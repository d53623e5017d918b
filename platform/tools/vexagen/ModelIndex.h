#pragma once

#include "Schema.h"

#include <QHash>

namespace vexagen {

// A stored value of a generated class, with its slot index.
struct Slot
{
    FieldDef def;
    QString key; // lower-camel name used by predicates
    QString owner; // class that declares the Field constant
    int ownerType = -1; // its type number, -1 for base-class fields
    int index = 0;
};

// One side of a relation as seen from an entity.
struct RoleAccess
{
    const RelationDef* relation = nullptr;
    QString role;
    QString singular;
    bool many = false;
    QString target;
    int handle = 0; // +H from the first side, -H from the second
    QString handleName;
};

// Derived facts about a resolved schema, shared by the generators.
class ModelIndex
{
public:
    explicit ModelIndex(const Schema& schema);

    const Schema& schema() const { return _schema; }
    const EntityDef* entity(const QString& name) const { return _entities.value(name); }
    const RelationDef* relation(const QString& name) const { return _relations.value(name); }
    const ComplexDef* complex(const QString& name) const { return _complexes.value(name); }
    const EnumDef* enumDef(const QString& name) const { return _enums.value(name); }

    bool isHistoric(const EntityDef& entity) const;
    QString baseClass(const EntityDef& entity) const;
    QList<const EntityDef*> derived(const EntityDef& entity) const;
    QList<Slot> entitySlots(const EntityDef& entity) const;
    QList<Slot> relationSlots(const RelationDef& relation) const;
    QList<Slot> complexSlots(const ComplexDef& complex) const;
    QList<RoleAccess> roles(const EntityDef& entity) const;
    // Accessor and field names that clash within a class, as errors.
    QStringList checkNames() const;

private:
    static QList<Slot> historicSlots(const QString& owner);

    const Schema& _schema;
    QHash<QString, const EntityDef*> _entities;
    QHash<QString, const RelationDef*> _relations;
    QHash<QString, const ComplexDef*> _complexes;
    QHash<QString, const EnumDef*> _enums;
};

} // namespace vexagen
