#include "sarvik/backend/Logging.h"
#include "sarvik/backend/store/StoreEntityService.h"

// The ground reaching up, one way only.
#include "sarvik/backend/users/Users.h"
