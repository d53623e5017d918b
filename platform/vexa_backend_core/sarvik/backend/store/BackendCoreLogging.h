#pragma once

#include <QLoggingCategory>

// vexa_backend_core's one log category, "vexa.backend.core".
// SqlRunner writes the statements to their own category, "vexa.sql".
Q_DECLARE_LOGGING_CATEGORY(lcVexaBackendCore)
