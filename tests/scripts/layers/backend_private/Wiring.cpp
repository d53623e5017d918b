// The top level wires the rooms and may reach their parts.
#include "sarvik/backend/devices/private/Helper.h"
