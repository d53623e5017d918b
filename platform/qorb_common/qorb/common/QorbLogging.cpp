/*
 * Defines the category under which the library's log messages appear.
 */
#include "qorb/common/QorbLogging.h"

Q_LOGGING_CATEGORY(lcQorbCommon, "qorb.common")
