#include "local/bindings/LocalModuleProvider.h"

namespace sarvik::local {

void LocalModuleProvider::operator()(sauce::Binder&) {}

} // namespace sarvik::local
