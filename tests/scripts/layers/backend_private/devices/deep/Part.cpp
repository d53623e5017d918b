// Its own room's parts, from a nested folder.
#include "sarvik/backend/devices/deep/private/Inner.h"
#include "sarvik/backend/devices/private/Helper.h"
