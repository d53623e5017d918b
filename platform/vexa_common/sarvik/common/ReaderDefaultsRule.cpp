/*
 * Tests the kind as bits, so a combined kind that includes fingerprint also refuses the defaults.
 */
#include "sarvik/common/ReaderDefaultsRule.h"

#include "sarvik/db/ReaderKind.h"

namespace sarvik::common {

bool ReaderDefaultsRule::followsDefaults(bool onDefaults, int ownKind)
{
    return onDefaults && !(ownKind & int(db::ReaderKind::Fingerprint));
}

} // namespace sarvik::common
