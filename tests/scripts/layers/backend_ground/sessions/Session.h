#pragma once

#include "sarvik/common/dto/CallerContext.h"
