/*
 * Derives six relations from less and equal alone, so a value type needs just those two operators:
 * 5 against 3 gives neither, hence greater.
 */
#include "validation/CompareValidationRule.h"

namespace sarvik::client {

bool compareOutcome(bool less, bool equal, int code)
{
    switch (code) {
    case CompareEqual:
        return equal;
    case CompareNotEqual:
        return !equal;
    case CompareGreater:
        return !less && !equal;
    case CompareGreaterOrEqual:
        return !less;
    case CompareLess:
        return less;
    case CompareLessOrEqual:
        return less || equal;
    default:
        return false;
    }
}

} // namespace sarvik::client
