#pragma once

#include "CoreLogging.h"
