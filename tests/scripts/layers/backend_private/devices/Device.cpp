#include "sarvik/backend/devices/Device.h"

#include "sarvik/backend/devices/private/Helper.h"
