#include "sarvik/backend/BackendLogging.h"

Q_LOGGING_CATEGORY(lcVexaBackend, "vexa.backend")
