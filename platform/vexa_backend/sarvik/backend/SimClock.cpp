#include "sarvik/backend/SimClock.h"

namespace sarvik::backend {

SimClock::~SimClock() = default;

} // namespace sarvik::backend
