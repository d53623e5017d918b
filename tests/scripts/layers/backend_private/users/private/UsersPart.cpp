// Another room's part, deeper in it.
#include "sarvik/backend/devices/deep/private/Inner.h"
