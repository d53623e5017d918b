#pragma once

#include "sarvik/backend/store/Store.h"
#include "sarvik/backend/users/Users.h"
