#include "sarvik/backend/users/Users.h"

#include "sarvik/backend/Logging.h"
#include "sarvik/backend/Runtime.h"
