#pragma once

#include "vexa_backend_core_export.h"

#include "sarvik/backend/store/sql/SqlFragment.h"
#include "sarvik/backend/store/sql/StoreMapping.h"

#include <QSqlDatabase>

namespace sarvik::common {
class Predicate;
}

namespace sarvik::backend {

// Turns predicates into WHERE conditions. Values are only bound; names come
// from the descriptors, escaped by the driver. A comparison never yields
// NULL, so NOT means what it means in memory: a comparison with a null side
// is false. Conditions in the context of a handle become EXISTS over the
// relation table. A field the queried records do not have, a handle that
// does not start at them or a value of another type throws
// APIException(InvalidData): as a constant false it would turn into "every
// row" under NOT.
class VEXA_BACKEND_CORE_EXPORT SqlPredicateCompiler
{
public:
    // How a handle is stored: the relation table, which column holds the
    // owner (near) and which the related entity (far).
    struct Navigation
    {
        const StoreMapping::RelationTable* table = nullptr;
        const StoreMapping::EntityClass* owner = nullptr;
        const StoreMapping::EntityClass* related = nullptr;
        QString nearColumn;
        QString farColumn;
    };
    // What the condition is about. An entity query names only the subject; a
    // relation query also the handle, the relation and the related entity.
    struct Scope
    {
        const StoreMapping::EntityClass* subject = nullptr;
        QString subjectAlias;
        int handle = 0;
        const StoreMapping::RelationTable* relation = nullptr;
        QString relationAlias;
        const StoreMapping::EntityClass* related = nullptr;
        QString relatedAlias;
    };

    SqlPredicateCompiler(const StoreMapping& mapping, const QSqlDatabase& db);

    // Throws APIException(InvalidData) for a condition it cannot map.
    SqlFragment compile(const common::Predicate& predicate, const Scope& scope);
    // Empty table for an unknown handle.
    Navigation navigate(int handle) const;
    // "<alias>.entity_type IN (...)": the class and its derived classes.
    static QString typeCondition(const QString& alias, const StoreMapping::EntityClass& cls);
    // Rows of the class that have not ended. A class at the root of its table
    // needs no type test; left out, it cannot keep an index from ordering.
    static QString currentEntityCondition(const QSqlDatabase& db, const QString& alias,
                                          const StoreMapping::EntityClass& cls);
    // The relation's links in force: historic ones without an end.
    static QString currentRelationCondition(const QSqlDatabase& db, const QString& alias,
                                            const StoreMapping::RelationTable& relation);
    // The column expression of an entity field for ordering; empty if the
    // class has no such field.
    QString orderExpression(const common::Field& field, const Scope& scope) const;
    QString escape(const QString& identifier) const;

private:
    struct Operand
    {
        QString sql; // empty: the field has no value here
        db::ValueKind kind = db::ValueKind::Int;
    };

    SqlFragment compileNode(const common::Predicate& predicate, const Scope& scope);
    SqlFragment comparison(const common::Predicate& predicate, const Scope& scope);
    SqlFragment exists(int handle, const common::Predicate& predicate, const Scope& outer);
    // -1: resolvable in this scope; otherwise the handle to reach it through.
    int foreignHandle(const common::Field& field, const Scope& scope) const;
    // Throws when the field has no value here; resolve answers empty.
    Operand operand(const common::Field& field, const Scope& scope) const;
    Operand resolve(const common::Field& field, const Scope& scope) const;
    Operand entityOperand(const common::Field& field, const StoreMapping::EntityClass* cls, const QString& alias) const;
    Operand relationOperand(const common::Field& field, const Scope& scope) const;
    SqlFragment valueTest(const common::Predicate& predicate, const Operand& operand) const;
    static QVariant storedValue(const common::Predicate& predicate, const Operand& operand, const QVariant& value);

    const StoreMapping& _mapping;
    QSqlDatabase _db;
    int _aliases = 0;
};

} // namespace sarvik::backend
