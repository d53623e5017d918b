#include "registration/Registrations.h"

namespace sarvik::client {

void registerDockableWidgetBindings()
{
}

} // namespace sarvik::client
