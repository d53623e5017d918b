#pragma once

#include <QLoggingCategory>

// vexa_backend's one log category, "vexa.backend".
Q_DECLARE_LOGGING_CATEGORY(lcVexaBackend)
