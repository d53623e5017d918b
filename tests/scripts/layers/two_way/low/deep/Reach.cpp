#include "low/Low.h"

// Reaches up from a nested folder.
#include "high/High.h"
