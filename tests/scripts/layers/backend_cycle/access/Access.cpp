#include "sarvik/backend/access/Access.h"

#include "sarvik/backend/devices/Device.h"
