#pragma once

#include "sarvik/backend/users/Users.h"
