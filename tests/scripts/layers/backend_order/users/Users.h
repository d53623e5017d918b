#pragma once

// Beside it on its line, one way.
#include "sarvik/backend/devices/Device.h"
#include "sarvik/backend/sessions/Session.h"
