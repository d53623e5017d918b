#include "registration/Registrations.h"

namespace sarvik::client {

void registerPageBindings()
{
}

} // namespace sarvik::client
