/*
 * Defines the constant predicates, each passing its bool to Predicate; All and AlwaysTrue both
 * hold true.
 */
#include "sarvik/common/ConstantPredicate.h"

namespace sarvik::common {

ConstantPredicate::ConstantPredicate(bool value) : Predicate(value) {}

const ConstantPredicate ConstantPredicate::All(true);
const ConstantPredicate ConstantPredicate::AlwaysTrue(true);
const ConstantPredicate ConstantPredicate::AlwaysFalse(false);

} // namespace sarvik::common
