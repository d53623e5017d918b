/*
 * Defines the logging category whose messages are filtered as "vexa.backend.core".
 */
#include "sarvik/backend/BackendCoreLogging.h"

Q_LOGGING_CATEGORY(lcVexaBackendCore, "vexa.backend.core")
