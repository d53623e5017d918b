/*
 * Derives tables, columns and slot bindings from the model descriptors, all within the
 * constructor; the other public methods only read the result. Hierarchies come first, because
 * relations find their end classes through the index the hierarchies fill. Columns collect in the
 * table while each class is bound, and a binding refers to its column by position. Classes, tables
 * and relations sit in deques, so the pointers held between them and handed to callers last as
 * long as the mapping.
 */
#include "sarvik/backend/store/sql/StoreMapping.h"

#include "sarvik/backend/store/sql/SqlValueCodec.h"

#include <QCryptographicHash>

#include <algorithm>
#include <stdexcept>

namespace sarvik::backend {

namespace {

// Null when no binding carries the slot, so callers must check.
const StoreMapping::Slot* findSlot(const QVector<StoreMapping::Slot>& bindings, int slot)
{
    // Slots numbered from 0 without gaps sit at their own index and need no search. With slots 0,
    // 1, 3, asking for 3 fails the size check and the scan finds it at index 2; asking for 2 meets
    // slot 3 there and ends as null.
    if (slot >= 0 && slot < bindings.size() && bindings.at(slot).slot == slot)
        return &bindings.at(slot);
    for (const auto& s : bindings) {
        if (s.slot == slot)
            return &s;
    }
    return nullptr;
}

// Columns for the fields, shared by name within one table; a name used with
// two types is a model error.
QVector<StoreMapping::Slot> bindFields(const QString& table, const QList<qorb::db::FieldDescriptor>& fields,
                                       QVector<StoreMapping::Column>& columns)
{
    QVector<StoreMapping::Slot> bindings;
    for (const auto& field : fields) {
        // The columns may already hold those of classes bound earlier to this table, so siblings
        // that declare the same name and type share one column.
        auto it = std::find_if(columns.begin(), columns.end(),
                               [&](const StoreMapping::Column& c) { return c.name == field.getColumnName(); });
        if (it == columns.end()) {
            columns.push_back({field.getColumnName(), field.getType(), SqlValueCodec::kindOf(field.getType()),
                               SqlValueCodec::complexTypeOf(field.getType())});
            // Appending may reallocate the vector, which invalidates the old iterator; the
            // position computed below needs a fresh one.
            it = columns.end() - 1;
        } else if (it->fieldType != field.getType()) {
            // Types are compared as the descriptor's text. The exception leaves the constructor,
            // so no mapping exists for such a model.
            throw std::logic_error(QStringLiteral("Column %1.%2 is declared with two types")
                                       .arg(table, field.getColumnName())
                                       .toStdString());
        }
        // A position rather than a pointer: it stays right while later classes append columns to
        // the same table.
        bindings.push_back({field.getIndex(), int(it - columns.begin()), field.getOwnerType(), field.isOptional(),
                            it->kind, it->complexType});
    }
    // The direct lookup in findSlot relies on this order.
    std::sort(bindings.begin(), bindings.end(), [](const auto& a, const auto& b) { return a.slot < b.slot; });
    return bindings;
}

} // namespace

const StoreMapping::Slot* StoreMapping::EntityClass::slotAt(int slot) const
{
    return findSlot(bindings, slot);
}

const StoreMapping::Slot* StoreMapping::RelationTable::slotAt(int slot) const
{
    return findSlot(bindings, slot);
}

StoreMapping::StoreMapping(std::shared_ptr<const qorb::db::ModelDescriptor> model) : _model(std::move(model))
{
    // Each hierarchy's members in the model's order, gathered in one pass.
    const QList<const qorb::db::EntityDescriptor*> entities = _model->entities();
    // Keyed by root, so that each class lands in the table of its whole hierarchy.
    QHash<const qorb::db::EntityDescriptor*, QList<const qorb::db::EntityDescriptor*>> members;
    for (const auto* entity : entities)
        members[entity->getRoot()] << entity;
    // Only a class without a parent opens a table; derived classes are added with their root.
    for (const auto* entity : entities) {
        if (!entity->getParent())
            addHierarchy(*entity, members.value(entity));
    }
    // Must follow the entities: addRelation resolves both ends through the classes registered
    // above.
    for (const auto* relation : _model->relations())
        addRelation(*relation);
}

void StoreMapping::addHierarchy(const qorb::db::EntityDescriptor& root,
                                const QList<const qorb::db::EntityDescriptor*>& members)
{
    _tables.push_back({root.getTableName(), &root, {}});
    // The reference, and the pointer each class keeps to it, survive later tables because a
    // deque's push_back does not move its elements.
    EntityTable& table = _tables.back();
    for (const auto* member : members) {
        EntityClass cls;
        cls.descriptor = member;
        cls.table = &table;
        // Extends the table's columns with each member. If the first member brings 3 columns and
        // the second has 5 fields, 3 of them matching, the table ends with 5.
        cls.bindings = bindFields(table.name, member->getFields(), table.columns);
        cls.typeIds << member->getTypeId();
        for (int derived : member->getDerivedTypeIds())
            cls.typeIds << derived;
        // A negative owner type marks a validity bound; one such slot is enough.
        cls.historic =
            std::any_of(cls.bindings.begin(), cls.bindings.end(), [](const Slot& s) { return s.ownerType < 0; });
        // The index must point at the stored copy, since the local one dies with this iteration.
        _classStore.push_back(cls);
        _classes.insert(member->getTypeId(), &_classStore.back());
    }
}

void StoreMapping::addRelation(const qorb::db::RelationDescriptor& relation)
{
    RelationTable table;
    table.descriptor = &relation;
    table.name = relation.getTableName();
    table.bindings = bindFields(table.name, relation.getFields(), table.columns);
    table.historic =
        std::any_of(table.bindings.begin(), table.bindings.end(), [](const Slot& s) { return s.ownerType < 0; });
    const auto* first = _model->entityByName(relation.entity1Name());
    const auto* second = _model->entityByName(relation.entity2Name());
    // An end whose entity name the model does not know stays null, and readers of the relation
    // have to allow for that.
    table.first = first ? entityClass(first->getTypeId()) : nullptr;
    table.second = second ? entityClass(second->getTypeId()) : nullptr;
    _relationStore.push_back(table);
    _relations.insert(relation.getTypeId(), &_relationStore.back());
}

QList<const StoreMapping::EntityTable*> StoreMapping::entityTables() const
{
    QList<const EntityTable*> out;
    for (const auto& table : _tables)
        out << &table;
    return out;
}

QList<const StoreMapping::RelationTable*> StoreMapping::relationTables() const
{
    QList<const RelationTable*> out;
    for (const auto& table : _relationStore)
        out << &table;
    return out;
}

const StoreMapping::RelationTable* StoreMapping::relationByHandle(int handle) const
{
    const auto* relation = _model->relationByHandle(handle);
    return relation ? relationTable(relation->getTypeId()) : nullptr;
}

bool StoreMapping::owns(const EntityClass& cls, const common::Field& field)
{
    // An id is accepted for every class, whatever owner type the field names.
    if (field.isId())
        return true;
    return field.getOwnerType() < 0 ? cls.historic : cls.descriptor->isA(field.getOwnerType());
}

const StoreMapping::Slot* StoreMapping::fieldSlot(const EntityClass& queried, const common::Field& field) const
{
    // The bounds have no owner class to look up, so the queried class's own slots are used; the
    // owner check rejects an index that holds an ordinary field there.
    if (field.getOwnerType() < 0) {
        const Slot* slot = queried.slotAt(field.getIndex());
        return slot && slot->ownerType < 0 ? slot : nullptr;
    }
    // Starting from the owner lets a query on a base class reach a field declared in a derived
    // one. Both must share a table, and comparing pointers suffices as each hierarchy has exactly
    // one.
    const EntityClass* owner = entityClass(field.getOwnerType());
    if (!owner || owner->table != queried.table)
        return nullptr;
    const Slot* slot = owner->slotAt(field.getIndex());
    // A slot the class holds for another owner does not match, even at the same index.
    return slot && slot->ownerType == field.getOwnerType() ? slot : nullptr;
}

QString StoreMapping::descriptorHash() const
{
    QStringList lines;
    const auto describe = [](const QString& name, const QVector<Column>& columns) -> QString {
        QStringList parts;
        for (const auto& column : columns)
            parts << column.name + QLatin1Char(':') + column.fieldType;
        // Sorted so that declaration order does not alter the digest: columns b:string and a:int
        // of table T give T(a:int,b:string) either way.
        parts.sort();
        return name + QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
    };
    for (const auto& table : _tables)
        lines << describe(table.name, table.columns);
    // The ends' tables too: their foreign keys are part of the schema.
    const auto end = [](const EntityClass* side) { return side ? side->table->name : QString(); };
    for (const auto& table : _relationStore)
        lines << describe(table.name, table.columns) + QStringLiteral("->") + end(table.first) + QLatin1Char(',')
                + end(table.second);
    lines.sort();
    // Added after sorting to stay first; a new model version alone changes the digest.
    lines.prepend(QString::number(_model->getVersion()));
    return QString::fromLatin1(
        QCryptographicHash::hash(lines.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha256).toHex());
}

QList<db::EntityType> StoreMapping::withBases(int typeId) const
{
    QList<db::EntityType> types;
    const EntityClass* cls = entityClass(typeId);
    // An unknown type starts the walk at null, which leaves the list empty.
    for (const auto* descriptor = cls ? cls->descriptor : nullptr; descriptor; descriptor = descriptor->getParent())
        types << static_cast<db::EntityType>(descriptor->getTypeId());
    return types;
}

} // namespace sarvik::backend
