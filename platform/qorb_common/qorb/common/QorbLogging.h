#pragma once

#include "qorb_common_export.h"

#include <QLoggingCategory>

// qorb_common's one log category, "qorb.common".
// Exported: headers of the library log from inline code.
QORB_COMMON_EXPORT const QLoggingCategory& lcQorbCommon();
