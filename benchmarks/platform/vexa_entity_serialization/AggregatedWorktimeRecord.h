#pragma once

// The aggregated worktime record and the registry of data transfer records it
// is registered in (by the core library, which the benchmark links).
#include "qorb/serialization/DTOSerializers.h"
#include "sarvik/common/dto/AggregatedWorktimeBase.h"

namespace worktimebench {
namespace dto = sarvik::common;
using Registry = qorb::serialization::DTOSerializers;
} // namespace worktimebench
