#pragma once

#include "sarvik/backend/store/Store.h"

// Closes the ring of three rooms.
#include "sarvik/backend/access/Access.h"
