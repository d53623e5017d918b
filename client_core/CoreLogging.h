#pragma once

#include <QLoggingCategory>

// porvane_client_core's one log category, "porvane.core".
Q_DECLARE_LOGGING_CATEGORY(lcPorvaneCore)
