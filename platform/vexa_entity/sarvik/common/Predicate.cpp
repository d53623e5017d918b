/*
 * Builds condition trees and evaluates them in memory against an entity, optionally with a
 * relation record and a related entity. A finished node is held through a pointer to const, so
 * copies of a predicate share one tree and inContext has to make a new root. The operators fold
 * constants before they call makeNode. Evaluation walks the tree with a Subject, reads one field
 * per comparison and leaves the null, list and type rules to compareWith and compare.
 */
#include "sarvik/common/Predicate.h"

#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/db/Entity.h"
#include "sarvik/db/Relation.h"

#include <QDateTime>

#include <optional>
#include <stdexcept>

namespace sarvik::common {

// Each kind uses only some of the fields: constant for Constant; op, field and value for
// Comparison; children for And, Or and Not. The rest keep these defaults, so an untouched node is
// the constant TRUE.
struct Predicate::Node
{
    NodeKind kind = NodeKind::Constant;
    bool constant = true;
    Operator op = Equal;
    Field field{-1, -1, ""};
    QVariant value;
    QList<Predicate> children;
    db::HandleType context = static_cast<db::HandleType>(0);
};

// Borrowed pointers for one evaluate call. Fields of a null relation or related entity read as
// null.
struct Predicate::Subject
{
    const db::Entity* entity = nullptr;
    const db::Relation* relation = nullptr;
    const db::Entity* related = nullptr;
};

namespace {

// Bool and enum values count as numbers, so true compares equal to 1.
bool isNumber(const QVariant& v)
{
    switch (v.userType()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return QMetaType::typeFlags(v.userType()) & QMetaType::IsEnumeration;
    }
}

bool isIntegral(const QVariant& v)
{
    return isNumber(v) && v.userType() != QMetaType::Double && v.userType() != QMetaType::Float;
}

// Three-way comparison of two non-null values; nullopt when they cannot be compared.
std::optional<int> compare(const QVariant& a, const QVariant& b)
{
    const auto order = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    if (isNumber(a) && isNumber(b)) {
        // Integers stay in 64 bits, since a double is exact for whole numbers only up to 2^53. 1
        // against 1.5 goes through double and gives -1.
        if (isIntegral(a) && isIntegral(b))
            return order(a.toLongLong(), b.toLongLong());
        return order(a.toDouble(), b.toDouble());
    }
    const int type = a.userType();
    if (type == QMetaType::QDateTime && b.canConvert<QDateTime>())
        return order(a.toDateTime(), b.toDateTime());
    if (type == QMetaType::QDate && b.canConvert<QDate>())
        return order(a.toDate(), b.toDate());
    if (type == QMetaType::QTime && b.canConvert<QTime>())
        return order(a.toTime(), b.toTime());
    // One uuid side is enough for a text comparison, so a string matches only in the form the uuid
    // converts to.
    if (type == QMetaType::QUuid || b.userType() == QMetaType::QUuid)
        return order(a.toString(), b.toString());
    if (type == QMetaType::QByteArray && b.userType() == QMetaType::QByteArray)
        return order(a.toByteArray(), b.toByteArray());
    if (a.canConvert<QString>() && b.canConvert<QString>())
        return order(a.toString(), b.toString());
    return std::nullopt;
}

// A null on either side fails even NotEqual and NotInList, so IsNull and IsNotNull must be
// answered before this call.
bool compareWith(Predicate::Operator op, const QVariant& actual, const QVariant& expected)
{
    if (actual.isNull() || expected.isNull())
        return false;
    if (op == Predicate::InList || op == Predicate::NotInList) {
        // An item that cannot be compared does not match, because nullopt == 0 is false. An empty
        // list gives false for InList and true for NotInList.
        bool found = false;
        for (const QVariant& item : expected.toList())
            found |= !item.isNull() && compare(actual, item) == 0;
        return op == Predicate::InList ? found : !found;
    }
    if (op == Predicate::Contains)
        return actual.toString().contains(expected.toString());
    if (op == Predicate::StartsWith)
        return actual.toString().startsWith(expected.toString());
    if (op == Predicate::EndsWith)
        return actual.toString().endsWith(expected.toString());
    const auto result = compare(actual, expected);
    // Values without a common order satisfy none of the operators below, NotEqual included.
    if (!result)
        return false;
    switch (op) {
    case Predicate::Less:
        return *result < 0;
    case Predicate::LessOrEqual:
        return *result <= 0;
    case Predicate::Equal:
        return *result == 0;
    case Predicate::NotEqual:
        return *result != 0;
    case Predicate::Greater:
        return *result > 0;
    case Predicate::GreaterOrEqual:
        return *result >= 0;
    default:
        return false;
    }
}

// Operators can arrive as plain ints; the gap from 12 to 14 is rejected just like 0 or 17.
bool validOperator(int op)
{
    return (op >= Predicate::IsNull && op <= Predicate::EndsWith) || op == Predicate::InList
        || op == Predicate::NotInList;
}

} // namespace

Predicate::Predicate(Operator op, const Field& field, const QVariant& value) : Predicate(int(op), field, value) {}

Predicate::Predicate(int op, const Field& field, const QVariant& value)
{
    if (!validOperator(op))
        throw std::invalid_argument("Unknown predicate operator " + std::to_string(op));
    auto node = std::make_shared<Node>();
    node->kind = NodeKind::Comparison;
    node->op = static_cast<Operator>(op);
    node->field = field;
    node->value = value;
    _node = std::move(node);
}

Predicate::Predicate(bool constant)
{
    auto node = std::make_shared<Node>();
    node->constant = constant;
    _node = std::move(node);
}

Predicate::Predicate(std::shared_ptr<const Node> node) : _node(std::move(node)) {}

Predicate::~Predicate() = default;

Predicate::NodeKind Predicate::getNodeKind() const
{
    return _node->kind;
}

bool Predicate::getSqlConstValue() const
{
    if (!isConstant())
        throw std::logic_error("Predicate is not constant");
    return _node->constant;
}

// Set only for a Comparison node; other kinds return the default Equal, so check getNodeKind
// first.
Predicate::Operator Predicate::getOperator() const
{
    return _node->op;
}

Field Predicate::getField() const
{
    return _node->field;
}

QVariant Predicate::getValue() const
{
    return _node->value;
}

QList<Predicate> Predicate::getChildren() const
{
    return _node->children;
}

db::HandleType Predicate::getContext() const
{
    return _node->context;
}

// Copies the root node alone: the children stay shared and keep their own contexts. evaluate does
// not read the handle.
Predicate Predicate::inContext(db::HandleType handle) const
{
    auto node = std::make_shared<Node>(*_node);
    node->context = handle;
    return Predicate(std::shared_ptr<const Node>(std::move(node)));
}

// Without a relation or related entity, fields of those kinds read as null, so IsNull on them
// holds.
bool Predicate::isSatisfiedBy(const db::Entity& entity) const
{
    Subject subject;
    subject.entity = &entity;
    return evaluate(*_node, subject);
}

// A null entity satisfies only the constant TRUE, so even IsNull fails. The three-pointer overload
// treats the missing fields as null instead and lets IsNull hold.
bool Predicate::isSatisfiedBy(const std::shared_ptr<db::Entity>& entity) const
{
    return entity ? isSatisfiedBy(*entity) : isConstant() && _node->constant;
}

bool Predicate::isSatisfiedBy(const std::shared_ptr<db::Entity>& entity, const std::shared_ptr<db::Relation>& relation,
                              const std::shared_ptr<db::Entity>& related) const
{
    Subject subject{entity.get(), relation.get(), related.get()};
    return evaluate(*_node, subject);
}

// And stops at the first false child, Or at the first true one. Without children And is true and
// Or is false, while Not relies on having a child.
bool Predicate::evaluate(const Node& node, const Subject& subject) const
{
    switch (node.kind) {
    case NodeKind::Constant:
        return node.constant;
    case NodeKind::And:
        for (const auto& child : node.children) {
            if (!evaluate(*child._node, subject))
                return false;
        }
        return true;
    case NodeKind::Or:
        for (const auto& child : node.children) {
            if (evaluate(*child._node, subject))
                return true;
        }
        return false;
    case NodeKind::Not:
        return !evaluate(*node.children.first()._node, subject);
    case NodeKind::Comparison:
        break;
    }
    QVariant actual;
    const Field& field = node.field;
    switch (field.getKind()) {
    case Field::Kind::Relation:
        if (subject.relation)
            actual = subject.relation->getFieldValue(field);
        break;
    case Field::Kind::RelatedEntity:
        if (subject.related)
            actual = subject.related->getFieldValue(field);
        break;
    case Field::Kind::Entity:
        // The related entity wins when it has the field; otherwise the owner is asked.
        if (subject.related && subject.related->hasField(field))
            actual = subject.related->getFieldValue(field);
        else if (subject.entity)
            actual = subject.entity->getFieldValue(field);
        break;
    }
    // Tested before compareWith, which returns false whenever actual is null.
    if (node.op == IsNull)
        return actual.isNull();
    if (node.op == IsNotNull)
        return !actual.isNull();
    return compareWith(node.op, actual, node.value);
}

QString Predicate::toString() const
{
    switch (_node->kind) {
    case NodeKind::Constant:
        return _node->constant ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case NodeKind::Not:
        return QStringLiteral("NOT (") + _node->children.first().toString() + QLatin1Char(')');
    case NodeKind::And:
    case NodeKind::Or: {
        QStringList parts;
        for (const auto& child : _node->children)
            parts << QLatin1Char('(') + child.toString() + QLatin1Char(')');
        return parts.join(_node->kind == NodeKind::And ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
    }
    case NodeKind::Comparison:
        break;
    }
    // The operator is printed as its number: Equal on a field named age with value 3 gives "age
    // op5 3".
    return QStringLiteral("%1 op%2 %3")
        .arg(_node->field.getFieldName())
        .arg(int(_node->op))
        .arg(_node->value.toString());
}

namespace {

Predicate combine(Predicate::NodeKind kind, const Predicate& a, const Predicate& b)
{
    const bool isAnd = kind == Predicate::NodeKind::And;
    // A neutral constant disappears, a dominant one decides.
    for (const Predicate* p : {&a, &b}) {
        // The dominant value is false for And and true for Or. FALSE && x returns FALSE here,
        // while TRUE && x passes the loop and returns x below.
        if (p->isConstant() && p->getSqlConstValue() != isAnd)
            return *p;
    }
    if (a.isConstant())
        return b;
    if (b.isConstant())
        return a;
    return Predicate::makeNode(kind, {a, b});
}

} // namespace

// Takes the children as given, with no folding and no count check, so pass exactly one for Not.
Predicate Predicate::makeNode(NodeKind kind, const QList<Predicate>& children)
{
    auto node = std::make_shared<Node>();
    node->kind = kind;
    node->children = children;
    return Predicate(std::shared_ptr<const Node>(std::move(node)));
}

Predicate operator&&(const Predicate& a, const Predicate& b)
{
    return combine(Predicate::NodeKind::And, a, b);
}

Predicate operator||(const Predicate& a, const Predicate& b)
{
    return combine(Predicate::NodeKind::Or, a, b);
}

Predicate operator!(const Predicate& a)
{
    if (a.isConstant())
        return a.getSqlConstValue() ? Predicate(ConstantPredicate::AlwaysFalse)
                                    : Predicate(ConstantPredicate::AlwaysTrue);
    // NOT NOT x becomes x only if both carry the same context. With handle 7 outside and 0 inside,
    // returning x would lose the 7, so another Not is wrapped around.
    if (a.getNodeKind() == Predicate::NodeKind::Not && a.getContext() == a.getChildren().first().getContext())
        return a.getChildren().first();
    return Predicate::makeNode(Predicate::NodeKind::Not, {a});
}

} // namespace sarvik::common
