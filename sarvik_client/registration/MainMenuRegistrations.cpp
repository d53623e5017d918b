#include "registration/Registrations.h"

namespace sarvik::client {

void registerMainMenus()
{
}

} // namespace sarvik::client
