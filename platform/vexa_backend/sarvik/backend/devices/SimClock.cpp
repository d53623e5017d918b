#include "sarvik/backend/devices/SimClock.h"

namespace sarvik::backend {

SimClock::~SimClock() = default;

void SimClock::follow(const Reference&) {}

} // namespace sarvik::backend
