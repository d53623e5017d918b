/*
 * Defines the virtual destructor that makes deleting through an IChangeTracker pointer well
 * defined.
 */
#include "sarvik/common/ui/IChangeTracker.h"

namespace sarvik::common {

IChangeTracker::~IChangeTracker() = default;

} // namespace sarvik::common
