/*
 * Defines the logging category that the client's messages are written under.
 */
#include "app/ClientLogging.h"

Q_LOGGING_CATEGORY(lcSarvikClient, "sarvik.client")
