#include "registration/ProviderProtocol.h"
#include "registration/Registrations.h"

namespace sarvik::client {

using namespace registration;

// One row per page: interface, class built, the key of its task service
// (sarvik::common::AsyncTaskService or qorb::common::AsyncTaskService),
// then its own services in the constructor's order. Every page takes the
// session's bundle and the task service first and its page arguments last.
// Each interface here is also a submenu (MainMenuRegistrations.cpp).
void registerPageBindings()
{
}

} // namespace sarvik::client
