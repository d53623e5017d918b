#include "sarvik/backend/devices/Device.h"

// Another room's part.
#include "sarvik/backend/devices/private/Helper.h"
