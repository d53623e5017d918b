/*
 * Defines the destructor; the tracking operations are left to subclasses.
 */
#include "session/IPersonTrackingOpener.h"

namespace sarvik::client::core {

IPersonTrackingOpener::~IPersonTrackingOpener() = default;

} // namespace sarvik::client::core
