#include "sarvik/backend/sessions/Session.h"

// Closes the ring of four rooms from a private part.
#include "sarvik/backend/access/Access.h"
