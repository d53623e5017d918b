#include "sarvik/common/CommonLogging.h"

Q_LOGGING_CATEGORY(lcVexaCommon, "vexa.common")
