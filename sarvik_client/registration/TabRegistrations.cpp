#include "registration/Registrations.h"

namespace sarvik::client {

void registerTabBindings()
{
}

} // namespace sarvik::client
