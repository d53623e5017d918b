#include "high/High.h"

#include "CoreLogging.h"
#include "Wiring.h"
