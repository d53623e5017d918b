/*
 * Compares run-time types, with has_value() tested first so that an empty value is refused before
 * its type is looked at.
 */
#include "sarvik/common/MethodSlot.h"

namespace sarvik::common {

bool MethodSlot::accepts(const qorb::any& implementation) const
{
    return implementation.has_value() && implementation.type() == *slotType;
}

void MethodSlot::requireAccepted(const qorb::any& implementation) const
{
    if (!accepts(implementation))
        throw qorb::bad_any_cast();
}

} // namespace sarvik::common
