/*
 * Turns a Predicate tree into a SQL condition plus the values for its placeholders, and supplies
 * the conditions that pick current rows and the expressions to sort by. The tree is walked
 * recursively: compile and compileNode handle the nodes, and a comparison ends in valueTest. A
 * Scope travels along and says which table aliases a field may refer to. Reaching through a
 * relation handle that the scope does not already stand on opens an EXISTS subquery with a new
 * inner Scope. Values are collected in the same order as their placeholders appear in the text, so
 * any change to the text must keep the two in step. Fields, handles or values that do not fit the
 * model end in an InvalidData exception.
 */
#include "sarvik/backend/store/sql/SqlPredicateCompiler.h"

#include "sarvik/backend/store/sql/SqlDialect.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/SqlValueCodec.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/Predicate.h"

#include <QSqlDriver>

namespace sarvik::backend {

using common::APIException;
using common::Predicate;

namespace {

// Neither constant binds a value, so they can stand in for any condition without shifting the
// bound values around them.
const QString alwaysTrue = QStringLiteral("1 = 1");
const QString alwaysFalse = QStringLiteral("1 = 0");
// The slot of a historic record's end, in entities and relations alike.
constexpr int validToSlot = 1;

QString comparisonOperator(Predicate::Operator op)
{
    switch (op) {
    case Predicate::Less:
        return QStringLiteral("<");
    case Predicate::LessOrEqual:
        return QStringLiteral("<=");
    case Predicate::Equal:
        return QStringLiteral("=");
    case Predicate::NotEqual:
        return QStringLiteral("<>");
    case Predicate::Greater:
        return QStringLiteral(">");
    case Predicate::GreaterOrEqual:
        return QStringLiteral(">=");
    default:
        // Operators without a symbol, such as InList or Contains, give an empty string; valueTest
        // has to deal with them before it asks for one.
        return {};
    }
}

// Joins the parts and appends their values in the same order, because placeholders are matched by
// position. The outer parentheses keep an OR group whole inside an AND: a AND (b OR c).
SqlFragment join(const QList<SqlFragment>& parts, const QString& separator)
{
    SqlFragment out;
    QStringList sql;
    for (const auto& part : parts) {
        sql << part.sql;
        out.values += part.values;
    }
    out.sql = QLatin1Char('(') + sql.join(separator) + QLatin1Char(')');
    return out;
}

} // namespace

SqlPredicateCompiler::SqlPredicateCompiler(const StoreMapping& mapping, const QSqlDatabase& db)
    : _mapping(mapping), _db(db)
{
}

// Table names as well as column names from the mapping pass through here; aliases and fixed
// columns such as entity_type or first_id are written as they are.
QString SqlPredicateCompiler::escape(const QString& identifier) const
{
    return _db.driver()->escapeIdentifier(identifier, QSqlDriver::FieldName);
}

QString SqlPredicateCompiler::typeCondition(const QString& alias, const StoreMapping::EntityClass& cls)
{
    // Type ids come from the descriptors, never from a caller.
    QStringList ids;
    // The ids are written into the text as numbers, not bound. The condition can therefore be
    // placed ahead of a compiled body, as exists does, without adding to the values.
    for (const QVariant& id : cls.typeIds)
        ids << QString::number(id.toInt());
    return alias + QStringLiteral(".entity_type IN (") + ids.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString SqlPredicateCompiler::currentEntityCondition(const QSqlDatabase& db, const QString& alias,
                                                     const StoreMapping::EntityClass& cls)
{
    QStringList conditions;
    // A table can hold several classes of one hierarchy. The root class covers every row, so only
    // a class below it needs the type test.
    if (cls.table->root != cls.descriptor)
        conditions << typeCondition(alias, cls);
    // A historic row is current while its end is null. The slot is used without a null check, so a
    // class marked historic must have one at validToSlot.
    if (cls.historic)
        conditions << alias + QLatin1Char('.')
                + db.driver()->escapeIdentifier(cls.table->columns.at(cls.slotAt(validToSlot)->column).name,
                                                QSqlDriver::FieldName)
                + QStringLiteral(" IS NULL");
    // Never empty, so a caller can always attach it with AND. Two conditions come back without
    // outer parentheses: add them before putting NOT in front.
    return conditions.isEmpty() ? alwaysTrue : conditions.join(QStringLiteral(" AND "));
}

QString SqlPredicateCompiler::currentRelationCondition(const QSqlDatabase& db, const QString& alias,
                                                       const StoreMapping::RelationTable& relation)
{
    if (!relation.historic)
        return alwaysTrue;
    return alias + QLatin1Char('.')
        + db.driver()->escapeIdentifier(relation.columns.at(relation.slotAt(validToSlot)->column).name,
                                        QSqlDriver::FieldName)
        + QStringLiteral(" IS NULL");
}

// A relation has a handle for each direction, and the handle decides which end is the owner. With
// handle1 the owner is found through first_id and the related entity through second_id; otherwise
// the two swap. For an unknown handle table stays null, which the caller must check first.
SqlPredicateCompiler::Navigation SqlPredicateCompiler::navigate(int handle) const
{
    Navigation nav;
    nav.table = _mapping.relationByHandle(handle);
    if (!nav.table)
        return nav;
    const bool ownerFirst = handle == nav.table->descriptor->handle1();
    nav.owner = ownerFirst ? nav.table->first : nav.table->second;
    nav.related = ownerFirst ? nav.table->second : nav.table->first;
    nav.nearColumn = ownerFirst ? QStringLiteral("first_id") : QStringLiteral("second_id");
    nav.farColumn = ownerFirst ? QStringLiteral("second_id") : QStringLiteral("first_id");
    return nav;
}

// A context of 0 or one equal to the scope's handle stays in the current scope. This decides
// whether tests share a related row: an And with context 7 over two tests gives one EXISTS, where
// a single related row must pass both. Two comparisons that each bring handle 7 themselves give
// two EXISTS, which different rows may satisfy.
SqlFragment SqlPredicateCompiler::compile(const Predicate& predicate, const Scope& scope)
{
    const int context = int(predicate.getContext());
    if (context != 0 && context != scope.handle)
        return exists(context, predicate, scope);
    return compileNode(predicate, scope);
}

SqlFragment SqlPredicateCompiler::compileNode(const Predicate& predicate, const Scope& scope)
{
    switch (predicate.getNodeKind()) {
    case Predicate::NodeKind::Constant:
        return {predicate.getSqlConstValue() ? alwaysTrue : alwaysFalse, {}};
    case Predicate::NodeKind::And:
    case Predicate::NodeKind::Or: {
        QList<SqlFragment> parts;
        for (const auto& child : predicate.getChildren())
            parts << compile(child, scope);
        const bool isAnd = predicate.getNodeKind() == Predicate::NodeKind::And;
        return join(parts, isAnd ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
    }
    case Predicate::NodeKind::Not: {
        // Only the first child is read, so a Not node must have one. The parentheses make NOT
        // apply to the whole inner text.
        SqlFragment inner = compile(predicate.getChildren().first(), scope);
        inner.sql = QStringLiteral("NOT (") + inner.sql + QLatin1Char(')');
        return inner;
    }
    case Predicate::NodeKind::Comparison:
        break;
    }
    return comparison(predicate, scope);
}

SqlFragment SqlPredicateCompiler::comparison(const Predicate& predicate, const Scope& scope)
{
    const common::Field field = predicate.getField();
    const int handle = foreignHandle(field, scope);
    // The test then asks for at least one related row that passes. IsNull on a related field is
    // thus false when there is no related row at all, and NotEqual is true as soon as one related
    // row differs.
    if (handle != -1)
        return exists(handle, predicate, scope);
    return valueTest(predicate, operand(field, scope));
}

SqlFragment SqlPredicateCompiler::exists(int handle, const Predicate& predicate, const Scope& outer)
{
    const Navigation nav = navigate(handle);
    if (!nav.table || !nav.owner || !nav.related)
        throw APIException(APIException::InvalidData,
                           QStringLiteral("A condition names the unknown relation handle %1").arg(handle));
    // The related entity of the outer scope navigates on when it is of the handle's owner kind.
    const bool fromRelated = outer.related && outer.related->table == nav.owner->table;
    if (!fromRelated && (!outer.subject || outer.subject->table != nav.owner->table))
        throw APIException(APIException::InvalidData,
                           QStringLiteral("A condition reaches through %1, which does not start at %2")
                               .arg(nav.table->name, outer.subject ? outer.subject->descriptor->getName() : QString()));
    Scope inner;
    inner.subject = fromRelated ? outer.related : outer.subject;
    inner.subjectAlias = fromRelated ? outer.relatedAlias : outer.subjectAlias;
    inner.handle = handle;
    inner.relation = nav.table;
    // Both aliases share one number, as in r1 and x1. The counter rises with each subquery, so a
    // nested one gets r2 and x2 and can still refer to the outer aliases.
    inner.relationAlias = QStringLiteral("r%1").arg(++_aliases);
    inner.related = nav.related;
    inner.relatedAlias = QStringLiteral("x%1").arg(_aliases);
    // Calls compileNode and not compile: a predicate with context 5 whose field has handle 7 would
    // otherwise be sent back to context 5 from within scope 7.
    SqlFragment body = compileNode(predicate, inner);
    // With handle1 and subject alias e this reads: join x1 on x1.id = r1.second_id where
    // r1.first_id = e.id. Only the body holds placeholders, so its values need no reordering. All
    // arguments go into one arg call, which replaces the markers in a single pass and leaves
    // percent signs in the body alone.
    body.sql =
        QStringLiteral("EXISTS (SELECT 1 FROM %1 %2 JOIN %3 %4 ON %4.id = %2.%5 WHERE %2.%6 = %7.id AND %8 AND (%9))")
            .arg(escape(nav.table->name), inner.relationAlias, escape(nav.related->table->name), inner.relatedAlias,
                 nav.farColumn, nav.nearColumn, inner.subjectAlias, typeCondition(inner.relatedAlias, *nav.related),
                 body.sql);
    return body;
}

// Returns -1 when the field can be tested in the current scope, otherwise the handle that a
// subquery must open first.
int SqlPredicateCompiler::foreignHandle(const common::Field& field, const Scope& scope) const
{
    if (field.getKind() == common::Field::Kind::Entity)
        return -1;
    const int handle = field.getHandle();
    if (handle == 0 || (scope.handle != 0 && handle == scope.handle))
        return -1;
    return handle;
}

SqlPredicateCompiler::Operand SqlPredicateCompiler::operand(const common::Field& field, const Scope& scope) const
{
    Operand found = resolve(field, scope);
    if (found.sql.isEmpty())
        throw APIException(APIException::InvalidData,
                           QStringLiteral("A condition names the field %1, which the queried records do not have")
                               .arg(field.getFieldName()));
    return found;
}

SqlPredicateCompiler::Operand SqlPredicateCompiler::resolve(const common::Field& field, const Scope& scope) const
{
    switch (field.getKind()) {
    case common::Field::Kind::Relation:
        return relationOperand(field, scope);
    case common::Field::Kind::RelatedEntity:
        return entityOperand(field, scope.related, scope.relatedAlias);
    case common::Field::Kind::Entity:
        break;
    }
    // In a relation query a field belongs to the related entity when it has it.
    if (scope.related) {
        // An id field resolves on any class, so within a relation scope a plain id means the
        // related entity's id. Other fields fall back to the subject when the related class lacks
        // them.
        const Operand related = entityOperand(field, scope.related, scope.relatedAlias);
        if (!related.sql.isEmpty())
            return related;
    }
    return entityOperand(field, scope.subject, scope.subjectAlias);
}

SqlPredicateCompiler::Operand SqlPredicateCompiler::entityOperand(const common::Field& field,
                                                                  const StoreMapping::EntityClass* cls,
                                                                  const QString& alias) const
{
    if (!cls)
        return {};
    if (field.isId())
        return {alias + QStringLiteral(".id"), db::ValueKind::Int};
    const auto* slot = _mapping.fieldSlot(*cls, field);
    if (!slot)
        return {};
    QString sql = alias + QLatin1Char('.') + escape(cls->table->columns.at(slot->column).name);
    const int owner = field.getOwnerType();
    // The CASE yields null for rows of other classes, so valueTest treats them like rows with an
    // empty field: IsNull accepts them and comparisons reject them.
    if (owner >= 0 && !cls->descriptor->isA(owner)) {
        // A field of a derived class: other rows of the table hold no value for it.
        sql = QStringLiteral("CASE WHEN %1 THEN %2 END").arg(typeCondition(alias, *_mapping.entityClass(owner)), sql);
    }
    return {sql, slot->kind};
}

SqlPredicateCompiler::Operand SqlPredicateCompiler::relationOperand(const common::Field& field,
                                                                    const Scope& scope) const
{
    if (!scope.relation)
        return {};
    const int owner = field.getOwnerType();
    if (owner >= 0 && owner != scope.relation->descriptor->getTypeId())
        return {};
    const auto* slot = scope.relation->slotAt(field.getIndex());
    // The index alone does not identify a field, so the slot's owner must match too. This also
    // holds for a negative owner, which skips the descriptor test above.
    if (!slot || slot->ownerType != owner)
        return {};
    return {scope.relationAlias + QLatin1Char('.') + escape(scope.relation->columns.at(slot->column).name), slot->kind};
}

SqlFragment SqlPredicateCompiler::valueTest(const Predicate& predicate, const Operand& operand) const
{
    const Predicate::Operator op = predicate.getOperator();
    const QString& e = operand.sql;
    if (op == Predicate::IsNull)
        return {e + QStringLiteral(" IS NULL"), {}};
    // Comparisons below are joined with this guard so that a null column gives false instead of
    // SQL's null. Under NOT the false becomes true and the row is kept, while NOT of null would
    // stay null and lose it.
    const QString notNull = e + QStringLiteral(" IS NOT NULL");
    if (op == Predicate::IsNotNull)
        return {notNull, {}};
    // A comparison with a null side is false, as in memory.
    if (predicate.getValue().isNull())
        return {alwaysFalse, {}};
    const QVariant value = predicate.getValue();
    if (op == Predicate::InList || op == Predicate::NotInList) {
        QVariantList stored;
        const QVariantList items = value.userType() == QMetaType::QVariantList ? value.toList() : QVariantList{value};
        for (const QVariant& item : items) {
            // Null items are dropped because one null in a NOT IN list keeps it from ever being
            // true. The list 3, null, 5 becomes two placeholders with the values 3 and 5.
            if (!item.isNull())
                stored << storedValue(predicate, operand, item);
        }
        // With nothing left to compare, InList matches no row and NotInList matches every row
        // whose field is not null.
        if (stored.isEmpty())
            return {op == Predicate::InList ? alwaysFalse : notNull, {}};
        const QString in = op == Predicate::InList ? QStringLiteral(" IN (") : QStringLiteral(" NOT IN (");
        return {QLatin1Char('(') + notNull + QStringLiteral(" AND ") + e + in + SqlRunner::placeholders(stored.size())
                    + QStringLiteral("))"),
                stored};
    }
    if (op == Predicate::Contains || op == Predicate::StartsWith || op == Predicate::EndsWith) {
        const QString text = value.toString();
        if (text.isEmpty())
            return {notNull, {}};
        const QString textExpr = operand.kind == db::ValueKind::String ? e : QStringLiteral("CAST(%1 AS TEXT)").arg(e);
        const SqlDialect& dialect = SqlDialect::of(_db);
        // Counted in code points, as the databases count characters. A character outside the basic
        // plane takes two units in a QString but counts as 1 here; text.size() would give a length
        // that never fits.
        const int length = text.toUcs4().size();
        if (op == Predicate::Contains)
            return {QLatin1Char('(') + notNull + QStringLiteral(" AND ") + dialect.containsExpr(textExpr)
                        + QLatin1Char(')'),
                    {text}};
        const QString test =
            op == Predicate::StartsWith ? dialect.startsWithExpr(textExpr) : dialect.endsWithExpr(textExpr);
        // The length comes before the text, the order the dialect's startsWith and endsWith
        // expressions expect.
        return {QLatin1Char('(') + notNull + QStringLiteral(" AND ") + test + QLatin1Char(')'), {length, text}};
    }
    const QString symbol = comparisonOperator(op);
    Q_ASSERT(!symbol.isEmpty()); // Predicate refuses unknown operators
    return {QLatin1Char('(') + notNull + QStringLiteral(" AND ") + e + QLatin1Char(' ') + symbol
                + QStringLiteral(" ?)"),
            {storedValue(predicate, operand, value)}};
}

// Checks the value against the column's kind, then converts it to the stored form, so that the
// bound value compares with what the column holds. Text tests such as Contains do not pass through
// here; they bind the value's string form.
QVariant SqlPredicateCompiler::storedValue(const Predicate& predicate, const Operand& operand, const QVariant& value)
{
    // Never the value itself in the message: it may be anything a caller typed.
    if (!SqlValueCodec::canStore(operand.kind, value))
        throw APIException(APIException::InvalidData,
                           QStringLiteral("A condition on the field %1 compares it with a value of another type")
                               .arg(predicate.getField().getFieldName()));
    return SqlValueCodec::toStorage(operand.kind, value);
}

// Uses resolve and not operand, so an unknown field gives an empty string instead of an exception,
// and the caller must handle that. No subquery is opened: only fields within the given scope can
// be sorted by.
QString SqlPredicateCompiler::orderExpression(const common::Field& field, const Scope& scope) const
{
    return resolve(field, scope).sql;
}

} // namespace sarvik::backend
