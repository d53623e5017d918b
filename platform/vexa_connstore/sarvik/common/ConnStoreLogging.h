#pragma once

#include <QLoggingCategory>

// vexa_connstore's one log category, "vexa.connstore".
Q_DECLARE_LOGGING_CATEGORY(lcVexaConnStore)
