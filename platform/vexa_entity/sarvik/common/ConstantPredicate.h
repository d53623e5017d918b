/*
 * Declares predicates that are a fixed true or false, adding no data of their own to Predicate.
 */
#pragma once

#include "sarvik/common/Predicate.h"

namespace sarvik::common {

class VEXA_ENTITY_EXPORT ConstantPredicate : public Predicate
{
public:
    explicit ConstantPredicate(bool value);

    static const ConstantPredicate All;
    static const ConstantPredicate AlwaysTrue;
    static const ConstantPredicate AlwaysFalse;
};

} // namespace sarvik::common
