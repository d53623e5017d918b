/*
 * Defines the log category that the backend core's messages go through.
 */
#include "sarvik/backend/store/BackendCoreLogging.h"

Q_LOGGING_CATEGORY(lcVexaBackendCore, "vexa.backend.core")
