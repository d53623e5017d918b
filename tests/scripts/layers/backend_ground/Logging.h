#pragma once

// The top level is no folder: its includes reach nothing.
#include "sarvik/backend/users/Users.h"
