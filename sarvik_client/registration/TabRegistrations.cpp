#include "registration/ProviderProtocol.h"
#include "registration/Registrations.h"

namespace sarvik::client {

using namespace registration;

// One row per tab: interface, class built, argument tuple, services in the
// constructor's order after the session's bundle and the task service, which
// every tab takes first; the tab page and then the tuple's elements follow
// the services.
void registerTabBindings() {}

} // namespace sarvik::client
