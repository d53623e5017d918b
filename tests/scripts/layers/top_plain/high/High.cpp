#include "high/High.h"

#include "CoreLogging.h"
#include "Wiring.h"
// A generated form in the build folder: no file of the top level.
#include "ui_High.h"
