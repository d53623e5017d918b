#pragma once

// Wires the rooms: none of them may include it.
#include "sarvik/backend/users/Users.h"
