/*
 * Defines the logging category that its header declares, under the name "sarvik.client".
 */
#include "ClientLogging.h"

Q_LOGGING_CATEGORY(lcSarvikClient, "sarvik.client")
