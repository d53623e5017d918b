#pragma once

#include "sarvik/common/ConstantPredicate.h"

namespace sarvik::common {

// A predicate evaluated in the context of relation handle H.
template <db::HandleType H>
class HandlePredicate : public Predicate
{
public:
    explicit HandlePredicate(bool value)
        : Predicate(Predicate(value ? ConstantPredicate::AlwaysTrue : ConstantPredicate::AlwaysFalse).inContext(H))
    {
    }
    // Keeps the whole condition; a constant stays that constant.
    HandlePredicate(const Predicate& predicate) : Predicate(predicate.inContext(H)) {}
};

} // namespace sarvik::common
