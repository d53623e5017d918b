#pragma once

#include "vexa_backend_core_export.h"

#include "sarvik/common/Field.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/ValueKind.h"

#include "qorb/db/ModelDescriptor.h"

#include <QHash>
#include <QVariantList>
#include <QVector>

#include <deque>
#include <memory>

namespace sarvik::backend {

// Where the model lives in the database, derived once from the descriptors:
// one table per entity hierarchy (every class's fields as columns) and one
// per relation class.
class VEXA_BACKEND_CORE_EXPORT StoreMapping
{
public:
    struct Column
    {
        QString name;
        QString fieldType; // as the descriptor writes it
        db::ValueKind kind = db::ValueKind::String;
        QString complexType;
    };
    // A value slot of a class and the table column that stores it.
    struct Slot
    {
        int slot = -1;
        int column = -1;
        int ownerType = -1; // -1: the validity bounds
        bool optional = false;
        db::ValueKind kind = db::ValueKind::String;
        QString complexType;
    };
    struct EntityTable
    {
        QString name;
        const qorb::db::EntityDescriptor* root = nullptr;
        QVector<Column> columns;
    };
    struct EntityClass
    {
        const qorb::db::EntityDescriptor* descriptor = nullptr;
        const EntityTable* table = nullptr;
        QVector<Slot> bindings; // in slot order
        QVariantList typeIds; // the class and its derived classes
        bool historic = false; // has the validity bounds
        const Slot* slotAt(int slot) const;
    };
    struct RelationTable
    {
        const qorb::db::RelationDescriptor* descriptor = nullptr;
        QString name;
        QVector<Column> columns;
        QVector<Slot> bindings;
        bool historic = false;
        const EntityClass* first = nullptr;
        const EntityClass* second = nullptr;
        const Slot* slotAt(int slot) const;
    };

    explicit StoreMapping(std::shared_ptr<const qorb::db::ModelDescriptor> model);
    StoreMapping(const StoreMapping&) = delete;
    StoreMapping& operator=(const StoreMapping&) = delete;

    const qorb::db::ModelDescriptor& model() const { return *_model; }
    QList<const EntityTable*> entityTables() const;
    QList<const RelationTable*> relationTables() const;
    const EntityClass* entityClass(int typeId) const { return _classes.value(typeId); }
    // The type and its base types, the type first: a change of a derived class is also one of
    // each base class. Empty for a type the store does not know.
    QList<db::EntityType> withBases(int typeId) const;
    const RelationTable* relationTable(int relationType) const { return _relations.value(relationType); }
    const RelationTable* relationByHandle(int handle) const;
    // Whether a class may hold a field (its own, an ancestor's, or the bounds).
    static bool owns(const EntityClass& cls, const common::Field& field);
    // The slot that stores a field, looked up in the field's owner class.
    const Slot* fieldSlot(const EntityClass& queried, const common::Field& field) const;
    // A digest of tables, columns, types and relation ends; equal digests need no upgrade.
    QString descriptorHash() const;

private:
    void addHierarchy(const qorb::db::EntityDescriptor& root, const QList<const qorb::db::EntityDescriptor*>& members);
    void addRelation(const qorb::db::RelationDescriptor& relation);

    std::shared_ptr<const qorb::db::ModelDescriptor> _model;
    std::deque<EntityTable> _tables;
    std::deque<EntityClass> _classStore;
    std::deque<RelationTable> _relationStore;
    QHash<int, const EntityClass*> _classes;
    QHash<int, const RelationTable*> _relations;
};

} // namespace sarvik::backend
