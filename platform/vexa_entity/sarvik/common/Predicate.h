#pragma once

#include "sarvik/common/Field.h"
#include "sarvik/db/HandleType.h"

#include <QVariant>

#include <memory>

namespace sarvik::db {
class Entity;
class Relation;
} // namespace sarvik::db

namespace sarvik::common {

// An immutable condition tree over entity and relation fields. Evaluated in
// memory by isSatisfiedBy; the store compiles the same tree to SQL, so the
// in-memory rules follow SQL: a comparison with a null side is false.
class VEXA_ENTITY_EXPORT Predicate
{
public:
    enum Operator {
        IsNull = 1,
        IsNotNull = 2,
        Less = 3,
        LessOrEqual = 4,
        Equal = 5,
        NotEqual = 6,
        Greater = 7,
        GreaterOrEqual = 8,
        Contains = 9,
        StartsWith = 10,
        EndsWith = 11,
        InList = 15,
        NotInList = 16,
    };
    enum class NodeKind { Constant, Comparison, And, Or, Not };

    Predicate(Operator op, const Field& field, const QVariant& value = QVariant());
    Predicate(int op, const Field& field, const QVariant& value = QVariant());
    virtual ~Predicate();
    Predicate(const Predicate&) = default;
    Predicate& operator=(const Predicate&) = default;

    NodeKind getNodeKind() const;
    bool isConstant() const { return getNodeKind() == NodeKind::Constant; }
    // The truth value of a constant predicate; std::logic_error otherwise.
    bool getSqlConstValue() const;
    Operator getOperator() const;
    Field getField() const;
    QVariant getValue() const;
    QList<Predicate> getChildren() const;
    // The handle whose relation and related entity the fields refer to (0: none).
    db::HandleType getContext() const;
    Predicate inContext(db::HandleType handle) const;

    bool isSatisfiedBy(const db::Entity& entity) const;
    bool isSatisfiedBy(const std::shared_ptr<db::Entity>& entity) const;
    // Relation queries: the owner, the relation record and the related entity.
    bool isSatisfiedBy(const std::shared_ptr<db::Entity>& entity, const std::shared_ptr<db::Relation>& relation,
                       const std::shared_ptr<db::Entity>& related) const;

    QString toString() const;

    friend VEXA_ENTITY_EXPORT Predicate operator&&(const Predicate& a, const Predicate& b);
    friend VEXA_ENTITY_EXPORT Predicate operator||(const Predicate& a, const Predicate& b);
    friend VEXA_ENTITY_EXPORT Predicate operator!(const Predicate& a);

    struct Node;
    static Predicate makeNode(NodeKind kind, const QList<Predicate>& children);

protected:
    explicit Predicate(bool constant);
    explicit Predicate(std::shared_ptr<const Node> node);

private:
    struct Subject;
    bool evaluate(const Node& node, const Subject& subject) const;

    std::shared_ptr<const Node> _node;
};

} // namespace sarvik::common
