#pragma once

#include "vexa_common_export.h"

#include <QLoggingCategory>

// vexa_common's one log category, "vexa.common".
// Exported: headers of the library log from inline code.
VEXA_COMMON_EXPORT const QLoggingCategory& lcVexaCommon();
