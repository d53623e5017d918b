/*
 * Each body here is empty or defaulted, so calling either function leaves the binder and stored
 * providers untouched.
 */
#include "local/BackendServiceProvider.h"

namespace sarvik::backend {

BackendServiceProvider::BackendServiceProvider() = default;

BackendServiceProvider::~BackendServiceProvider() = default;

void BackendServiceProvider::operator()(sauce::Binder&) { }

void initializeModuleProviders() { }

} // namespace sarvik::backend
