#include "local/LocalLogging.h"

Q_LOGGING_CATEGORY(lcSarvikLocal, "sarvik.client.local")
