#include "registration/ProviderProtocol.h"
#include "registration/Registrations.h"

namespace sarvik::client {

using namespace registration;

// One row per dockable widget: interface, class built, argument tuple,
// services in the constructor's order; the requester's task manager and
// then the tuple's elements follow the services.
void registerDockableWidgetBindings() {}

} // namespace sarvik::client
