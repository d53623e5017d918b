/*
 * Defines the category object once, so that including sources share it.
 */
#include "CoreLogging.h"

Q_LOGGING_CATEGORY(lcPorvaneCore, "porvane.core")
