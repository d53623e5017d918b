#include "sarvik/backend/sessions/Session.h"

// Reaches up to a room listed later.
#include "sarvik/backend/users/Users.h"
