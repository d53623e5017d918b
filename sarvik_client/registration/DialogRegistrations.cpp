#include "registration/Registrations.h"

namespace sarvik::client {

void registerDialogBindings()
{
}

} // namespace sarvik::client
