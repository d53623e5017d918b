#pragma once

#include "sarvik/backend/Logging.h"
