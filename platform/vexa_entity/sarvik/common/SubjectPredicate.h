/*
 * Adds a compile-time entity type to Predicate without storing or checking T at run time. The &&
 * and || operators return a plain Predicate, which converts back implicitly.
 */
#pragma once

#include "sarvik/common/Predicate.h"

namespace sarvik::common {

// A predicate about entities of class T.
template <typename T>
class SubjectPredicate : public Predicate
{
public:
    explicit SubjectPredicate(bool value) : Predicate(constant(value)) {}
    SubjectPredicate(const Predicate& predicate) : Predicate(predicate) {}
    SubjectPredicate(Operator op, const Field& field, const QVariant& value = QVariant()) : Predicate(op, field, value)
    {
    }
    SubjectPredicate(int op, const Field& field, const QVariant& value = QVariant()) : Predicate(op, field, value) {}

private:
    static Predicate constant(bool value);
};

} // namespace sarvik::common

#include "sarvik/common/ConstantPredicate.h"

// Defined after the include above, because ConstantPredicate does not depend on T and must be
// declared before this body.
template <typename T>
sarvik::common::Predicate sarvik::common::SubjectPredicate<T>::constant(bool value)
{
    return value ? Predicate(ConstantPredicate::AlwaysTrue) : Predicate(ConstantPredicate::AlwaysFalse);
}
