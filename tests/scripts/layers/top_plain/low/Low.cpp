#include "low/Low.h"

#include "Wiring.h"
