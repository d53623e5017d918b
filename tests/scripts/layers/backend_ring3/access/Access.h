#pragma once

#include "sarvik/backend/store/Store.h"
#include "sarvik/backend/devices/Device.h"
