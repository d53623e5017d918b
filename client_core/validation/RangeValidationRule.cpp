/*
 * Turns a value's comparison with one bound into pass or fail; RangeValidationRule needs both
 * sides to pass.
 */
#include "validation/RangeValidationRule.h"

namespace sarvik::client {

bool boundOutcome(bool outside, bool equal, RangeBoundMode mode)
{
    switch (mode) {
    case RangeBoundMode::Inclusive:
        return !outside;
    case RangeBoundMode::Exclusive:
        return !outside && !equal;
    default:
        return true;
    }
}

} // namespace sarvik::client
