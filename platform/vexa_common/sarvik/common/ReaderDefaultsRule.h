#pragma once

#include "vexa_common_export.h"

namespace sarvik::common {

// Whether a reader takes its kind and mode from the settings' defaults
// (keys 40 and 41) as they are now rather than from its own fields, which
// hold only the copy it was made with.
class VEXA_COMMON_EXPORT ReaderDefaultsRule
{
public:
    // A reader on "Default kind and mode", unless its own kind is a
    // fingerprint kind: the defaults are card kinds, and a reader the
    // editor turned into a fingerprint reader may still carry the flag.
    static bool followsDefaults(bool onDefaults, int ownKind);
};

} // namespace sarvik::common
