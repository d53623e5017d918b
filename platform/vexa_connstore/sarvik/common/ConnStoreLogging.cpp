/*
 * Defines the vexa.connstore logging category, which Qt's filter rules address by that name.
 */
#include "sarvik/common/ConnStoreLogging.h"

Q_LOGGING_CATEGORY(lcVexaConnStore, "vexa.connstore")
