#include "registration/ProviderProtocol.h"
#include "registration/Registrations.h"

namespace sarvik::client {

using namespace registration;

// One row per dialog: interface, class built, argument tuple, services in
// the constructor's order; the tuple's elements follow the services.
void registerDialogBindings()
{
}

} // namespace sarvik::client
