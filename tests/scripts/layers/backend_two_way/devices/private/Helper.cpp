#include "sarvik/backend/devices/Device.h"

// Reaches up from the room's private folder.
#include "sarvik/backend/users/Users.h"
