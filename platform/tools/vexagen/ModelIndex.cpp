/*
 * Answers questions about a schema that follow from several definitions together: inheritance,
 * slot numbering, the roles an entity plays and clashes between generated method names. The
 * constructor builds name lookups that point into the schema, and the other methods walk parent
 * links and relations through them without changing anything. Slot lists are built from the root
 * of the hierarchy downwards, which gives the numbering its stable order.
 */
#include "ModelIndex.h"

#include "Names.h"

#include <QSet>

namespace vexagen {

// The hashes store addresses of the schema's own elements, so the schema must outlive the index
// and its lists must not change meanwhile. Of two definitions with the same name, the later one
// wins the lookup.
ModelIndex::ModelIndex(const Schema& schema) : _schema(schema)
{
    for (const auto& e : schema.entities)
        _entities.insert(e.name, &e);
    for (const auto& r : schema.relations)
        _relations.insert(r.name, &r);
    for (const auto& c : schema.complexes)
        _complexes.insert(c.name, &c);
    for (const auto& e : schema.enums)
        _enums.insert(e.name, &e);
}

// The topmost ancestor decides, whatever the flags of the entities below it say. The walk ends at
// an empty or unknown parent and relies on a parent chain without cycles.
bool ModelIndex::isHistoric(const EntityDef& entity) const
{
    const EntityDef* e = &entity;
    while (!e->parent.isEmpty() && _entities.value(e->parent))
        e = _entities.value(e->parent);
    return e->historic;
}

QString ModelIndex::baseClass(const EntityDef& entity) const
{
    if (!entity.parent.isEmpty())
        return entity.parent;
    return entity.historic ? QStringLiteral("HistoricEntity") : QStringLiteral("Entity");
}

// Collects direct and indirect descendants in schema order. The walk starts at the parent, so the
// entity itself is left out. Ancestors are compared by address, so the argument must be the
// schema's own element and not a copy.
QList<const EntityDef*> ModelIndex::derived(const EntityDef& entity) const
{
    QList<const EntityDef*> out;
    for (const auto& e : _schema.entities) {
        for (const EntityDef* p = _entities.value(e.parent); p; p = _entities.value(p->parent)) {
            if (p == &entity) {
                out << &e;
                break;
            }
        }
    }
    return out;
}

namespace {

void appendSlots(QList<Slot>& out, const QList<FieldDef>& fields, const QString& owner, int ownerType = -1)
{
    for (const auto& f : fields) {
        Slot slot;
        slot.def = f;
        slot.key = Names::lowerFirst(f.name);
        slot.owner = owner;
        slot.ownerType = ownerType;
        // The size before the append is the next free index, so numbering continues after the
        // slots already in the list.
        slot.index = out.size();
        out << slot;
    }
}

} // namespace

QList<Slot> ModelIndex::historicSlots(const QString& owner)
{
    QList<FieldDef> fields;
    for (const char* name : {"HistoricValidFrom", "HistoricValidTo"}) {
        FieldDef field;
        field.name = QLatin1String(name);
        field.type.name = QStringLiteral("QDateTime");
        field.type.optional = true;
        fields << field;
    }
    QList<Slot> out;
    appendSlots(out, fields, owner);
    return out;
}

// The parent's slots come first, so a field keeps its index in all descendants. A historic root
// with two fields has the validity slots at 0 and 1 and its own at 2 and 3; a child's first field
// gets 4. The historic flag is read only where no parent is found, so the validity slots are added
// once.
QList<Slot> ModelIndex::entitySlots(const EntityDef& entity) const
{
    QList<Slot> out;
    if (const EntityDef* parent = _entities.value(entity.parent))
        out = entitySlots(*parent);
    else if (entity.historic)
        out = historicSlots(QStringLiteral("HistoricEntity"));
    appendSlots(out, entity.fields, entity.name, entity.number);
    return out;
}

QList<Slot> ModelIndex::relationSlots(const RelationDef& relation) const
{
    QList<Slot> out = relation.historic ? historicSlots(QStringLiteral("HistoricRelation")) : QList<Slot>();
    appendSlots(out, relation.fields, relation.name, relation.number);
    return out;
}

QList<Slot> ModelIndex::complexSlots(const ComplexDef& complex) const
{
    QList<Slot> out;
    // No type number is passed, so the slots of a complex type keep the owner type -1.
    appendSlots(out, complex.members, complex.name);
    return out;
}

QList<RoleAccess> ModelIndex::roles(const EntityDef& entity) const
{
    QList<RoleAccess> out;
    for (const auto& r : _schema.relations) {
        // Both sides are tested, so a relation from an entity to itself yields two entries; with
        // handle 7 they carry 7 and -7. Only roles that name this entity are found, not those of
        // its ancestors.
        for (int side = 0; side < 2; ++side) {
            const RoleDef& own = side == 0 ? r.first : r.second;
            const RoleDef& other = side == 0 ? r.second : r.first;
            if (own.entity != entity.name)
                continue;
            RoleAccess access;
            access.relation = &r;
            access.role = own.role;
            access.singular = own.singular;
            access.many = own.many;
            access.target = other.entity;
            access.handle = side == 0 ? r.handle : -r.handle;
            access.handleName = Names::handleName(r.name, own.role);
            out << access;
        }
    }
    return out;
}

QStringList ModelIndex::checkNames() const
{
    QStringList errors;
    for (const auto& e : _schema.entities) {
        QHash<QString, QString> names; // method -> what declared it
        // A clash needs two different origins. A field UserCount and a to-many role with the
        // singular User both produce getUserCount, which is reported with both origins.
        const auto declare = [&](const QString& method, const QString& what) {
            if (names.contains(method) && names.value(method) != what)
                errors << e.pos.text()
                        + QStringLiteral(": '%1::%2' comes from both %3 and %4")
                              .arg(e.name, method, names.value(method), what);
            names.insert(method, what);
        };
        for (const char* reserved : {"Type", "TypeName", "Id", "Service", "UserData", "Field", "FieldValue",
                                     "FieldList", "HistoricValidFrom", "HistoricValidTo", "Self"})
            declare(QStringLiteral("get") + QLatin1String(reserved), QStringLiteral("the entity base class"));
        // Ancestors are included because their methods are inherited. A clash inside a parent is
        // therefore reported again for its descendants, at their own positions.
        for (const EntityDef* c = &e; c; c = _entities.value(c->parent)) {
            for (const auto& f : c->fields) {
                declare(QStringLiteral("get") + f.name, QStringLiteral("field ") + f.name);
                declare(QStringLiteral("set") + f.name, QStringLiteral("field ") + f.name);
            }
            for (const auto& role : roles(*c)) {
                const QString what = QStringLiteral("role ") + role.relation->name + QLatin1Char('.') + role.role;
                const QStringList methods = role.many
                    ? QStringList{QStringLiteral("get") + role.role,
                                  QStringLiteral("getAll") + role.role,
                                  QStringLiteral("getOne") + role.singular,
                                  QStringLiteral("getMany") + role.role,
                                  QStringLiteral("get") + role.singular + QStringLiteral("Count"),
                                  QStringLiteral("add") + role.singular,
                                  QStringLiteral("remove") + role.singular,
                                  QStringLiteral("replace") + role.singular,
                                  QStringLiteral("clear") + role.role}
                    : QStringList{QStringLiteral("get") + role.role,
                                  QStringLiteral("getAll") + role.role,
                                  QStringLiteral("getMostRecent") + role.role,
                                  QStringLiteral("getOne") + role.role,
                                  QStringLiteral("getMany") + role.role,
                                  QStringLiteral("get") + role.role + QStringLiteral("Count"),
                                  QStringLiteral("set") + role.role,
                                  QStringLiteral("setOrReplace") + role.role,
                                  QStringLiteral("replace") + role.role,
                                  QStringLiteral("remove") + role.role,
                                  QStringLiteral("clear") + role.role};
                for (const auto& m : methods)
                    declare(m, what);
            }
        }
    }
    return errors;
}

} // namespace vexagen
