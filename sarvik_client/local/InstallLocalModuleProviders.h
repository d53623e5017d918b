#pragma once

namespace sarvik::local {

// Puts the in-process configuration's module providers in place; main calls
// it before the injector is built.
void installLocalModuleProviders();

} // namespace sarvik::local
