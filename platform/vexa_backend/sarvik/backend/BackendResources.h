#pragma once

namespace sarvik::backend {

// Makes the backend's compiled-in resources (seed, scenarios, release
// history) readable; a static library's resources need it once, more does no harm.
void registerBackendResources();

} // namespace sarvik::backend
